// The item windows' server events in the running game scene: "inventory" (in the normal and the
// classic mode), "ItemDescription", "ItemDescription2", "craftList" and "craftItemDetails". The
// input is one JSON text; a leading "c" draws it in the classic mode.
//
// Checked: nothing a server sends renumbers a fixed cell, makes the partner's offer draggable or
// selectable, or leaves a grid's list, count and cells apart (the storage and the sleeping bag
// never keep a destroyed cell); nothing is left on the drag layer; the craft panel keeps its 40
// recipe cells and 3 resource cells, display-only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/game_scene_boot.h"
#include "items/container_panels.h"
#include "items/craft_window.h"
#include "items/drag_and_drop.h"
#include "items/inventory_window.h"
#include "items/item_info_window.h"
#include "platform/base/json.h"

namespace {

using rot::items::InventoryWindow;

struct Scene : rot::fuzz::BootedGameScene {
    InventoryWindow* window = module<InventoryWindow>();
    rot::items::ItemInfoWindow* info = module<rot::items::ItemInfoWindow>();
    rot::items::CraftWindow* craft = module<rot::items::CraftWindow>();
};

Scene& scene() {
    static Scene s;
    return s;
}

// The number a fixed cell must keep: its widget's once drawn, its drop target's always.
void checkCell(const rot::Handle<rot::items::ItemSlotWidget>& cell, int slot) {
    const rot::items::ItemSlotWidget* w = cell.get();
    ROT_FUZZ_CHECK(w, "a fixed cell is gone");
    ROT_FUZZ_CHECK(w->getSlotID() == slot || w->getSlotID() == -1, std::to_string(slot));
    const auto* zone = w->gameObject().get<rot::items::DropZone>();
    ROT_FUZZ_CHECK(zone && zone->slotID == slot, std::to_string(slot));
}

// Every listed cell lives and carries its number.
void checkGrid(const rot::items::GrowableGrid& g, int s0) {
    ROT_FUZZ_CHECK(g.count == static_cast<int>(g.list.size()), "a grid's count and list differ");
    for (size_t k = 0; k < g.list.size(); ++k) {
        ROT_FUZZ_CHECK(g.list[k] && g.list[k]->getSlotID() == static_cast<int>(k) + s0,
                       "a grid cell is gone or lost its number");
    }
}

void checkWindow(const InventoryWindow& w) {
    for (int k = 0; k < rot::items::kBackpackCells; ++k) checkCell(w.inventoryCells[k], k + 1);
    for (int k = 0; k < 3; ++k) {
        checkCell(w.handsCells[k], 100 + k);
        checkCell(w.clothesCells[k], 103 + k);
    }
    for (int k = 0; k < rot::items::kBagCells; ++k) checkCell(w.bagCells[k], 200 + k);
    for (int k = 0; k < 4; ++k) checkCell(w.classicQuickCells[k], 91 + k);
    for (int k = 0; k < 5; ++k) {
        checkCell(w.tradeCells[k], 106 + k);
        const rot::items::ItemSlotWidget* other = w.otherTradeCells[k].get();
        ROT_FUZZ_CHECK(other && !other->dragAndDropEnabled(), "the partner's offer takes drags");
        ROT_FUZZ_CHECK(
            other->getSlotID() == -1 || (other->getSlotID() == 109 + k && !other->selectableSlot),
            "the partner's offer is selectable");
    }
    checkGrid(w.classicInventory, 1);
    ROT_FUZZ_CHECK(!w.dragInProgress(), "a cell was left on the drag layer");
}

void checkContainers(const rot::items::ContainerPanels& c) {
    checkGrid(c.bed, rot::items::kBedFirstSlot);
    checkGrid(c.storage, rot::items::kStorageFirstSlot);
    ROT_FUZZ_CHECK(c.bed.list.empty() || c.storage.list.empty(),
                   "the storage and the bed both claim the shared containers");
    for (int k = 0; k < rot::items::kCampfireCells; ++k) checkCell(c.campfireCells[k], 700 + k);
    for (int k = 0; k < rot::items::kWorkbenchCells; ++k) checkCell(c.workbenchCells[k], 600 + k);
}

void checkCraft(const rot::items::CraftWindow& c) {
    for (const auto& cell : c.recipeCells) {
        ROT_FUZZ_CHECK(cell && !cell->dragAndDropEnabled(), "a recipe cell takes drags");
        ROT_FUZZ_CHECK(cell->getSlotID() >= 0, "a recipe cell lost its number");
    }
    for (const auto& cell : c.resourceCells)
        ROT_FUZZ_CHECK(cell && cell->getSlotID() == -1, "a resource cell took a number");
    ROT_FUZZ_CHECK(c.resultCell && c.resultCell->getSlotID() == -1, "the result took a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = rot::fuzz::asText(data, size);
    const bool classic = !text.empty() && text.front() == 'c';
    if (classic) text.remove_prefix(1);
    const std::optional<rot::Json> body = rot::parseJson(text);
    if (!body) return 0;
    Scene& s = scene();
    s.controller->mode.isClassic = classic;
    s.window->inventory(&*body);
    checkWindow(*s.window);
    checkContainers(*s.controller->module<rot::items::ContainerPanels>());
    s.info->ItemDescriptionStruct(&*body);
    s.info->ItemDescriptionStructNew(&*body);
    s.craft->craftList(&*body);
    s.craft->craftItemDetails(&*body);
    checkCraft(*s.craft);
    s.harness.frames(1);
    return 0;
}
