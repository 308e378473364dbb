// World sync: nearby players and objects, their removal and pools, the dark tiles. The server
// events are registered here and do nothing until the registries land.
#pragma once

#include "game/game_module.h"

namespace rot::world {

class WorldModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "world"; }
    void bindEvents(game::EventBinder& binder) override;
};

}  // namespace rot::world
