/*
 * Finds the own avatar's component, using the stored handle only while its container is the
 * current one.
 */
#include "game/own_avatar.h"

namespace rot::game {

AvatarControl* OwnAvatarView::control() const {
    GameObject* own = userPlayer.get();
    if (!own) return nullptr;
    if (AvatarControl* known = _thisPlayerScript.get(); known && known->container() == own)
        return known;
    return own->getInChildren<AvatarControl>(true);
}

}  // namespace rot::game
