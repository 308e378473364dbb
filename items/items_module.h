// Items and economy. Their server events are registered here and do nothing until their windows
// land. Built now: the craft tabs' start-up colours, the drop and destroy confirmations, which
// follow the pending slot ids at every fixed step, and the confirm types of crafting, buying and
// the nickname reset.
#pragma once

#include <string>

#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::items {

class ItemsModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "items"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // Pending item actions; -1 is none.
    std::string CraftCat;
    int destroyItemSlotID = -1;
    int dropItemSlotID = -1;
    int useItemSlotID = -1;
    int ItemOpenOption = -1;
    int ItemToSell = -1;
    int CraftItemID = -1;
    int splitItemWindow = -1;
    // The amount of a craft or buy request: the craft panel sets it, an accepted one resets it.
    int craftOrBuyAmount = 1;

    // The requests of the craft and buy confirmations; they come with the craft panel.
    void craftItem(int /*itemId*/, int /*amount*/) {}
    void buyItem(int /*itemId*/, int /*amount*/) {}

    ObjectHandle CraftPanel, CraftCat1Obj, CraftCat2Obj;
    ObjectHandle InventoryDropConfirmWindow, destroyItemPanel;
};

}  // namespace rot::items
