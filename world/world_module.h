// World sync: nearby players (the player registry), world objects (their records, the selection
// highlight and the dark tiles), the scene's pools and the removal messages.
#pragma once

#include "game/game_module.h"
#include "world/objects/object_registry.h"
#include "world/objects/world_objects.h"
#include "world/players/player_registry.h"
#include "world/pools/object_pools.h"
#include "world/pools/removal_messages.h"

namespace rot::world {

class WorldModule final : public game::GameModule {
  public:
    explicit WorldModule(game::TestSocketIO& controller);
    std::string_view name() const override { return "world"; }
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;
    void sceneEnd() override;

    PlayerRegistry& players() { return players_; }
    ObjectRegistry& objects() { return objects_; }
    WorldObjects& worldObjects() { return worldObjects_; }
    ObjectPools& pools() { return pools_; }
    RemovalMessages& removals() { return removals_; }

  private:
    // "playerAdded": the classic template's load, once; an avatar listed under the new own id.
    void playerAdded(const Json* data);

    PlayerRegistry players_;
    ObjectRegistry objects_;
    ObjectPools pools_;
    RemovalMessages removals_;
    WorldObjects worldObjects_;
};

}  // namespace rot::world
