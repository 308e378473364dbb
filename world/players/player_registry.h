// PlayerRegistry: one avatar for every player the server reports near the local player. Each
// player record updates the avatar listed under its id, or gives a new id an avatar from the pool
// or from the avatar template of the current mode. The first record with the local player's own
// id turns its avatar into the own avatar (physics, camera, panels). Also "bounds" and the load of
// the classic avatar template.
//
// The lists live on the controller (playersList, playersPool, userPlayer, …), which the other
// subsystems read; the registry is the only writer of the list and of the hand-off.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/base/json.h"
#include "platform/core/routine.h"
#include "world/records/compact_record.h"

namespace rot {
class GameObject;
}
namespace rot::game {
class TestSocketIO;
}

namespace rot::world {

/** At most this many other players are listed; the own avatar is admitted beyond it. */
inline constexpr std::size_t kMaxListedPlayers = 36;

class PlayerRegistry {
  public:
    explicit PlayerRegistry(game::TestSocketIO& controller) : c_(controller) {}

    // ---- the envelopes ----
    /** "playersNearby": one compact record. No data: nothing. */
    void PlayersNearby(const Json* data);
    /** "playersNearbyL" and the UDP "pl": every record of "l" in order. */
    void PlayersNearbyL(const Json* data);
    /** One compact record (a list element, or a UDP "p" datagram object). */
    void PlayersNearbyProcessor(const Json& record);
    /** A UDP "p" datagram as text, decoded without building a JSON tree first. */
    void PlayersNearbyProcessorText(std::string_view datagram);

    // ---- the registry flow ----
    /** Applies one expanded player state record. */
    void apply(const DecodedRecord& record);
    /** The own avatar's hand-off and identity update, for records with the own id. */
    void setPersonalDetails(GameObject& avatar, const Json& record);
    /**
     * The local player's id became known: an avatar already listed under it (its records came
     * before "playerAdded") becomes the own avatar now.
     */
    void ownIdKnown();

    /** "bounds": each bound the event carries, truncated to an integer. */
    void bounds(const Json* data);

    /** Loads the classic avatar template by its address; classicPlayer is set on success. */
    Routine openClasicPlayer();

    /** Records applied and dropped since the scene started (for logs and benchmarks). */
    std::size_t appliedCount() const { return applied_; }
    std::size_t droppedCount() const { return dropped_; }

  private:
    // Takes an avatar for a new id: the pool's last, else a new one of the mode's template.
    GameObject* takeAvatar(bool& reused);
    // The steps that make `avatar` the own avatar (the first own record, or a late-known id).
    void handOff(GameObject& avatar, const Json& record);
    // Both coordinate texts: "X: " x " Y: " y, truncated.
    void showCoordinates(float x, float y);

    game::TestSocketIO& c_;
    std::size_t applied_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace rot::world
