// "inventory": the whole item state redrawn in one fixed order of steps, and the window's own
// operations (open, close, the sub-panel switch).
#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/drag_and_drop.h"
#include "items/inventory_window.h"
#include "items/item_record.h"
#include "items/window_kit.h"
#include "platform/base/log.h"

namespace rot::items {

namespace {

using game::byLanguage;
using kit::countOf;

// The pointer looks into `d` itself, so it holds only while `d` lives unchanged. A missing key
// gives nullptr; a key that is there with a JSON null still gives a pointer.
const Json* member(const Json& d, std::string_view key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : &*it;
}

// A list the event must carry as one; nullptr (logged) when it is something else.
const Json* listOf(const Json& d, std::string_view key, std::string_view where) {
    // A missing key is normal and stays silent; only a wrong type is logged. Callers get nullptr
    // for both and skip their block, so the cells keep what they showed. `where` serves the log
    // text alone.
    const Json* v = member(d, key);
    if (v && !v->is_array()) {
        log::warningWith([&] {
            return "[items] inventory: " + std::string(where) +
                   " is not a list: " + previewJson(*v, 120);
        });
        return nullptr;
    }
    return v;
}

}  // namespace

// Order matters here: the offers come before the visibility test, the test before the drawing, and
// the selection is cleared before the cells change. Most steps act only on keys the event carries,
// so a partial event leaves the other widgets as they were.
void InventoryWindow::inventory(const Json* data) {
    // 1.
    if (!data) return;
    const Json& d = *data;
    if (!d.is_object()) {
        log::warningWith(
            [&] { return "[items] inventory: the state is no object: " + previewJson(d, 120); });
        return;
    }
    // The offers are drawn before the window's visibility is tested, so a hidden window still has
    // its classic offer and bed tab up to date. Outside classic mode the offer is switched off on
    // each event that gets this far.
    const bool classic = controller().mode.isClassic;
    // 2.
    if (classic) {
        classicOffers(d);
    } else {
        game::show(classicExtendInventory, false);
    }
    // 3.
    if (getInt(d, "open") == 1) {
        // The panel is shown before the test in step 4, so the event that opens the window also
        // draws it. With the two swapped, the first event would open a window with old cells.
        game::show(InventoryPanel, true);
        getCreditPrice(-1);
    }
    // 4.
    if (!game::isShown(InventoryPanel)) return;
    // 5.
    if (SheetSteps* s = sheet()) s->foldStatistics();
    // 6. A campfire refresh never redraws the cells under a dragged item.
    if (has(d, "fire") && dragInProgress()) return;
    // 7.
    const std::optional<int> gems = getInt(d, "g");
    if (gems) game::setText(GemsAmount, std::to_string(*gems));
    // 8.
    chooseSubPanel(d);
    // 9.
    if (gems) game::setText(gemsInInventoryText, std::to_string(*gems));
    // 10.
    tradeMarks(d);
    // 11.
    ItemOpenOption = -1;
    // The selection goes before the cells are refilled, because after this event the selected slot
    // may hold another item or none.
    selectThisSlot(nullptr);
    ItemOpenOptionWearable = 0;
    ItemOpenOptionSplit = 0;
    // 12-15.
    if (SheetSteps* s = sheet()) s->drawSheet(d);
    // 16-20.
    drawCells(d);
    // 21.
    if (classic && has(d, "bedSlots"))
        if (ContainerSteps* c = containers()) c->drawSleepingBag(d);
    // 22-23.
    drawTradeOffers(d);
    // 24, 28 around the containers' 25-27.
    const Json* bag = classic ? nullptr : listOf(d, "bag", "\"bag\"");
    if (bag) {
        const int count = countOf(*bag);
        game::show(InventoryNoBackpackObj, count == 0);
        game::show(BackpackListBackground, count != 0);
        // Each cell is emptied and each frame hidden first, so a shorter bag leaves nothing behind
        // from a longer one. A list of 6 then shows frames 0 to 5, and its last entry fills slot
        // 205.
        for (int k = 0; k < kBagCells; ++k) {
            if (ItemSlotWidget* cell = bagCells[k].get())
                cell->setData(controller(), game::ItemRecord::only("empty", 200 + k));
            game::show(bagFrames[k], false);
        }
        for (int k = 0; k < count && k < kBagCells; ++k) game::show(bagFrames[k], true);
    }
    if (ContainerSteps* c = containers()) {
        if (has(d, "storage")) c->drawStorage(d);
        if (has(d, "fire")) c->drawCampfire(d);
        if (has(d, "bench")) c->drawWorkbench(d);
    }
    if (bag) {
        // The limit is tested beside the list's length, so entries past the last cell are ignored,
        // not written outside `bagCells`.
        for (int k = 0; k < countOf(*bag) && k < kBagCells; ++k)
            fillCell(controller(), bagCells[k].get(), &(*bag)[k], 200 + k, "empty",
                     DragSource::Kept, "bag entry " + std::to_string(k));
    }
    // 29.
    if (SheetSteps* s = sheet()) s->drawStatistics(d);
}

void InventoryWindow::classicOffers(const Json& d) {
    game::SceneObjects const& o = controller().objects();
    // 2.1
    if (has(d, "bedSlots"))
        if (ContainerSteps* c = containers()) c->drawBedHeader(d);
    // 2.2-2.3
    game::show(openBedObj, has(d, "bed"));
    game::show(o.refForClassic[1], false);
    // 2.4
    const Json* extend = member(d, "extend");
    // The offer stands only while events carry "extend": the first classic event without it takes
    // the offer down, and the labels inside keep their text unseen.
    if (!extend) {
        game::show(classicExtendInventory, false);
        return;
    }
    game::show(classicExtendInventory, true);
    if (const std::optional<int> price = getInt(*extend, "price"))
        game::setText(classicExtendInventoryPrice, std::to_string(*price));
    // One key picks between two pictures in the same place: with "gem" the gems show, without it
    // the coin. Both are set each time, so exactly one stays on.
    const bool inGems = has(*extend, "gem");
    game::show(classicExtendInventoryGrimcoin, !inGems);
    game::show(classicExtendInventoryGems, inGems);
    game::setText(classicExtendInventoryText,
                  byLanguage(controller().currentLanguage(),
                             "Extend the backpack by 5 cells:", "Расширить рюкзак на 5 ячеек:"));
}

// A container's panel lives by its key: present, it opens; absent while its panel is current, the
// character panel returns. Other current panels are left alone, so a plain refresh does not move
// the player. With "Storage" current, an event without "storage" ends on "Inventory".
void InventoryWindow::chooseSubPanel(const Json& d) {
    if (InventoryActualPanel.empty()) InventoryPanelSwitch("Inventory");
    if (has(d, "bench")) {
        InventoryPanelSwitch("Bench");
    } else if (InventoryActualPanel == "Bench") {
        InventoryPanelSwitch("Inventory");
    }
    // Tested after the bench, so an event with both keys ends on "Storage".
    if (has(d, "storage")) {
        InventoryPanelSwitch("Storage");
    } else if (InventoryActualPanel == "Storage") {
        InventoryPanelSwitch("Inventory");
    }
    if (!has(d, "bedSlots") && InventoryActualPanel == "Bed") InventoryPanelSwitch("Inventory");
    // The trade rule runs last.
    const std::optional<int> at = getInt(d, "at");
    if (at == 1) {
        InventoryPanelSwitch("ActiveTrade");
    } else if (at == 2 && InventoryActualPanel == "ActiveTrade") {
        InventoryPanelSwitch("NotActiveTrade");
    } else if (at == 0 && InventoryActualPanel == "ActiveTrade") {
        InventoryPanelSwitch("Inventory");
    }
}

void InventoryWindow::tradeMarks(const Json& d) {
    const std::optional<int> l1 = getInt(d, "l1"), l2 = getInt(d, "l2");
    if (l1) {
        game::show(InventoryTradeConfirmedOne, *l1 == 1);
        game::show(InventoryTradeNotReadyButtonObj, *l1 == 1);
        game::show(InventoryTradeReadyButtonObj, *l1 != 1);
    }
    if (l2) game::show(InventoryTradeConfirmedTwo, *l2 == 1);
    // The complete button and its grey plate change only when one event brings both values. With
    // l1 = 1 and l2 = 0 the plate shows; with 1 and 1 the button does.
    if (l1 && l2) {
        const bool both = *l1 == 1 && *l2 == 1;
        game::show(InventoryTradeCompleteButtonObj, both);
        game::show(InventoryTradeCompleteDisabled, !both);
    }
    if (const std::optional<std::string> tn = getString(d, "tn"))
        game::setText(InventoryTradeNicknameText, *tn + ":");
    if (const std::optional<int> tr = getInt(d, "tr"))
        game::setText(tradeOtherRank, std::to_string(*tr));
}

// The slot numbers passed here repeat those given to newCell in buildWindow: 1 and up for the
// backpack, 91 to 94 for the quick slots, 100 to 105 for the equipment. Change them together.
void InventoryWindow::drawCells(const Json& d) {
    game::TestSocketIO& c = controller();
    const bool classic = c.mode.isClassic;
    // 16-17. The backpack, slots 1..N.
    if (const Json* list = listOf(d, "inventory", "\"inventory\"")) {
        const int n = countOf(*list);
        if (classic) {
            // The cells are fitted to the list before the loop asks for them. The height below
            // rounds rows up by integer division: 11 entries give (11 + 4) / 5 = 3 rows, 10 give
            // 2, and none give 0.
            classicInventory.fit(c, n, 1);
            // The scroll view's content follows the grid's rows.
            if (GameObject* grid = classicInventoryGrid.get())
                if (auto* le = grid->get<ui::LayoutElement>())
                    le->preferredHeight = static_cast<float>((n + 4) / 5) * (kCellSize + 6);
        }
        for (int k = 0; k < n; ++k) {
            ItemSlotWidget* cell = classic
                                       ? classicInventory.cell(k)
                                       : (k < kBackpackCells ? inventoryCells[k].get() : nullptr);
            // In the normal grid a null cell ends the loop, since past kBackpackCells each further
            // index is null too. The classic list skips the one cell and goes on.
            if (!cell) {
                if (classic) continue;
                break;
            }
            fillCell(c, cell, &(*list)[k], k + 1, "empty", DragSource::Kept,
                     "inventory entry " + std::to_string(k));
        }
    }
    const Json* slots = member(d, "charSlots");
    if (slots && !slots->is_object()) {
        log::warningWith([&] {
            return "[items] inventory: \"charSlots\" is no object: " + previewJson(*slots, 120);
        });
        // Treated from here like a missing key: the equipment cells and the pose stay as they are.
        slots = nullptr;
    }
    if (!slots) return;
    // A key missing from "charSlots" passes nullptr with the cell's own empty name, such as
    // "emptyHead". A bare slot thus differs from an event without "charSlots", which never reaches
    // this point.
    const auto equip = [&](const Handle<ItemSlotWidget>& cell, const char* key, int slot,
                           const char* empty) {
        fillCell(c, cell.get(), member(*slots, key), slot, empty, DragSource::Switched,
                 std::string("charSlots.") + key);
    };
    // 18.
    equip(handsCells[0], "hands", 100, "emptyWeapon");
    if (SheetSteps* s = sheet()) s->drawPose(member(*slots, "hands"));
    // 19.
    if (classic) {
        if (const Json* pocket = listOf(*slots, "pocket", "\"charSlots\".\"pocket\"")) {
            for (int k = 0; k < countOf(*pocket) && k < 4; ++k)
                fillCell(c, classicQuickCells[k].get(), &(*pocket)[k], 91 + k, "emptyPocket",
                         DragSource::Switched, "quick slot " + std::to_string(k));
        }
    } else {
        equip(handsCells[1], "bag", 101, "emptyBag");
        equip(handsCells[2], "pocket", 102, "emptyPocket");
    }
    // 20.
    equip(clothesCells[0], "head", 103, "emptyHead");
    equip(clothesCells[1], "chest", 104, "emptyChest");
    equip(clothesCells[2], "boots", 105, "emptyBoots");
}

void InventoryWindow::drawTradeOffers(const Json& d) {
    game::TestSocketIO& c = controller();
    // Counts own cells whose drawn record is not empty, for the tab's caption: two filled cells
    // give "Trade panel (2)", none gives the bare name.
    int offered = 0;
    for (int k = 0; k < 5; ++k) {
        const std::string key = "trade" + std::to_string(k + 1);
        ItemSlotWidget* cell = tradeCells[k].get();
        const auto drawn =
            fillCell(c, cell, member(d, key), 106 + k, "empty", DragSource::Switched, key);
        if (drawn && !drawn->empty) ++offered;
        if (cell) cell->selectableSlot = false;
    }
    for (int k = 0; k < 5; ++k) {
        const std::string key = "atrade" + std::to_string(k + 1);
        ItemSlotWidget* cell = otherTradeCells[k].get();
        // Display cells: their number never reaches a request.
        fillCell(c, cell, member(d, key), 109 + k, "empty", DragSource::Kept, key, false);
        if (cell) {
            cell->setDragAndDrop(false);
            cell->selectableSlot = false;
        }
    }
    // 23.
    const game::Language l = c.currentLanguage();
    const std::string tab = byLanguage(l, "Trade panel", "Панель обмена");
    game::setText(InventoryTradePanelOpenText,
                  offered > 0 ? tab + " (" + std::to_string(offered) + ")" : tab);
    game::setText(InventoryCharacterPanelOpenText,
                  byLanguage(l, "Character panel", "Панель персонажа"));
    game::setText(InventoryActiveTradePlayerTitle, byLanguage(l, "Your offer:", "Ваши вещи:"));
}

// ---- the window's operations ----

SheetSteps* InventoryWindow::sheet() const {
    return controller().find<SheetSteps>();
}

ContainerSteps* InventoryWindow::containers() const {
    return controller().find<ContainerSteps>();
}

// A drag is recognised by the dragged object being a child of the drag layer. Without a layer the
// answer is false.
bool InventoryWindow::dragInProgress() const {
    const GameObject* layer = DraggableSlot.get();
    return layer && layer->childCount() > 0;
}

// Only hides the panel. Unlike HideInventory it neither waits for a drag nor clears the selection.
void InventoryWindow::closeInv() {
    game::show(InventoryPanel, false);
}

// Shows nothing itself; the window appears once an event with "open" equal to 1 reaches
// inventory().
void InventoryWindow::openInventory() {
    controller().callTask("getInventory");
}

void InventoryWindow::ShowInventory() {
    game::show(InventoryPanel, true);
}

// Refuses while an item is being dragged, so the window does not vanish under it. Otherwise the
// selection and the slots noted for the drop and destroy questions are cleared, and none of them
// outlives the window.
void InventoryWindow::HideInventory() {
    if (dragInProgress()) return;
    ItemOpenOption = -1;
    selectThisSlot(nullptr);
    getCreditPrice(-1);
    dropItemSlotID = destroyItemSlotID = -1;
    game::show(InventoryPanel, false);
    actionButtonsOff();
}

// Hides all six panels, then shows the one named, so two never overlap. The name is stored even
// when no branch matches; in that case the area stays blank. chooseSubPanel decides by this stored
// name, not by what is visible.
void InventoryWindow::InventoryPanelSwitch(std::string_view type) {
    InventoryActualPanel = std::string(type);
    for (const ObjectHandle* p : {&InventoryTradePanel, &InventoryCharPanel, &InventoryChestPanel,
                                  &workbenchPanel, &campfirePanel, &classicBedPanel})
        game::show(*p, false);
    if (type == "Inventory") {
        game::show(InventoryCharPanel, true);
    } else if (type == "ActiveTrade" || type == "NotActiveTrade") {
        const bool active = type == "ActiveTrade";
        game::show(InventoryTradePanel, true);
        game::show(InventoryTradeActivePanel, active);
        // Both trade names share the outer panel, and exactly one of its two lower halves is on.
        game::show(InventoryTradeNotActivePanel, !active);
    } else if (type == "Storage" || type == "Bed") {
        game::show(classicBedPanel, true);
    } else if (type == "Bench") {
        game::show(workbenchPanel, true);
    } else if (type == "fp") {
        game::show(campfirePanel, true);
    }
}

}  // namespace rot::items
