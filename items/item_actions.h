// The pending item actions and the drop and destroy confirmations that follow them at every fixed
// step. The inventory and the item slots set the pending ids when they land; -1 is none.
#pragma once

#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::items {

class ItemActions final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "item actions"; }
    void buildViews(GameObject& panels) override;
    void run(game::Hook hook, float dt) override;

    int destroyItemSlotID = -1;
    int dropItemSlotID = -1;
    int useItemSlotID = -1;
    int ItemOpenOption = -1;
    int ItemToSell = -1;
    int splitItemWindow = -1;

    ObjectHandle InventoryDropConfirmWindow, destroyItemPanel;
};

}  // namespace rot::items
