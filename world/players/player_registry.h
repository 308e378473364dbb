// PlayerRegistry: one avatar for every player the server reports near the local player. Each
// player record updates the avatar listed under its id, or gives a new id an avatar from the pool
// or from the avatar template of the current mode. The first record with the local player's own
// id turns its avatar into the own avatar (physics, camera, panels). Also the load of the classic
// avatar template.
//
// The registry owns the lists, the pool and the own-avatar view; the rest of the scene reads the
// own avatar through that view (TestSocketIO::ownAvatar) and nothing else of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/own_avatar.h"
#include "platform/base/json.h"
#include "platform/core/assets.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "world/records/compact_record.h"

namespace rot {
class Component;
class GameObject;
}  // namespace rot
namespace rot::game {
class TestSocketIO;
class UdpLink;
}  // namespace rot::game

namespace rot::world {

class Player_control3;

// At most this many other players are listed; the own avatar is admitted beyond it.
inline constexpr std::size_t kMaxListedPlayers = 36;

class PlayerRegistry {
  public:
    explicit PlayerRegistry(game::TestSocketIO& controller) : c_(controller) {}

    // ---- the envelopes ----
    // "playersNearby": one compact record. No data: nothing.
    void PlayersNearby(const Json* data);
    // "playersNearbyL" and the UDP "pl": every record of "l" in order.
    void PlayersNearbyL(const Json* data);
    // One compact record (a list element, or a UDP "p" datagram object).
    void PlayersNearbyProcessor(const Json& record);
    // A UDP "p" datagram as text, decoded without building a JSON tree first.
    void PlayersNearbyProcessorText(std::string_view datagram);

    // ---- the registry flow ----
    // Applies one expanded player state record.
    void apply(const DecodedRecord& record);
    // The own avatar's hand-off and identity update, for records with the own id.
    void setPersonalDetails(GameObject& avatar, const DecodedRecord& record);
    // The local player's id became known: an avatar already listed under it (its records came
    // before "playerAdded") becomes the own avatar now.
    void ownIdKnown();

    // Loads the classic avatar template by its address; classicPlayer is set on success.
    Routine openClasicPlayer();

    // The own avatar as the rest of the scene reads it.
    const game::OwnAvatarView& own() const { return own_; }

    // Records applied and dropped since the scene started (for logs and benchmarks).
    std::size_t appliedCount() const { return applied_; }
    std::size_t droppedCount() const { return dropped_; }

    // Live avatars by player id; ids are read exactly, so they are 64-bit here.
    std::map<int64_t, ObjectHandle> playersList;
    // Deactivated avatars, taken back last in, first out.
    std::vector<ObjectHandle> playersPool;
    // The avatar template outside classic mode, and the classic one ("" until its load succeeds).
    std::string playerPrefab = "playerPrefab";
    std::string classicPlayer;
    // Told of every record applied; null without a UDP channel.
    game::UdpLink* watchdog = nullptr;
    // The classic template's load: started once, released at scene end.
    bool openClassicPlayerBool = false;
    AssetHandle opHandle;

  private:
    // The avatar component of the avatar listed under `id`, found in its children once and then
    // kept by handle while the same avatar stays listed under the id.
    Player_control3* listedControl(int64_t id, GameObject& avatar);
    // Takes an avatar for a new id: the pool's last, else a new one of the mode's template.
    GameObject* takeAvatar(bool& reused);
    // The steps that make `avatar` the own avatar (the first own record, or a late-known id).
    void handOff(GameObject& avatar, const DecodedRecord* record);
    // Both coordinate texts: "X: " x " Y: " y, truncated.
    void showCoordinates(float x, float y);

    struct ListedControl {
        ObjectHandle avatar;
        Handle<Component> control;  // a Player_control3 (complete in the source file only)
    };
    std::map<int64_t, ListedControl> controls_;
    // Records decoded one at a time are decoded into this one, which keeps its memory.
    DecodedRecord record_{RecordKind::Player};

    game::TestSocketIO& c_;
    game::OwnAvatarView own_;
    std::size_t applied_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace rot::world
