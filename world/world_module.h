// World sync: nearby players (the player registry), and the world events and datagram types that
// arrive with their registries later (objects, removals, the dark tiles), registered here and
// ignored until then.
#pragma once

#include "game/game_module.h"
#include "world/players/player_registry.h"

namespace rot::world {

class WorldModule final : public game::GameModule {
  public:
    explicit WorldModule(game::TestSocketIO& controller);
    std::string_view name() const override { return "world"; }
    void bindEvents(game::EventBinder& binder) override;
    void sceneEnd() override;

    PlayerRegistry& players() { return players_; }

  private:
    // "playerAdded": the classic template's load, once; an avatar listed under the new own id.
    void playerAdded(const Json* data);

    PlayerRegistry players_;
};

}  // namespace rot::world
