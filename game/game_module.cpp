/*
 * Turns a hook, one of the fixed places where the controller runs its modules, into its
 * enumerator's spelling as text; it keeps no state and calls nothing.
 */
#include "game/game_module.h"

namespace rot::game {

// The results are string literals, so the pointer stays valid for the whole program and must not
// be freed. The switch has no default label, which lets a compiler that warns about unhandled
// enumerators point out a hook added to the enum without a case here.
const char* hookName(Hook hook) {
    switch (hook) {
        case Hook::RaffleAnchor:
            return "RaffleAnchor";
        case Hook::CraftTabs:
            return "CraftTabs";
        case Hook::QuestList:
            return "QuestList";
        case Hook::Bindings:
            return "Bindings";
        case Hook::WorldMap:
            return "WorldMap";
        case Hook::UdpWatchdog:
            return "UdpWatchdog";
        case Hook::Fishing:
            return "Fishing";
        case Hook::LabFade:
            return "LabFade";
        case Hook::Contracts:
            return "Contracts";
        case Hook::AimAndShots:
            return "AimAndShots";
        case Hook::DarkTiles:
            return "DarkTiles";
        case Hook::BuildFrames:
            return "BuildFrames";
        case Hook::Raffle:
            return "Raffle";
        case Hook::UdpDrain:
            return "UdpDrain";
        case Hook::MovementInput:
            return "MovementInput";
        case Hook::DropDestroyConfirm:
            return "DropDestroyConfirm";
        case Hook::Countdowns:
            return "Countdowns";
        case Hook::TutorialTypewriter:
            return "TutorialTypewriter";
        case Hook::QuestTypewriter:
            return "QuestTypewriter";
        case Hook::RunTask:
            return "RunTask";
        case Hook::CraftArrows:
            return "CraftArrows";
        case Hook::ArenaButton:
            return "ArenaButton";
        case Hook::NewMailTip:
            return "NewMailTip";
        case Hook::NoticeObject:
            return "NoticeObject";
        case Hook::ClanPopup:
            return "ClanPopup";
        case Hook::Frame:
            return "Frame";
        case Hook::AfterFrame:
            return "AfterFrame";
    }
    // Reached only by a value that matches no case, such as an integer cast to Hook; the caller
    // then gets printable text and not a null pointer.
    return "?";
}

}  // namespace rot::game
