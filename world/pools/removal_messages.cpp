/*
 * Turns removal messages into changes of the player and object lists. The delete handlers work
 * through the ids they are given; the keep-list handler walks the registered entries instead and
 * removes those not named. For an entry that goes, the selection is cleared first, then the avatar
 * or container is released, and the list entry is erased last, because the release needs the
 * handle stored in it. Ids that are not listed are ignored, so a repeated id does nothing the
 * second time.
 */
#include "world/pools/removal_messages.h"

#include <algorithm>
#include <string>

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "world/avatar/player_control3.h"
#include "world/objects/object_registry.h"
#include "world/objects/object_script.h"
#include "world/players/player_registry.h"
#include "world/pools/object_pools.h"
#include "world/pools/udp_ids.h"

namespace rot::world {

namespace {

// How long a removed object's container outlives its entry.
constexpr float kContainerDelay = 0.01f;

}  // namespace

void RemovalMessages::clearSelectionOf(GameObject* removed) {
    game::TestSocketIO::Selection& s = c_.selection;
    // Compares the objects themselves, not ids, so a player and an object with equal ids are not
    // confused.
    if (!removed || s.selectedTarget.get() != removed) return;
    s.selectedTarget.reset();
    s.selectedTargetID = -1;
}

// The selection is dropped before the own-player tests, so it is cleared even for an avatar that
// then stays. The own avatar is recognised by identity first, and ids decide the rest. With
// playerID 5, ById keeps the listed id 5 even when its avatar is gone, while ByComponent lets an
// entry without an avatar leave.
bool RemovalMessages::leavesPlayer(int64_t id, GameObject* avatar, OwnTest test) {
    clearSelectionOf(avatar);
    const int64_t playerID = c_.mode.playerID;
    if (avatar && avatar == players_.own().userPlayer.get()) return false;
    if (test == OwnTest::ById) return id != playerID;
    const Player_control3* control =
        avatar ? avatar->getInChildren<Player_control3>(true) : nullptr;
    return !(control && control->playerID == playerID);
}

void RemovalMessages::poolAvatar(GameObject* avatar) {
    if (!avatar) return;
    players_.playersPool.push_back(avatar->handle());
    avatar->setActive(false);
}

void RemovalMessages::removePlayer(int64_t id, OwnTest test) {
    auto listed = players_.playersList.find(id);
    if (listed == players_.playersList.end()) return;
    GameObject* avatar = listed->second.get();
    if (!leavesPlayer(id, avatar, test)) return;
    poolAvatar(avatar);
    // The iterator is still valid: neither the own-player test nor the pooling changes
    // playersList.
    players_.playersList.erase(listed);
}

void RemovalMessages::releaseObject(GameObject* container) {
    if (!container) return;
    clearSelectionOf(container);
    // The visual has to be handed over before the container is destroyed: pooling gives it the
    // holder as its new parent, so it no longer hangs on the container.
    if (objectScript* script = container->get<objectScript>()) pools_.maybeAddToPool(*script);
    c_.engine().destroy(*container, kContainerDelay);
}

void RemovalMessages::removeObject(int64_t id) {
    auto listed = objects_.objectsList.find(id);
    if (listed == objects_.objectsList.end()) return;
    // A dead handle resolves to null and releases nothing, but its entry is still erased below.
    releaseObject(listed->second.get());
    objects_.objectsList.erase(listed);
}

std::vector<int64_t> RemovalMessages::listIds(const Json& body, std::string_view key,
                                              bool entriesAreObjects,
                                              std::string_view message) const {
    std::vector<int64_t> ids;
    if (!has(body, key)) return ids;
    const Json* list = getArray(body, key);
    if (!list) {
        log::warningWith([&] {
            return "[world] \"" + std::string(message) + "\": \"" + std::string(key) +
                   "\" is no list; that half is skipped";
        });
        return ids;
    }
    ids.reserve(list->size());
    for (const Json& entry : *list) {
        // For the list [{"id": 7}, {}, 3] read as objects, 7 is collected, {} is passed over
        // quietly and 3 is logged, since a bare number is no object.
        const std::optional<int64_t> id =
            entriesAreObjects ? (entry.is_object() ? getId(entry, "id") : std::nullopt)
                              : asId(entry);
        if (id) {
            ids.push_back(*id);
            continue;
        }
        // An entry without "id" is skipped quietly; anything else is worth a line.
        if (entriesAreObjects && entry.is_object() && !has(entry, "id")) continue;
        log::warningWith([&] {
            return "[world] \"" + std::string(message) + "\": an entry of \"" + std::string(key) +
                   "\" names no id: " + previewJson(entry, 120);
        });
    }
    return ids;
}

void RemovalMessages::deletePlayers(const Json* data) {
    if (!data) return;
    for (int64_t id : listIds(*data, "p", true, "deletePlayers"))
        removePlayer(id, OwnTest::ByComponent);
}

void RemovalMessages::deleteObjects(const Json* data) {
    if (!data) return;
    for (int64_t id : listIds(*data, "o", true, "deleteObjects")) removeObject(id);
}

void RemovalMessages::dPOJson(const Json* data) {
    if (!data) return;
    for (int64_t id : listIds(*data, "p", false, "dPO")) removePlayer(id, OwnTest::ByComponent);
    for (int64_t id : listIds(*data, "o", false, "dPO")) removeObject(id);
}

const std::string* RemovalMessages::udpList(const Json& datagram, std::string_view key,
                                            std::string_view message) const {
    if (!has(datagram, key)) return nullptr;
    // The presence test above has to come first: this lookup on a const value needs an existing
    // key.
    const Json& value = datagram[std::string(key)];
    if (const std::string* text = value.get_ptr<const std::string*>()) return text;
    log::warningWith([&] {
        return "[world] UDP \"" + std::string(message) + "\": \"" + std::string(key) +
               "\" is no text; that half is skipped";
    });
    return nullptr;
}

void RemovalMessages::CheckDeleteIDs(const Json& datagram) {
    if (const std::string* p = udpList(datagram, "p", "d"))
        for (int64_t id : parseUdpIdList(*p)) removePlayer(id, OwnTest::ById);
    if (const std::string* o = udpList(datagram, "o", "d"))
        for (int64_t id : parseUdpIdList(*o)) removeObject(id);
}

// With players 3, 5 and 8 listed and "p" set to "5", players 3 and 8 leave unless one of them is
// the own player. A missing or non-text list changes nothing, whereas a text that names no id
// removes every entry that may leave.
void RemovalMessages::CheckIDs(const Json& datagram) {
    // Each list is parsed once; the entries are removed after the walk.
    std::vector<int64_t> leaving;
    if (const std::string* p = udpList(datagram, "p", "i")) {
        std::vector<int64_t> keep = parseUdpIdList(*p);
        // binary_search below needs ascending order, and the ids arrive in the sender's order.
        std::sort(keep.begin(), keep.end());
        for (const auto& [id, handle] : players_.playersList) {
            if (std::binary_search(keep.begin(), keep.end(), id)) continue;
            GameObject* avatar = handle.get();
            if (!leavesPlayer(id, avatar, OwnTest::ById)) continue;
            poolAvatar(avatar);
            // Erasing here would invalidate the iterator the loop stands on, so the id is only
            // noted.
            leaving.push_back(id);
        }
        for (int64_t id : leaving) players_.playersList.erase(id);
    }
    if (const std::string* o = udpList(datagram, "o", "i")) {
        std::vector<int64_t> keep = parseUdpIdList(*o);
        std::sort(keep.begin(), keep.end());
        leaving.clear();
        for (const auto& [id, handle] : objects_.objectsList) {
            if (std::binary_search(keep.begin(), keep.end(), id)) continue;
            releaseObject(handle.get());
            leaving.push_back(id);
        }
        for (int64_t id : leaving) objects_.objectsList.erase(id);
    }
}

void RemovalMessages::emptyLists() {
    players_.playersList.clear();
    objects_.objectsList.clear();
}

}  // namespace rot::world
