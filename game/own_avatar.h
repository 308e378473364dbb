// OwnAvatarView: the own avatar as the rest of the game scene sees it, read-only.
//
// Who writes it: the player registry, the only owner; it hands the view to the controller, which
// gives every module a const reference. Valid: empty until the first record with the player's own
// id, then for the rest of the scene (the own avatar is never removed). Every handle reads empty
// once its object is gone, so a reader checks what it uses.
#pragma once

#include "game/avatar_control.h"
#include "platform/core/handle.h"
#include "platform/physics/rigidbody2d.h"

namespace rot::game {

struct OwnAvatarView {
    // The own avatar's container; its position is the avatar's.
    ObjectHandle userPlayer;
    // Its component, set by the hand-off.
    Handle<AvatarControl> _thisPlayerScript;
    // The rigid body the hand-off gave it.
    Handle<Rigidbody2D> _actualRigid;
    // Taken from the own records.
    float playerHP = 0;
    int _rank = 1;
    int64_t clanID = -1;

    GameObject* container() const { return userPlayer.get(); }
    // The component on the own container: the one the hand-off set, else the first one found
    // among the container's children; nullptr while there is no own avatar.
    AvatarControl* control() const;
    Rigidbody2D* body() const { return _actualRigid.get(); }
};

}  // namespace rot::game
