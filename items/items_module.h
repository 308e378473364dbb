// Items and economy. Their server events are registered here and do nothing until their windows
// land. Built now: the craft tabs' start-up colours and the drop and destroy confirmations, which
// follow the pending slot ids at every fixed step.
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
    int craftOrBuyAmount = 1;

    ObjectHandle CraftPanel, CraftCat1Obj, CraftCat2Obj;
    ObjectHandle InventoryDropConfirmWindow, destroyItemPanel;
};

}  // namespace rot::items
