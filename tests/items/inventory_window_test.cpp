// The inventory window drawn from "inventory": which cells show which records under which
// numbers, the sub-panel rules as event sequences, the trade marks, the bag, the classic grid,
// and bad input.
#include <gtest/gtest.h>

#include "game/widgets.h"
#include "items/character_sheet.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Sends whole inventory states to the window and checks the cells, panels and messages that
// result. A test starts the scene in normal or classic mode, takes a complete state from the
// fixture, changes the keys it cares about and sends it with draw(); the window is then read
// through inv(). The mode and the state must match, since classic states have a different pocket
// and no bag. The window remembers its panel and cells between events, so the order of draws
// within a test is part of what is checked, and start() is called again where a clean window is
// needed.
class InventoryWindowTest : public InventoryTest {
  protected:
    // The sub-panel shown now, by the table of names.
    std::string shownPanel() {
        // Reads what is visible rather than the name the window stores, so the two can be checked
        // against each other. The trade panel comes first and is split by its active part; an
        // empty result means none of these panels is shown.
        auto& w = inv();
        if (isShown(w.InventoryTradePanel))
            return isShown(w.InventoryTradeActivePanel) ? "ActiveTrade" : "NotActiveTrade";
        if (isShown(w.InventoryCharPanel)) return "Inventory";
        if (isShown(w.classicBedPanel)) return "Bed/Storage";
        if (isShown(w.workbenchPanel)) return "Bench";
        if (isShown(w.campfirePanel)) return "fp";
        return "";
    }
    // Works on its own copy and replaces top-level keys whole, without merging nested objects. A
    // null extra has nothing to iterate over, so the state comes back unchanged.
    static Json with(Json d, const Json& extra) {
        for (auto it = extra.begin(); it != extra.end(); ++it) d[it.key()] = it.value();
        return d;
    }
    // The drop target keeps its own slot number beside the cell's. The two must agree, or a drop
    // would be reported for another slot.
    int zoneOf(const Handle<items::ItemSlotWidget>& cell) {
        return cell->gameObject().get<items::DropZone>()->slotID;
    }
};

TEST_F(InventoryWindowTest, TheBagButtonAsksAndOpenOneShowsTheWindow) {
    start();
    tap(inv().OpenInventoryBagButton);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"getInventory"}));
    // The tap just asks the server; the window waits for the state that comes back.
    EXPECT_FALSE(isShown(inv().InventoryPanel));
    // Set before the draw, so that the "gcp" messages of opening near the sale can be counted.
    inv().setNearSale(true);
    draw(state());
    EXPECT_TRUE(isShown(inv().InventoryPanel));
    EXPECT_EQ(sent("gcp").size(), 2u);  // the open's, the selection clear's
    draw(state());  // "open" 1 again while shown: it stays, the offer is cleared again
    EXPECT_TRUE(isShown(inv().InventoryPanel));
    EXPECT_EQ(sent("gcp").size(), 4u);
    serverSendsNoData("closeInv");
    EXPECT_FALSE(isShown(inv().InventoryPanel));
}

TEST_F(InventoryWindowTest, EveryCellGetsItsRecordNumberAndEmptyPicture) {
    start();
    Json d = state();
    d["inventory"][0] = item("medkit", 3);
    // Replaces the whole object. The cells are found by key and numbered hands 100, bag 101,
    // pocket 102, head 103, chest 104, boots 105, which is not the order of the keys in state().
    d["charSlots"] = Json{{"hands", item("ak47", 1, 0, 1, 50)},
                          {"bag", item("bag1")},
                          {"pocket", empty()},
                          {"head", item("head1")},
                          {"chest", empty()},
                          {"boots", item("boots2")}};
    d["trade2"] = item("coin", 5);
    d["atrade1"] = item("glock");
    draw(d);
    auto& w = inv();
    struct Want {
        const Handle<items::ItemSlotWidget>* cell;
        const char* type;
        int slot;
        bool draggable;
    };
    // Backpack numbers start at 1 and the own offer's at 106. An empty backpack cell stays
    // draggable, while empty pocket, chest and trade cells do not; the pocket and chest also get
    // an empty picture of their own.
    const Want wants[] = {
        {&w.inventoryCells[0], "medkit", 1, true},      {&w.inventoryCells[1], "empty", 2, true},
        {&w.handsCells[0], "ak47", 100, true},          {&w.handsCells[1], "bag1", 101, true},
        {&w.handsCells[2], "emptyPocket", 102, false},  {&w.clothesCells[0], "head1", 103, true},
        {&w.clothesCells[1], "emptyChest", 104, false}, {&w.clothesCells[2], "boots2", 105, true},
        {&w.tradeCells[0], "empty", 106, false},        {&w.tradeCells[1], "coin", 107, true},
    };
    for (const Want& x : wants) {
        SCOPED_TRACE(std::string(x.type) + " " + std::to_string(x.slot));
        const items::ItemSlotWidget& c = *x.cell->get();
        EXPECT_EQ(c.getType(), x.type);
        EXPECT_EQ(c.getSlotID(), x.slot);
        EXPECT_EQ(zoneOf(*x.cell), x.slot);
        EXPECT_EQ(c.gameObject().get<items::Draggable>()->enabled(), x.draggable);
    }
    // The partner's offer: display cells numbered 109.., never dragged, dropped on or selected.
    const items::ItemSlotWidget& partner = *w.otherTradeCells[0].get();
    EXPECT_EQ(partner.getType(), "glock");
    EXPECT_EQ(partner.getSlotID(), 109);
    EXPECT_FALSE(partner.dragAndDropEnabled());
    EXPECT_FALSE(partner.selectableSlot);
    EXPECT_FALSE(w.tradeCells[1]->selectableSlot);
    // Brings up the trade panel, since a tap needs the cell to be on screen.
    tap(w.InventoryTradePanelOpenButton);
    tapCell(w.tradeCells[1]);  // a trade cell describes instead of selecting
    EXPECT_EQ(sent("ItemDesc"), (std::vector<Json>{Json{{"name", "coin"}}}));
    EXPECT_FALSE(w.selectedSlot);
    // An empty record's other keys are ignored.
    Json odd = state();
    // Amount 9 and "p" 80 would show a count and a bar if they were read from an empty record.
    odd["inventory"][0] = Json{{"t", "empty"}, {"a", 9}, {"tier", 5}, {"p", 80}};
    draw(odd);
    EXPECT_EQ(w.inventoryCells[0]->getAmount(), 0);
    EXPECT_FALSE(isShown(w.inventoryCells[0]->prochnostBar));
}

TEST_F(InventoryWindowTest, OpenZeroWhileHiddenOnlyDrawsTheClassicOffers) {
    start(true);
    Json d = classicState(3);
    // With "open" 0 on a window never shown, the event must stop after the classic offers. The
    // medkit below is there to prove that the grid was not reached.
    d["open"] = 0;
    // The price is cut to 250, and "gem" 1 picks the gem picture over the other currency's.
    d["extend"] = Json{{"price", 250.7}, {"gem", 1}};
    d["bed"] = 1;
    d["inventory"][0] = item("medkit");
    draw(d);
    auto& w = inv();
    EXPECT_FALSE(isShown(w.InventoryPanel));
    EXPECT_TRUE(isShown(w.classicExtendInventory));
    EXPECT_EQ(textOf(w.classicExtendInventoryPrice), "250");
    EXPECT_TRUE(isShown(w.classicExtendInventoryGems));
    EXPECT_FALSE(isShown(w.classicExtendInventoryGrimcoin));
    EXPECT_EQ(textOf(w.classicExtendInventoryText), "Extend the backpack by 5 cells:");
    EXPECT_TRUE(isShown(w.openBedObj));
    EXPECT_EQ(w.classicInventory.count, 0);  // nothing else was drawn
    // No panel has been chosen either, so the first real opening still starts from nothing.
    EXPECT_EQ(w.InventoryActualPanel, "");
    // A missing key withdraws its offer: the next event hides both again, even with the window
    // closed.
    d.erase("extend");
    d.erase("bed");
    draw(d);
    EXPECT_FALSE(isShown(w.classicExtendInventory));
    EXPECT_FALSE(isShown(w.openBedObj));
}

TEST_F(InventoryWindowTest, SubPanelRulesAsEventSequences) {
    struct Step {
        Json extra;
        const char* shown;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    const Json at1{{"at", 1}}, at2{{"at", 2}}, at0{{"at", 0}};
    // "at" 1 shows the active trade and beats the bench. Going from 1 to 2 leaves the trade panel
    // up in its inactive form, and a following 0 does not close it; going straight from 1 to 0
    // returns to the sheet. From the sheet, 2 changes nothing. Empty braces are an event with none
    // of the extra keys.
    const std::vector<Sequence> sequences = {
        {"first event shows the sheet", {{{}, "Inventory"}}},
        {"bench, then without it", {{{{"bench", Json::array()}}, "Bench"}, {{}, "Inventory"}}},
        {"storage, then without it",
         {{{{"storage", Json::array()}}, "Bed/Storage"}, {{}, "Inventory"}}},
        {"bench with a trade: the trade wins",
         {{{{"bench", Json::array()}, {"at", 1}}, "ActiveTrade"}}},
        {"trade ends and stays, then no trade",
         {{at1, "ActiveTrade"}, {at2, "NotActiveTrade"}, {at0, "NotActiveTrade"}}},
        {"trade cancelled", {{at1, "ActiveTrade"}, {at0, "Inventory"}}},
        {"an ended trade never switches from the sheet", {{{}, "Inventory"}, {at2, "Inventory"}}},
        {"the campfire, then an event without it",
         {{{{"fire", Json::array()}}, "fp"}, {{}, "Inventory"}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        // Started anew for each sequence, because the outcome depends on the panel left by the
        // event before.
        start();
        for (const Step& step : s.steps) {
            draw(with(state(), step.extra));
            EXPECT_EQ(shownPanel(), step.shown);
        }
    }
}

TEST_F(InventoryWindowTest, TheBedTabAndTheSwitchByName) {
    start();
    draw(state());
    auto& w = inv();
    // With no trade running, the tab opens the inactive form of the panel.
    tap(w.InventoryTradePanelOpenButton);
    EXPECT_EQ(shownPanel(), "NotActiveTrade");
    w.InventoryPanelSwitch("Bed");
    draw(with(state(), {{"bedSlots", Json::array()}}));
    EXPECT_EQ(shownPanel(), "Bed/Storage");  // "bedSlots" keeps the bed
    // Without "bedSlots" the bed cannot stay, and the window falls back to the sheet.
    draw(state());
    EXPECT_EQ(shownPanel(), "Inventory");
    // An unknown name hides the known panels but is stored as it came, so the stored name alone
    // does not prove that something is visible.
    w.InventoryPanelSwitch("nonsense");
    EXPECT_EQ(shownPanel(), "");
    EXPECT_EQ(w.InventoryActualPanel, "nonsense");
    EXPECT_FALSE(isShown(w.InventoryChestPanel));
}

TEST_F(InventoryWindowTest, TradeMarksAndTheTabCaption) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        settings.setString("lang", lang);
        // The language is set before the start, because that is when the fixed captions are
        // written.
        start();
        const bool en = std::string(lang) == "EN";
        auto& w = inv();
        draw(state());
        // With nothing offered, the caption has no number at all rather than "(0)".
        EXPECT_EQ(textOf(w.InventoryTradePanelOpenText), en ? "Trade panel" : "Панель обмена");
        Json d = with(state(), {{"l1", 1}, {"l2", 0}, {"tn", "Bob"}, {"tr", 12.9}, {"at", 1}});
        d["trade2"] = item("coin", 5);
        d["trade5"] = item("medkit");
        draw(d);
        // Counts filled cells, not amounts: five coins in one cell and a medkit in another make 2.
        EXPECT_EQ(textOf(w.InventoryTradePanelOpenText),
                  en ? "Trade panel (2)" : "Панель обмена (2)");
        EXPECT_EQ(textOf(w.InventoryCharacterPanelOpenText),
                  en ? "Character panel" : "Панель персонажа");
        EXPECT_EQ(textOf(w.InventoryActiveTradePlayerTitle), en ? "Your offer:" : "Ваши вещи:");
        EXPECT_EQ(textOf(w.InventoryTradeNicknameText), "Bob:");
        EXPECT_EQ(textOf(w.tradeOtherRank), "12");
        // "l1" is the player's own mark. Once it is set, the button to take it back replaces the
        // one to confirm.
        EXPECT_TRUE(isShown(w.InventoryTradeConfirmedOne));
        EXPECT_TRUE(isShown(w.InventoryTradeNotReadyButtonObj));
        EXPECT_FALSE(isShown(w.InventoryTradeReadyButtonObj));
        EXPECT_FALSE(isShown(w.InventoryTradeConfirmedTwo));
        EXPECT_FALSE(isShown(w.InventoryTradeCompleteButtonObj));
        // The partner has not confirmed yet, so the disabled picture stands where the complete
        // button would be.
        EXPECT_TRUE(isShown(w.InventoryTradeCompleteDisabled));
        // Both marks are now 1, which is what swaps the disabled picture for the working button.
        draw(with(d, {{"l2", 1}}));
        EXPECT_TRUE(isShown(w.InventoryTradeConfirmedTwo));
        EXPECT_TRUE(isShown(w.InventoryTradeCompleteButtonObj));
        EXPECT_FALSE(isShown(w.InventoryTradeCompleteDisabled));
    }
}

TEST_F(InventoryWindowTest, BagOfNoneSixAndEleven) {
    start();
    auto& w = inv();
    // No bag, a partly filled one and a larger one. The count decides between the notice and the
    // list.
    for (int count : {0, 6, 11}) {
        SCOPED_TRACE(count);
        Json d = state();
        for (int k = 0; k < count; ++k) d["bag"].push_back(item("nail", k + 1));
        draw(d);
        EXPECT_EQ(isShown(w.InventoryNoBackpackObj), count == 0);
        EXPECT_EQ(isShown(w.BackpackListBackground), count != 0);
        // Runs over all the bag cells, not just the filled ones. With six items, cell 5 shows a
        // nail under number 205, while cell 6 has its frame hidden and is empty but still numbered
        // 206.
        for (int k = 0; k < items::kBagCells; ++k) {
            SCOPED_TRACE(k);
            const bool filled = k < count;
            EXPECT_EQ(isShown(w.bagFrames[k]), filled);
            EXPECT_EQ(w.bagCells[k]->getType(), filled ? "nail" : "empty");
            EXPECT_EQ(w.bagCells[k]->getSlotID(), 200 + k);
            EXPECT_EQ(zoneOf(w.bagCells[k]), 200 + k);
        }
    }
}

TEST_F(InventoryWindowTest, ClassicGridIsMadeAgainOnlyForANewCount) {
    start(true);
    auto& w = inv();
    draw(classicState(10));
    ASSERT_EQ(w.classicInventory.count, 10);
    // Two cells more than before, so the grid has to be made again instead of refilled.
    Json d = classicState(12);
    d["inventory"][11] = item("medkit", 2);
    draw(d);
    ASSERT_EQ(w.classicInventory.list.size(), 12u);
    // Taken after the grid was remade, to tell below whether the same cell objects are still in
    // use.
    const Handle<items::ItemSlotWidget> first = w.classicInventory.list[0];
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(w.classicInventory.list[k]->getSlotID(), k + 1);
        EXPECT_EQ(zoneOf(w.classicInventory.list[k]), k + 1);
    }
    EXPECT_EQ(w.classicInventory.list[11]->getType(), "medkit");
    // The children are counted right after the draw: the ten old cells and frames must already be
    // gone, or there would be 22.
    EXPECT_EQ(w.classicInventory.cells->childCount(), 12u);
    EXPECT_EQ(w.classicInventory.frames->childCount(), 12u);
    draw(classicState(12));  // the same count: refilled in place
    EXPECT_EQ(w.classicInventory.list[0], first);
    // The cells are the same, but their content is new: the medkit of the previous state has been
    // cleared.
    EXPECT_EQ(w.classicInventory.list[11]->getType(), "empty");
    // An empty backpack is a count like any other and removes the cells.
    draw(classicState(0));
    EXPECT_EQ(w.classicInventory.count, 0);
    EXPECT_EQ(w.classicInventory.cells->childCount(), 0u);
}

TEST_F(InventoryWindowTest, ClassicQuickSlotsAndOffersInTheWindow) {
    start(true);
    auto& w = inv();
    Json d = classicState(5);
    // One record more than the four quick slots of classicState(), so the draw has to cope with a
    // surplus entry.
    d["charSlots"]["pocket"] =
        Json::array({item("medkit", 2), empty(), item("nade", 3), empty(), item("extra")});
    d["extend"] = Json{{"price", 100}};
    draw(d);
    EXPECT_EQ(w.classicQuickCells[0]->getType(), "medkit");
    // Quick slots are numbered from 91, so the third one is 93.
    EXPECT_EQ(w.classicQuickCells[0]->getSlotID(), 91);
    EXPECT_EQ(w.classicQuickCells[1]->getType(), "emptyPocket");
    EXPECT_FALSE(w.classicQuickCells[1]->gameObject().get<items::Draggable>()->enabled());
    EXPECT_EQ(w.classicQuickCells[2]->getSlotID(), 93);
    // Without "gem" the price is shown in the other currency.
    EXPECT_TRUE(isShown(w.classicExtendInventoryGrimcoin));
    EXPECT_FALSE(isShown(w.classicExtendInventoryGems));
    EXPECT_FALSE(isShown(ctl()->objects().refForClassic[1]));
    // The buy button works in classic mode, whether it began at start-up or with "playerAdded".
    game::click(w.classicExtendInventoryBuy);
    // The exact list also catches a handler attached twice, which would send the task two times.
    EXPECT_EQ(tasks(), (std::vector<std::string>{"buyExtend"}));
    // Buying closes the window that the state had opened.
    EXPECT_FALSE(isShown(w.InventoryPanel));
}

TEST_F(InventoryWindowTest, ClassicModeFromPlayerAddedBuysTheExtensionToo) {
    start();
    // The scene was started in normal mode; this event alone has to switch the mode and swap the
    // backpack list for the classic scroll.
    serverSends("playerAdded", Json{{"unit_id", 7}, {"classic", 1}});
    ASSERT_TRUE(ctl()->mode.isClassic);
    auto& w = inv();
    EXPECT_TRUE(isShown(w.classicInventoryScroll));
    EXPECT_FALSE(isShown(w.InventoryList));
    Json d = classicState(4);
    d["extend"] = Json{{"price", 100}};
    draw(d);
    ASSERT_TRUE(isShown(w.classicExtendInventory));
    tap(w.classicExtendInventoryBuy);
    // The buy button gets its handler on this later route too, and sends its task once.
    EXPECT_EQ(tasks(), (std::vector<std::string>{"buyExtend"}));
}

TEST_F(InventoryWindowTest, ACampfireEventMidDragStopsBeforeTheCells) {
    start();
    auto& w = inv();
    Json d = state();
    d["inventory"][0] = item("medkit", 3);
    draw(d);
    // Chosen as a panel the campfire event would replace, so that an unchanged name below shows
    // the event stopped early.
    w.InventoryPanelSwitch("Bench");
    // Shown by hand as a marker: the part of the event that still runs during a drag hides it.
    game::show(module<items::CharacterSheet>().inventoryStatsBlock, true);
    const Vec2 from = centre(button(w.inventoryCells[0]));
    // The press and two moves of 50 are enough to begin a drag, which the assertion confirms
    // before the event is sent.
    pressAt(from);
    moveTo(from + Vec2{50, 0});
    moveTo(from + Vec2{100, 0});
    ASSERT_TRUE(w.dragInProgress());
    Json fire = state();
    fire["fire"] = Json::array();
    // The gem count and the log in the first cell must not show up, since the drag stops the event
    // before it draws them.
    fire["g"] = 77;
    fire["inventory"][0] = item("log", 1);
    draw(fire);
    EXPECT_FALSE(isShown(module<items::CharacterSheet>().inventoryStatsBlock));  // steps 1 to 5 ran
    EXPECT_EQ(w.inventoryCells[0]->getType(), "medkit");
    EXPECT_NE(textOf(w.gemsInInventoryText), "77");
    EXPECT_EQ(w.InventoryActualPanel, "Bench");
    // Ends the first drag, so that the second one starts from a clean press.
    releaseAt(from + Vec2{100, 0});
    // "closeInv" hides the window even during a drag.
    pressAt(from);
    moveTo(from + Vec2{50, 0});
    moveTo(from + Vec2{100, 0});
    serverSendsNoData("closeInv");
    EXPECT_FALSE(isShown(w.InventoryPanel));
    // The pointer is let go with the window already hidden, which must not upset the drag still
    // under way.
    releaseAt(from + Vec2{100, 0});
}

TEST_F(InventoryWindowTest, AClassicGridMadeAgainMidDragDropsTheDraggedCell) {
    start(true);
    auto& w = inv();
    Json d = classicState(5);
    d["inventory"][2] = item("medkit", 3);
    draw(d);
    // This handle empties itself when its cell is destroyed, so it tells later whether the dragged
    // cell survived.
    const Handle<items::ItemSlotWidget> dragged = w.classicInventory.list[2];
    const Vec2 from = centre(button(dragged));
    pressAt(from);
    moveTo(from + Vec2{40, 0});
    moveTo(from + Vec2{80, 0});
    ASSERT_TRUE(w.dragInProgress());
    // Ten cells instead of five force a new grid while one of the old cells hangs on the pointer.
    draw(classicState(10));
    // The release comes after the cell is gone, so the end of the drag has to manage without it.
    releaseAt(from + Vec2{80, 0});
    frames(1);
    EXPECT_FALSE(dragged);  // destroyed, not put back with a stale number
    // An eleventh child would mean that the dragged cell had been put back into the new grid.
    EXPECT_EQ(w.classicInventory.cells->childCount(), 10u);
    EXPECT_FALSE(w.dragInProgress());
}

TEST_F(InventoryWindowTest, StaticCaptionsInBothLanguages) {
    const CaptionWant wants[] = {
        {"inventoryTitleText", "Inventory", "Инвентарь"},
        {"openBedTitle", "Bed", "Кровать"},
        {"backToCharTitle", "Character", "Персонаж"},
        {"InventoryTradeCancelText", "Cancel trade", "Отменить обмен"},
        {"DropItemQuestionText", "Drop item from inventory?", "Выбросить предмет?"},
        {"destroyItemAcceptTitle", "Destroy", "Уничтожить"},
        {"inventoryUseButtonText", "Equip (use)", "Надеть (использовать)"},
    };
    expectCaptions(wants);
    // The Russian destroy text keeps a blank before its colour.
    GameObject* destroy = ctl()->objects().canvas->findDeep("destroyItemText");
    EXPECT_NE(textOf(destroy->handle()).find("будет <color=#FF1F29>"), std::string::npos);
}

TEST_F(InventoryWindowTest, BadInputIsLoggedAndTheOtherCellsAreDrawn) {
    start();
    auto& w = inv();
    Json d = state();
    // A good state comes first, so that there is something to keep when the bad records arrive.
    d["inventory"][0] = item("medkit", 3);
    d["inventory"][1] = item("rope", 1);
    draw(d);
    Json bad = state();
    bad["inventory"][0] = "not a record";
    bad["inventory"][1] = Json{{"t", 42}};
    // Still a usable record, as "t" is text: the amount that is no number becomes 0, and the
    // values too large for an int are cut to its limits instead of wrapping.
    bad["inventory"][2] = Json{{"t", "nail"}, {"a", "many"}, {"p", 1e30}, {"tier", -1e30}};
    bad["inventory"][3] = item("bolt", 2);
    bad["charSlots"]["hands"] = Json::array();
    bad["g"] = "lots";
    bad["trade1"] = nullptr;
    // Thirty records beyond the backpack's cells must not write past the last one.
    for (int k = 0; k < 30; ++k) bad["inventory"].push_back(item("extra"));
    draw(bad);
    // A record that cannot be read leaves its cell alone instead of emptying it, and the records
    // after it are still drawn.
    EXPECT_EQ(w.inventoryCells[0]->getType(), "medkit");  // left as it was
    EXPECT_EQ(w.inventoryCells[1]->getType(), "rope");
    EXPECT_EQ(w.inventoryCells[2]->getType(), "nail");
    EXPECT_EQ(w.inventoryCells[2]->getAmount(), 0);
    EXPECT_EQ(w.inventoryCells[2]->p, INT32_MAX);  // saturated
    EXPECT_EQ(w.inventoryCells[3]->getType(), "bolt");
    EXPECT_TRUE(logged("inventory entry 0: not an item record (no object)"));
    EXPECT_TRUE(logged("inventory entry 1: not an item record (\"t\" is no text)"));
    EXPECT_TRUE(logged("\"a\" is not a number"));
    EXPECT_TRUE(logged("charSlots.hands: not an item record"));
    // A state that is no object, or whose lists are not lists, draws nothing of them.
    draw(Json::array({1, 2}));
    // The lists are rejected one by one, so the bolt drawn by the earlier state is still in its
    // cell.
    draw(with(state(), {{"inventory", 5}, {"bag", "x"}, {"charSlots", 3}}));
    EXPECT_EQ(w.inventoryCells[3]->getType(), "bolt");
    EXPECT_TRUE(logged("the state is no object"));
    EXPECT_TRUE(logged("\"inventory\" is not a list"));
    EXPECT_TRUE(logged("\"charSlots\" is no object"));
    // None of the bad states closes the window.
    EXPECT_TRUE(isShown(w.InventoryPanel));
}

}  // namespace
}  // namespace rot::test
