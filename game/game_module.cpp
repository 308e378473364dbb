#include "game/game_module.h"

namespace rot::game {

void EventBinder::bind(std::string event, EventHandler handler) {
    handlers_[std::move(event)] = std::move(handler);
}

void EventBinder::ignore(std::string event) {
    handlers_[std::move(event)] = [](const Json*) {};
}

const EventHandler* EventBinder::find(std::string_view event) const {
    auto it = handlers_.find(event);
    return it == handlers_.end() ? nullptr : &it->second;
}

const char* hookName(Hook hook) {
    switch (hook) {
        case Hook::RaffleAnchor:
            return "RaffleAnchor";
        case Hook::Captions:
            return "Captions";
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
        case Hook::ClanPopup:
            return "ClanPopup";
        case Hook::OpenClassicPlayer:
            return "OpenClassicPlayer";
        case Hook::ClassicSlots:
            return "ClassicSlots";
        case Hook::HomeZonePointer:
            return "HomeZonePointer";
        case Hook::OwnIdKnown:
            return "OwnIdKnown";
        case Hook::AfterFrame:
            return "AfterFrame";
    }
    return "?";
}

}  // namespace rot::game
