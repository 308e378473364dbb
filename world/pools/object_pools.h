// ObjectPools: the scene's pools (poolingList), one last-in-first-out list of inactive objects per
// key under the disabled holder poolingListOfDisabled. Keys: a pooled world object type (its
// visuals), "hpObject" (damage numbers), "emoteObject" (emote bubbles) and the avatar parts' keys
// ("h12", "ch3", "b1", "sk0", "roll4", "wAK47"). Lists are made on first use and never trimmed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/pool_store.h"
#include "platform/core/handle.h"

namespace rot {
class Engine;
}

namespace rot::world {

class objectScript;

class ObjectPools final : public game::PoolStore {
  public:
    // New instances are made at `origin`'s position and rotation (the controller's object).
    ObjectPools(Engine& engine, ObjectHandle origin) : engine_(engine), origin_(origin) {}

    void maybeAddToPool(std::string_view key, GameObject& object) override;
    GameObject* takeFromPool(std::string_view key) override;
    GameObject* getObjectForPooling(std::string_view key, std::string_view templateName) override;

    // The pooling step of one object container: its visual goes to the pool of the type it was
    // made for when that type is pooled, else it is destroyed at once; either way the container
    // no longer holds it. A container without a visual is left as it is; the container itself is
    // the caller's.
    void maybeAddToPool(objectScript& container);

    // How many objects wait under `key` (0 for a key never used).
    std::size_t pooledCount(std::string_view key) const;
    // The holder, made (inactive, at the scene root) on first use.
    GameObject& poolingListOfDisabled();

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::vector<ObjectHandle>, KeyHash, std::equal_to<>>
        poolingList;

  private:
    Engine& engine_;
    ObjectHandle origin_;
    ObjectHandle holder_;
};

}  // namespace rot::world
