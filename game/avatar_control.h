// AvatarControl: what the game controller reads and calls on an avatar's component. The world's
// avatar component implements it; the controller keeps handles to it and never sees the rest.
//
// Who writes it: the avatar component keeps serverX and serverY (from its records), speedCoef and
// badCon (its own correction); the movement step writes the animation state and clears badCon.
// Valid while the avatar lives; a handle to it reads empty once it is destroyed. The positions
// are those the record readers admitted: finite and within the world's range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace rot::game {

class AvatarControl : public Component {
  public:
    // The own avatar's speed factor (1 close to the server position, lower as it drifts).
    float speedCoef = 1;
    // A weak connection was noticed; the movement step reports it once and clears it.
    bool badCon = false;
    // The movement step moves the own avatar only while this is true.
    bool canPlayerMove = true;
    // The last position the server reported (world units).
    float serverX = 0, serverY = 0;
    // "idle", "run" or "shoot": the state handed to the part assembly.
    std::string animationState = "idle";
    bool isRunningBool = false;
    // The own avatar (set by the hand-off), and the own avatar while the camera does not follow it.
    bool isClient = false;
    bool autoCamera = false;
    // A melee weapon is in hand (the avatar's records set it); the aim step sets isAiming while
    // the shoot stick is held.
    bool Weapon0_on = false;
    bool isAiming = false;

    // The ground the own avatar stands on (1 safe, 2 base, 3 fight) and the classic figure's
    // respawn toggle, as the HUD snapshot drives them.
    virtual void setGroundType(int) {}
    virtual void spawnToggle() {}
    // A run text ("run-up-left", ...) sets the direction of travel; "none" stops and faces way
    // `lastWay` (0..7; others keep the facing).
    virtual void setAnimation(std::string_view str, int lastWay) = 0;
    // Starts or stops the footsteps.
    virtual void playRun(bool isPlaying) = 0;
    // The shot pose, flash and sound of one shot.
    virtual void startShooting() {}
    // The pickup sounds the server's notices ask for (a figure without sounds plays none).
    virtual void moneySound() {}
    virtual void artefactPickupSound() {}

    // Who it shows: the name plate's text ("" without a plate), the player's and the clan's ids
    // (-1: no clan) and the chat message it shows ("" when none).
    virtual std::string nameplateText() const { return {}; }
    virtual int64_t avatarPlayerId() const { return -1; }
    virtual int64_t avatarClanId() const { return -1; }
    virtual const std::string& shownChatText() const {
        static const std::string none;
        return none;
    }
    // The avatar's container (the component sits on one of its children); its position is the
    // avatar's. Null for a component that was put on a scene root.
    GameObject* container() const { return gameObject().parent(); }
};

}  // namespace rot::game
