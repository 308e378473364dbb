#include "items/items_module.h"

#include "game/test_socket_io.h"
#include "game/views/view_kit.h"
#include "game/widgets.h"
#include "platform/core/engine.h"

namespace rot::items {

using namespace game;

void ItemsModule::buildViews(GameObject& panels) {
    Engine& e = panels.engine();
    const Color panel = Color::rgba8(24, 28, 34, 235);
    GameObject& craft = view::image(e, panels, "CraftPanel", view::centred(1500, 860), panel);
    CraftPanel = craft.handle();
    CraftCat1Obj =
        view::tabButton(e, craft, "CraftCat1Obj", "1", {{0, 1}, {0, 1}, {160, -50}, {260, 70}})
            .handle();
    CraftCat2Obj =
        view::tabButton(e, craft, "CraftCat2Obj", "2", {{0, 1}, {0, 1}, {440, -50}, {260, 70}})
            .handle();
    craft.setActive(false);

    GameObject& drop =
        view::image(e, panels, "InventoryDropConfirmWindow", view::centred(800, 420), panel);
    InventoryDropConfirmWindow = drop.handle();
    drop.setActive(false);
    GameObject& destroy =
        view::image(e, panels, "destroyItemPanel", view::centred(800, 420), panel);
    destroyItemPanel = destroy.handle();
    destroy.setActive(false);
}

void ItemsModule::bindEvents(EventBinder& b) {
    for (const char* event :
         {"closeInv", "mileage", "pES", "arenaShop", "pumpShop", "znConv", "shop", "craftList",
          "craftItemDetails", "inventory", "tradeInvitation", "ItemDescription", "ItemDescription2",
          "gcp", "offerV"})
        b.ignore(event);
    for (const char* type : {"resetNicknameZ", "resetNicknameG"})
        b.confirm(type, [this, type](const ConfirmAction&) { controller().callTask(type); });
    b.confirm("craftItem", [this](const ConfirmAction& a) {
        if (const std::optional<int> id = a.id()) {
            craftItem(*id, craftOrBuyAmount);
            craftOrBuyAmount = 1;
        }
    });
    b.confirm("buyItem", [this](const ConfirmAction& a) {
        if (const std::optional<int> id = a.id()) {
            buyItem(*id, craftOrBuyAmount);
            craftOrBuyAmount = 1;
        }
    });
}

void ItemsModule::run(Hook hook, float) {
    switch (hook) {
        case Hook::CraftTabs:
            CraftCat = "main";
            buttonEnable(CraftCat1Obj, false);
            buttonEnable(CraftCat2Obj, true);
            break;
        case Hook::DropDestroyConfirm:
            show(InventoryDropConfirmWindow, dropItemSlotID >= 0);
            show(destroyItemPanel, destroyItemSlotID >= 0);
            break;
        default:
            break;
    }
}

}  // namespace rot::items
