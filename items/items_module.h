// Items and economy: the server events of the windows that are not built yet (crafting, shops,
// trade, the converter), registered here and ignored until each window lands, and the confirm
// types of the services tab's nickname reset.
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
