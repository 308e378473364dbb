// Items and economy: the confirm types of the services tab's nickname reset (accepting sends the
// task of the same name).
#pragma once

#include "game/game_module.h"

namespace rot::items {

class ItemsModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "items"; }
    void bindEvents(game::EventBinder& binder) override;
};

}  // namespace rot::items
