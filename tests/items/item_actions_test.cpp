// The item actions on the selected cell, the HUD's item buttons, the split window and the drop
// and destroy confirmations, through taps on the real buttons.
#include <gtest/gtest.h>

#include "game/item_services.h"
#include "game/widgets.h"
#include "items/container_panels.h"
#include "platform/ui/slider.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;

// Tests for acting on one selected cell: a tap on a cell makes the selection, a button acts on it,
// and the result is read from the messages the socket recorded and from the window's own slot
// fields. Those fields hold -1 when nothing is pending. Cell lists count from 0 and slot numbers
// from 1, so inventoryCells[2] is the cell whose messages carry "s" 3.
class ItemActionsTest : public InventoryTest {
  protected:
    // The normal window open, with a medkit x7 (splittable, usable) in backpack cell 3 and an
    // untradable knife in cell 4.
    void SetUp() override {
        // The base set-up and start() come before the first draw, because inv() and the socket
        // used below belong to the started game.
        InventoryTest::SetUp();
        start();
        Json d = state();
        // The arguments after the type are the amount, then the splittable and the usable mark: 7,
        // 1, 1 here. The knife below has 1, 0, 1, so it can be used but not split, and its last
        // argument makes it untradable.
        d["inventory"][2] = item("medkit", 7, 1, 1);
        d["inventory"][3] = item("knife", 1, 0, 1, 80, 1);
        draw(d);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to tap
        // cells of a closed window.
        ASSERT_TRUE(isShown(inv().InventoryPanel));
        // Whatever the start and the drawing sent is dropped here, so sent() in a test sees just
        // what that test caused.
        socket().clearEmits();
    }
    // The handle is returned by reference from the window's list, so a call made after a redraw
    // gives the cell that stands at this index then.
    const Handle<items::ItemSlotWidget>& medkit() { return inv().inventoryCells[2]; }
    const Handle<items::ItemSlotWidget>& knife() { return inv().inventoryCells[3]; }
    // True when none of the four buttons can be pressed. A false result means that at least one is
    // on, not that all are, so use it to prove "all off" and check the buttons one by one for "all
    // on".
    bool buttonsOff() {
        auto& w = inv();
        for (const ObjectHandle& b : {w.InventoryUseButton, w.InventorySplitButton,
                                      w.InventoryDropButton, w.InventoryInfoButton})
            if (game::isInteractable(b)) return false;
        return true;
    }
};

// One use has to leave nothing behind: the pending number, the selected cell and the open option
// are all reset, and the buttons go off with them. A leftover number would let a later press act
// on a cell the player no longer has selected.
TEST_F(ItemActionsTest, UseSendsTheSelectedNumberAndClearsTheSelection) {
    tapCell(medkit());
    tap(inv().InventoryUseButton);
    EXPECT_EQ(sent("use"), (std::vector<Json>{Json{{"s", 3}}}));
    EXPECT_EQ(inv().useItemSlotID, -1);
    EXPECT_FALSE(inv().selectedSlot);
    EXPECT_EQ(inv().ItemOpenOption, -1);
    EXPECT_TRUE(buttonsOff());
}

// The pocket has the number 1020 and is used through a "usePocket" task, while the four quick
// buttons send "use" with their own numbers.
TEST_F(ItemActionsTest, HudButtonsUseTheirSlotsAndThePocketNeverSendsUse) {
    auto& w = inv();
    const int sounds = ctl()->clickSoundCount();
    // The window's useSlot and the one reached through ItemServices have to behave alike, so both
    // are called and two equal tasks are expected.
    w.useSlot(1020);
    ctl()->find<game::ItemServices>()->useSlot(1020);
    EXPECT_TRUE(sent("use").empty());
    EXPECT_EQ(tasks(), (std::vector<std::string>{"usePocket", "usePocket"}));
    game::click(w.quickSlotButton);
    EXPECT_EQ(tasks().size(), 3u);
    EXPECT_EQ(ctl()->clickSoundCount(), sounds);  // the pocket's quick use is silent
    // Button k sends the number 91 + k, so indexes 0 to 3 give 91 to 94.
    for (int k = 0; k < 4; ++k) game::click(w.QuickSlotsButtons[k]);
    EXPECT_EQ(sent("use"), (std::vector<Json>{{{"s", 91}}, {{"s", 92}}, {{"s", 93}}, {{"s", 94}}}));
    game::click(w.giftButton);
    // The gift is asked for by name, not by a slot number.
    EXPECT_EQ(sent("ItemDesc"), (std::vector<Json>{Json{{"name", "gift3"}}}));
    game::click(w.OpenInventoryBagButton);
    EXPECT_EQ(tasks().back(), "getInventory");
    // Four quick buttons, the gift and the bag make six sounds; the pocket press above adds none.
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 6);
}

// The click just stores the slot number, and the window that asks for confirmation follows a step
// later. A test that looks for the window right after the click has to run a frame first.
TEST_F(ItemActionsTest, DropOpensTheConfirmationAtTheNextStepAndAcceptSendsIt) {
    tapCell(medkit());
    game::click(inv().InventoryDropButton);
    EXPECT_EQ(inv().dropItemSlotID, 3);
    EXPECT_FALSE(isShown(inv().InventoryDropConfirmWindow));  // the fixed step shows it
    frames(1);
    EXPECT_TRUE(isShown(inv().InventoryDropConfirmWindow));
    EXPECT_FALSE(isShown(inv().destroyItemPanel));
    tap(inv().InventoryDropConfirmAcceptButton);
    EXPECT_EQ(sent("drop"), (std::vector<Json>{Json{{"s", 3}}}));
    EXPECT_FALSE(isShown(inv().InventoryPanel));  // the accept closes the inventory
    // The closing, like the opening, is checked after one more frame.
    frames(1);
    EXPECT_FALSE(isShown(inv().InventoryDropConfirmWindow));
}

// The same drop button leads to another panel when the item is untradable. The message is still
// "drop", with 4 for cell index 3, but this accept leaves the inventory open where the ordinary
// one closes it.
TEST_F(ItemActionsTest, AnUntradableItemOpensTheDestroyPanelWhichSendsDropToo) {
    tapCell(knife());
    game::click(inv().InventoryDropButton);
    frames(1);
    EXPECT_TRUE(isShown(inv().destroyItemPanel));
    EXPECT_FALSE(isShown(inv().InventoryDropConfirmWindow));
    tap(inv().destroyItemAccept);
    EXPECT_EQ(sent("drop"), (std::vector<Json>{Json{{"s", 4}}}));
    EXPECT_TRUE(isShown(inv().InventoryPanel));
    frames(1);
    EXPECT_FALSE(isShown(inv().destroyItemPanel));
}

// Cancel has to drop both the pending number and the selection, or the next accept could send an
// item the player kept.
TEST_F(ItemActionsTest, CancelAbandonsThePendingDrop) {
    inv().setNearSale(true);
    tapCell(medkit());
    game::click(inv().InventoryDropButton);
    frames(1);
    // Tapping a cell near a trader has already sent a "gcp". Clearing it here means the one found
    // below can come only from the cancel, which withdraws the offer.
    socket().clearEmits();
    tap(inv().InventoryDropConfirmCancelButton);
    EXPECT_TRUE(sent("drop").empty());
    EXPECT_EQ(inv().dropItemSlotID, -1);
    EXPECT_FALSE(inv().selectedSlot);
    EXPECT_FALSE(sent("gcp").empty());
    frames(1);
    EXPECT_FALSE(isShown(inv().InventoryDropConfirmWindow));
    // Drop with nothing selected only clears a pending destroy.
    inv().destroyItemSlotID = 4;
    game::click(inv().InventoryDropButton);
    EXPECT_EQ(inv().destroyItemSlotID, -1);
    EXPECT_EQ(inv().dropItemSlotID, -1);
}

// A pending drop is a slot number, and a number alone can't tell that the cell's content has
// changed. The accept therefore has to notice that slot 3 no longer holds the item the player
// chose, send nothing, reset the number and log it.
TEST_F(ItemActionsTest, ADropOfACellRedrawnWithAnotherItemIsCancelled) {
    tapCell(medkit());
    game::click(inv().InventoryDropButton);
    // The server moves another item into cell 3 before the player accepts.
    Json d = state();
    d["open"] = 0;
    d["inventory"][2] = item("bandage", 2);
    draw(d);
    tap(inv().InventoryDropConfirmAcceptButton);
    EXPECT_TRUE(sent("drop").empty());
    EXPECT_EQ(inv().dropItemSlotID, -1);
    EXPECT_TRUE(logged("the drop of slot 3 is cancelled"));
    frames(1);
    EXPECT_FALSE(isShown(inv().InventoryDropConfirmWindow));
    // The same item in the same cell after a redraw is still dropped.
    draw(state());
    Json again = state();
    again["inventory"][2] = item("medkit", 7, 1, 1);
    // The second half proves that a redraw by itself is no reason to cancel: the item is equal
    // before and after.
    draw(again);
    tapCell(medkit());
    game::click(inv().InventoryDropButton);
    draw(again);
    tap(inv().InventoryDropConfirmAcceptButton);
    // Nothing clears the messages during this test, so the single "drop" also confirms that the
    // cancelled one never went out.
    EXPECT_EQ(sent("drop"), (std::vector<Json>{Json{{"s", 3}}}));
}

// Here the item stays the same and the cell does not. Slot 2 holds an equal knife in both
// drawings, but going from 6 cells to 11 makes the cells anew, and the destroy is tied to the cell
// that was tapped.
TEST_F(ItemActionsTest, ADestroyOfACellThatIsGoneIsCancelled) {
    start(true);  // classic: the backpack's cells are made again when their count changes
    Json d = classicState(6);
    d["inventory"][1] = item("knife", 1, 0, 1, 80, 1);
    draw(d);
    tapCell(inv().classicInventory.list[1]);
    game::click(inv().InventoryDropButton);
    // Without a pending destroy the later check for no "drop" would pass for the wrong reason.
    ASSERT_EQ(inv().destroyItemSlotID, 2);
    Json more = classicState(11);
    more["open"] = 0;
    more["inventory"][1] = item("knife", 1, 0, 1, 80, 1);
    draw(more);
    frames(1);
    tap(inv().destroyItemAccept);
    EXPECT_TRUE(sent("drop").empty());
    EXPECT_TRUE(logged("the destroy of slot 2 is cancelled: its cell is gone"));
}

TEST_F(ItemActionsTest, SplitOpensAtHalfTheAmountAndSendsTheSliderValue) {
    tapCell(medkit());
    tap(inv().InventorySplitButton);
    auto& w = inv();
    ASSERT_TRUE(isShown(w.splitItemPanel));
    ui::Slider* slider = w.splitItemSlider->get<ui::Slider>();
    EXPECT_FLOAT_EQ(slider->minValue(), 1);
    EXPECT_FLOAT_EQ(slider->maxValue(), 7);
    // Half of 7 is 3.5, and the start value is rounded down to 3.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_EQ(game::textOf(w.splitItemText), "Choose the amount: 3");
    EXPECT_EQ(game::textOf(w.splitItemMax), "7");
    EXPECT_EQ(game::textOf(w.splitItemAcceptTitle), "Split");
    EXPECT_EQ(game::textOf(w.splitItemCancelTitle), "Cancel");
    // The selection is gone as soon as the split window opens, so the window has to remember its
    // slot by itself; the "s" 3 sent on accept comes from there.
    EXPECT_FALSE(w.selectedSlot);
    EXPECT_TRUE(buttonsOff());
    const int sounds = ctl()->clickSoundCount();
    slider->setValue(5);
    EXPECT_EQ(game::textOf(w.splitItemText), "Choose the amount: 5");
    EXPECT_EQ(ctl()->clickSoundCount(), sounds);  // a slider change is silent
    tap(w.splitItemAccept);
    // "a" is the slider's value at the accept, 5, and not the 3 it opened with.
    EXPECT_EQ(sent("split"), (std::vector<Json>{Json{{"s", 3}, {"a", 5}}}));
    EXPECT_FALSE(isShown(w.splitItemPanel));
    EXPECT_EQ(w.splitItemWindow, -1);
}

// The medkit is marked splittable, but an amount of 1 leaves nothing to divide. The press is heard
// and the selection stays, whereas opening the split window would have cleared it.
TEST_F(ItemActionsTest, SplitOfASingleItemDoesNothingButTheSound) {
    Json d = state();
    d["inventory"][0] = item("medkit", 1, 1, 1);
    draw(d);
    tapCell(inv().inventoryCells[0]);
    const int sounds = ctl()->clickSoundCount();
    game::click(inv().InventorySplitButton);
    EXPECT_FALSE(isShown(inv().splitItemPanel));
    EXPECT_EQ(inv().selectedSlot, inv().inventoryCells[0]);
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
}

TEST_F(ItemActionsTest, SplitTextsFollowTheStartLanguage) {
    settings.setString("lang", "RU");
    // SetUp has already started the game once, so a second start is needed for the new language to
    // reach the texts.
    start();
    Json d = state();
    d["inventory"][0] = item("medkit", 9, 1, 1);
    draw(d);
    tapCell(inv().inventoryCells[0]);
    tap(inv().InventorySplitButton);
    // 9 halves to 4.5, which gives 4.
    EXPECT_EQ(game::textOf(inv().splitItemText), "Выберите количество: 4");
    EXPECT_EQ(game::textOf(inv().splitItemAcceptTitle), "Разделить");
    EXPECT_EQ(game::textOf(inv().splitItemCancelTitle), "Отменить");
}

// The knife is asked about by its slot number, through a different message from the "ItemDesc"
// that goes by name.
TEST_F(ItemActionsTest, InfoAsksTheSlotsDescription) {
    tapCell(knife());
    tap(inv().InventoryInfoButton);
    EXPECT_EQ(sent("slotDescription"), (std::vector<Json>{Json{{"s", 4}}}));
}

TEST_F(ItemActionsTest, ActionButtonsFollowTheSelectedItem) {
    auto& w = inv();
    tapCell(knife());  // usable, not splittable
    EXPECT_TRUE(game::isInteractable(w.InventoryUseButton));
    EXPECT_FALSE(game::isInteractable(w.InventorySplitButton));
    EXPECT_TRUE(game::isInteractable(w.InventoryDropButton));
    // The button that is off also dims its caption, to an alpha of 50 out of 255, while the usable
    // one keeps the full colour. Both comparisons are exact.
    EXPECT_EQ(game::colorOf(w.inventorySplitButtonText).a, 50.0f / 255.0f);
    EXPECT_EQ(game::colorOf(w.inventoryUseButtonText), Color::rgba8(208, 217, 193, 255));
}

TEST_F(ItemActionsTest, HideInventoryClearsInOrderAndIsRefusedMidDrag) {
    auto& w = inv();
    w.setNearSale(true);
    tapCell(medkit());
    // Both pending numbers are set by hand, because one press of the drop button fills only the
    // one that fits the item.
    w.dropItemSlotID = 3;
    w.destroyItemSlotID = 4;
    // The price request made by the tap is removed, so the "gcp" list below holds just what the
    // closing sends.
    socket().clearEmits();
    tap(w.CloseInventoryButton);
    EXPECT_FALSE(isShown(w.InventoryPanel));
    EXPECT_EQ(w.ItemOpenOption, -1);
    EXPECT_FALSE(w.selectedSlot);
    EXPECT_EQ(w.dropItemSlotID, -1);
    EXPECT_EQ(w.destroyItemSlotID, -1);
    EXPECT_TRUE(buttonsOff());
    // The selection's clearing and the window's own each withdraw the sell offer.
    EXPECT_EQ(sent("gcp"), (std::vector<Json>{{{"s", -1}}, {{"s", -1}}}));

    draw(state());
    ASSERT_TRUE(isShown(w.InventoryPanel));
    Json d = state();
    d["inventory"][2] = item("medkit", 7, 1, 1);
    // The medkit is drawn again so that the cell has something to drag.
    draw(d);
    const Vec2 from = centre(medkit()->OpenOptionsButton);
    pressAt(from);
    moveTo(from + Vec2{60, 40});
    moveTo(from + Vec2{90, 60});
    ASSERT_TRUE(w.dragInProgress());
    // Closing during a drag is ignored and leaves the panel up. After the release the very same
    // call closes it.
    w.HideInventory();
    EXPECT_TRUE(isShown(w.InventoryPanel));
    releaseAt(from + Vec2{90, 60});
    w.HideInventory();
    EXPECT_FALSE(isShown(w.InventoryPanel));
}

// This way of hiding differs from HideInventory: the selected cell and the pending drop number
// survive it, and the purchase goes out as a task. Routing these buttons through HideInventory
// would lose both.
TEST_F(ItemActionsTest, TheBuyButtonsHideTheWindowKeepingTheSelection) {
    auto& w = inv();
    tapCell(medkit());
    w.dropItemSlotID = 3;
    game::click(module<items::ContainerPanels>().classicExtendBedBuy);
    EXPECT_FALSE(isShown(w.InventoryPanel));
    EXPECT_EQ(w.selectedSlot, medkit());
    EXPECT_EQ(w.dropItemSlotID, 3);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"buyExtendBed"}));
}

}  // namespace
}  // namespace rot::test
