// World sync: nearby players (the player registry), the scene's pools and the removal messages,
// and the world events and datagram types that arrive with their registries later (object
// records, the dark tiles), registered here and ignored until then.
#pragma once

#include "game/game_module.h"
#include "world/objects/object_registry.h"
#include "world/players/player_registry.h"
#include "world/pools/object_pools.h"
#include "world/pools/removal_messages.h"

namespace rot::world {

class WorldModule final : public game::GameModule {
  public:
    explicit WorldModule(game::TestSocketIO& controller);
    std::string_view name() const override { return "world"; }
    void bindEvents(game::EventBinder& binder) override;
    void sceneEnd() override;

    PlayerRegistry& players() { return players_; }
    ObjectRegistry& objects() { return objects_; }
    ObjectPools& pools() { return pools_; }
    RemovalMessages& removals() { return removals_; }

  private:
    // "playerAdded": the classic template's load, once; an avatar listed under the new own id.
    void playerAdded(const Json* data);

    PlayerRegistry players_;
    ObjectRegistry objects_;
    ObjectPools pools_;
    RemovalMessages removals_;
};

}  // namespace rot::world
