// Items and economy: the server events of the windows that are not built yet (inventory, item
// descriptions, shops, trade, the converter), registered here and ignored until each window lands,
// and the confirm types of the services tab's nickname reset; the item slot widget's template.
#pragma once

#include "game/game_module.h"

namespace rot::items {

class ItemsModule final : public game::GameModule {
  public:
    // Registers the item slot template, which every window's slots are made from.
    explicit ItemsModule(game::TestSocketIO& controller);
    std::string_view name() const override { return "items"; }
    void bindEvents(game::EventBinder& binder) override;
};

}  // namespace rot::items
