// The five removal messages: socket.io "deletePlayers", "deleteObjects" and "dPO", and the UDP
// datagram types "d" (delete lists) and "i" (keep lists). Each handles its players first, then its
// objects. A removed avatar goes to the avatar pool (never the own avatar, which stays listed); a
// removed object's visual is pooled by its type or destroyed at once, its container destroyed
// 0.01 s later, its entry removed at once. A removal clears the selection first when it removes
// the selected thing.
//
// Ids: socket.io bodies carry numbers, read by the one id reader (exact to 64 bits, fractions
// truncated); UDP texts carry ","-separated 32-bit decimal integers (blanks around, a sign
// allowed). Anything else names nothing and is logged; the rest of the message still applies.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

namespace rot {
class GameObject;
}
namespace rot::game {
class TestSocketIO;
}

namespace rot::world {

class ObjectPools;
class ObjectRegistry;
class PlayerRegistry;

class RemovalMessages {
  public:
    RemovalMessages(game::TestSocketIO& controller, PlayerRegistry& players,
                    ObjectRegistry& objects, ObjectPools& pools)
        : c_(controller), players_(players), objects_(objects), pools_(pools) {}

    // "deletePlayers": {"p": [{"id": N}, ...]}.
    void deletePlayers(const Json* data);
    // "deleteObjects": {"o": [{"id": N}, ...]}.
    void deleteObjects(const Json* data);
    // "dPO": {"p": [N, ...], "o": [N, ...]}, both optional.
    void dPOJson(const Json* data);
    // UDP "d": {"p": "5,7", "o": "905"}: the ids to remove.
    void CheckDeleteIDs(const Json& datagram);
    // UDP "i": {"p": "5,7", "o": "905"}: the ids to keep; every other listed one is removed.
    void CheckIDs(const Json& datagram);
    // Forgets every listed player and object without touching avatars, containers or pools.
    void emptyLists();

  private:
    // How a message tells the own avatar: by the avatar's own player id (socket.io) or by the
    // listed id (UDP).
    enum class OwnTest { ByComponent, ById };
    // Removal steps 1 and 2 of a player: false when it stays (the own avatar).
    bool leavesPlayer(int64_t id, GameObject* avatar, OwnTest test);
    // Step 3 of a player, without the list entry: the avatar waits, inactive, in the pool.
    void poolAvatar(GameObject* avatar);
    // Steps 1 to 3 of an object, without the list entry.
    void releaseObject(GameObject* container);
    void removePlayer(int64_t id, OwnTest test);
    void removeObject(int64_t id);
    // The ids of a socket.io list (bare numbers, or objects carrying "id").
    std::vector<int64_t> listIds(const Json& body, std::string_view key, bool entriesAreObjects,
                                 std::string_view message) const;
    const std::string* udpList(const Json& datagram, std::string_view key,
                               std::string_view message) const;
    void clearSelectionOf(GameObject* removed);

    game::TestSocketIO& c_;
    PlayerRegistry& players_;
    ObjectRegistry& objects_;
    ObjectPools& pools_;
};

}  // namespace rot::world
