#include "items/craft_window.h"

#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

using game::ConfirmAction;
using ui::Anchor;
using ui::at;

void CraftWindow::buildViews(GameObject& panels) {
    GameObject& craft = ui::panel(panels, "CraftPanel", at(Anchor::Center, {0, 0}, {1500, 860}),
                                  Color::rgba8(24, 28, 34, 235));
    CraftPanel = craft.handle();
    CraftCat1Obj =
        game::tabButton(craft, "CraftCat1Obj", "1", at(Anchor::TopLeft, {30, -15}, {260, 70}))
            .handle();
    CraftCat2Obj =
        game::tabButton(craft, "CraftCat2Obj", "2", at(Anchor::TopLeft, {310, -15}, {260, 70}))
            .handle();
    craft.setActive(false);
}

void CraftWindow::bindEvents(game::EventBinder& b) {
    // Both spend the panel's amount on the item the value names.
    const auto spend = [this](void (CraftWindow::*request)(int, int)) {
        return [this, request](const ConfirmAction& a) {
            if (const std::optional<int> id = a.id()) {
                (this->*request)(*id, craftOrBuyAmount);
                craftOrBuyAmount = 1;
            }
        };
    };
    b.confirm("craftItem", spend(&CraftWindow::craftItem));
    b.confirm("buyItem", spend(&CraftWindow::buyItem));
}

void CraftWindow::getCraftItemDetails(int id) {
    if (controller().connection.isConnected)
        controller().emit("craftItemDetails", game::idMessage(id));
}

void CraftWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::CraftTabs) return;
    CraftCat = "main";
    game::buttonEnable(CraftCat1Obj, false);
    game::buttonEnable(CraftCat2Obj, true);
}

}  // namespace rot::items
