// PoolStore: the scene's pools of inactive objects, one last-in-first-out list per key, all
// waiting under one disabled holder. Avatar parts, damage numbers, emote bubbles and the visuals of
// the busiest world object types are reused through it instead of being made and destroyed.
//
// Who writes it: the world module owns the one store and provides it to the controller; avatars
// and effects reach it through AvatarScene::pools(). Valid: for the scene's life. A list is made on
// the first use of its key and never trimmed or removed.
#pragma once

#include <string_view>

namespace rot {
class GameObject;
}

namespace rot::game {

class PoolStore {
  public:
    virtual ~PoolStore() = default;

    // Puts `object` last into the pool of `key`: deactivated and made a child of the holder.
    virtual void maybeAddToPool(std::string_view key, GameObject& object) = 0;
    // The last object of the pool of `key`, activated and out of the pool, still under the
    // holder (the caller gives it its parent and place); nullptr when that pool is empty.
    virtual GameObject* takeFromPool(std::string_view key) = 0;
    // takeFromPool, else a new instance of `templateName` at the controller's position and
    // rotation; nullptr only for an unknown template.
    virtual GameObject* getObjectForPooling(std::string_view key,
                                            std::string_view templateName) = 0;
};

}  // namespace rot::game
