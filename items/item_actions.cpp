#include "items/item_actions.h"

#include "game/widgets.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

void ItemActions::buildViews(GameObject& panels) {
    const Color panel = Color::rgba8(24, 28, 34, 235);
    const ui::Placement middle = ui::at(ui::Anchor::Center, {0, 0}, {800, 420});
    GameObject& drop = ui::panel(panels, "InventoryDropConfirmWindow", middle, panel);
    InventoryDropConfirmWindow = drop.handle();
    drop.setActive(false);
    GameObject& destroy = ui::panel(panels, "destroyItemPanel", middle, panel);
    destroyItemPanel = destroy.handle();
    destroy.setActive(false);
}

void ItemActions::run(game::Hook hook, float) {
    if (hook != game::Hook::DropDestroyConfirm) return;
    game::show(InventoryDropConfirmWindow, dropItemSlotID >= 0);
    game::show(destroyItemPanel, destroyItemSlotID >= 0);
}

}  // namespace rot::items
