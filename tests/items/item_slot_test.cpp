// The item slot widget: how a record is drawn, the upgrade row, and the tap rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/widgets.h"
#include "items/icon_table.h"
#include "platform/ui/graphics.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::ItemRecord;
using items::ItemSlotWidget;
using items::kIconUnit;

// The colours of the condition bar: red up to a "p" of 30 and green from 31 on.
const Color kGreenBar = Color::rgba8(115, 135, 65, 255);
const Color kRedBar = Color::rgba8(135, 73, 65, 255);

// An empty handle gives nullptr. Most callers use the result at once, so the element has to exist
// in the cell under test.
ui::Image* imageOf(const ObjectHandle& o) {
    return o ? o->get<ui::Image>() : nullptr;
}

// The tests draw records into cells made by slot(), apart from the window's own lists, and read
// the cell's child objects back. The tap tests also go through the inventory window, which holds
// the selection shared by all cells, so a selection made with one cell is still there for the
// next.
class ItemSlotTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The panels holder that slot() builds on is available after the start, so no test may
        // make a cell earlier.
        start();
    }
    // A slot of its own on the panels holder, `x` right of the centre.
    Handle<ItemSlotWidget> slot(std::string name = "probe", float x = 0) {
        // Cells made with the default x lie on top of each other. Cells that are tapped side by
        // side need their own x, further apart than the width of 115.
        game::ItemSlot* s = game::makeItemSlot(*ctl()->objects().panels.get(), std::move(name),
                                               ui::at(ui::Anchor::Center, {x, 0}, {115, 115}));
        // The factory returns the general slot type. If it made another kind of slot, the cast
        // would give null and the handle would be empty.
        return dynamic_cast<ItemSlotWidget*>(s);
    }
    // The slot number is 4 for each record made here, which is the 4 seen later in ItemOpenOption
    // and in the "gcp" messages. Tests that need another number set it afterwards.
    static ItemRecord rec(std::string type, int a = 1) {
        ItemRecord r;
        r.type = std::move(type);
        r.a = a;
        r.slot = 4;
        return r;
    }
};

// One row of the drawing table. An empty amount means that the text stays blank, and barScale is
// compared only when a bar is expected.
struct DrawCase {
    const char* name;
    ItemRecord record;
    bool quick;
    std::string amount;
    std::optional<Color> bar;  // nullopt: no bar
    float barScale;
    std::optional<Color> tier;  // nullopt: no marker
};

// Fills the fields that the table varies. The numbers in a row are, in order, a, f, p, s, w and
// tier, so (5, 3, 0, 0, 0, 0) is an amount of 5 with F 3.
ItemRecord with(std::string type, int a, int f, int p, int s, int w, int tier) {
    ItemRecord r;
    r.type = std::move(type);
    r.a = a;
    r.f = f;
    r.p = p;
    r.s = s;
    r.w = w;
    r.tier = tier;
    r.slot = 1;
    return r;
}

// The amount is written from 2 up, and an F above 0 is added behind it or stands alone. With p at
// 0 the bar depends on s and w: s 0 with w 1 draws an empty bar, while s 1 or w 0 draws none.
// Tiers 2 to 5 have a marker; 1 and 6 do not. A quick slot keeps the amount and drops the bar and
// the tier.
TEST_F(ItemSlotTest, RecordsDrawTheirAmountBarAndTier) {
    const DrawCase cases[] = {
        {"amount 1", with("medkit", 1, 0, 0, 0, 0, 0), false, "", {}, 0, {}},
        {"amount 0", with("medkit", 0, 0, 0, 0, 0, 0), false, "", {}, 0, {}},
        {"amount -3", with("medkit", -3, 0, 0, 0, 0, 0), false, "", {}, 0, {}},
        {"amount 5", with("medkit", 5, 0, 0, 0, 0, 0), false, "5", {}, 0, {}},
        {"5 and F 3", with("medkit", 5, 3, 0, 0, 0, 0), false, "5F:3", {}, 0, {}},
        {"1 and F 2", with("medkit", 1, 2, 0, 0, 0, 0), false, "F:2", {}, 0, {}},
        {"p 30 red", with("ak47", 1, 0, 30, 0, 1, 0), false, "", kRedBar, 0.3f, {}},
        {"p 31 green", with("ak47", 1, 0, 31, 0, 1, 0), false, "", kGreenBar, 0.31f, {}},
        {"p 0, s 0, w 1: an empty red bar",
         with("ak47", 1, 0, 0, 0, 1, 0),
         false,
         "",
         kRedBar,
         0,
         {}},
        {"p 0, w 0: no bar", with("ak47", 1, 0, 0, 0, 0, 0), false, "", {}, 0, {}},
        {"p 0, s 1, w 1: no bar", with("ak47", 1, 0, 0, 1, 1, 0), false, "", {}, 0, {}},
        {"p 250 stays inside the bar",
         with("ak47", 1, 0, 250, 0, 1, 0),
         false,
         "",
         kGreenBar,
         1,
         {}},
        {"tier 1", with("medkit", 1, 0, 0, 0, 0, 1), false, "", {}, 0, {}},
        {"tier 2", with("medkit", 1, 0, 0, 0, 0, 2), false, "", {}, 0, Color::rgba8(24, 181, 0)},
        {"tier 3", with("medkit", 1, 0, 0, 0, 0, 3), false, "", {}, 0, Color::rgba8(0, 133, 255)},
        {"tier 4", with("medkit", 1, 0, 0, 0, 0, 4), false, "", {}, 0, Color::rgba8(240, 0, 255)},
        {"tier 5", with("medkit", 1, 0, 0, 0, 0, 5), false, "", {}, 0, Color::rgba8(255, 89, 0)},
        {"tier 6", with("medkit", 1, 0, 0, 0, 0, 6), false, "", {}, 0, {}},
        {"quick slot: no tier, no bar", with("ak47", 3, 0, 50, 0, 1, 3), true, "3", {}, 0, {}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = slot();
        // The cell has to be marked before it is drawn, because the drawing decides whether the
        // bar and the tier appear.
        if (c.quick) cell->setQuickSlot();
        cell->setData(*ctl(), c.record);
        EXPECT_EQ(game::textOf(cell->amountText), c.amount);
        EXPECT_EQ(game::isShown(cell->prochnostBar), c.bar.has_value());
        if (c.bar) {
            EXPECT_EQ(imageOf(cell->prochnostBlue)->color, *c.bar);
            // The height is p as a share of 100, so 30 gives 0.3, and 250 is held at 1 to keep the
            // bar inside its frame.
            EXPECT_FLOAT_EQ(cell->prochnostBlue->transform().localScale.y, c.barScale);
        }
        ui::Image* tier = imageOf(cell->tierIcon);
        // The marker is switched by its image, not by hiding its object, so the object is there to
        // be read in both cases.
        EXPECT_EQ(tier->enabled(), c.tier.has_value());
        if (c.tier) {
            EXPECT_EQ(tier->color, *c.tier);
        }
    }
}

// Size and offset are in the units of the icon table; the test multiplies them by kIconUnit before
// it compares them with the drawn rectangle.
struct PictureCase {
    const char* type;
    const char* sprite;  // nullptr: no picture
    Vec2 size;
    float rotation;
    Vec2 offset;
};

// The type and the sprite need not share a name: "turret2" uses the turret picture at a smaller
// size, and "rock" draws "stone". A type without a picture, known or not, turns the image off and
// does not fail.
TEST_F(ItemSlotTest, TypesDrawTheirPictureOfTheTable) {
    const PictureCase cases[] = {
        {"medkit", "medkit", {12, 12}, 0, {}},
        {"turret", "turret", {32, 25}, 0, {}},
        {"turret2", "turret", {21, 16}, 0, {}},
        {"emptyFp", "emptyFp", {16, 16}, 0, {}},
        {"emptyHand", "emptyHand", {16, 16}, 0, {}},
        {"emptyBag", "emptyBag", {19.2f, 19.2f}, 0, {}},
        {"m4a1", "m4a1", {23.8f, 7.7f}, 40, {5, 0}},
        {"awp", "awp", {22.75f, 5}, 40, {5, 5}},
        {"wwall", "woodwall", {16, 16}, 0, {}},
        {"rock", "stone", {16, 16}, 0, {}},
        {"em1", "smile1", {16, 16}, 0, {}},
        {"em22", "smile22", {16, 16}, 0, {}},
        {"em28", "smile28", {16, 16}, 0, {}},
        {"em19", nullptr, {}, 0, {}},
        {"em20", nullptr, {}, 0, {}},
        {"em21", nullptr, {}, 0, {}},
        {"up25", nullptr, {}, 0, {}},
        {"empty", nullptr, {}, 0, {}},
        {"no such item", nullptr, {}, 0, {}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.type);
        auto cell = slot();
        // An amount of 4 makes the text visible, so the drawing can be seen to go on when there is
        // no picture.
        cell->setData(*ctl(), rec(c.type, 4));
        ui::Image* icon = imageOf(cell->icon);
        EXPECT_EQ(icon->enabled(), c.sprite != nullptr);
        EXPECT_EQ(game::textOf(cell->amountText), "4");  // drawn with or without a picture
        // The size, turn and offset of an image that is off are not checked.
        if (!c.sprite) continue;
        EXPECT_EQ(icon->sprite, c.sprite);
        EXPECT_EQ(cell->iconSize, c.size);
        EXPECT_EQ(cell->icon->rect().sizeDelta, c.size * kIconUnit);
        EXPECT_FLOAT_EQ(cell->icon->transform().localEuler.z, c.rotation);
        EXPECT_EQ(cell->icon->rect().anchoredPosition, c.offset * kIconUnit);
    }
    // The total is fixed, so adding or removing an icon means changing this number too.
    EXPECT_EQ(items::iconTable().size(), 219u);
}

// One cell is drawn again and again during play. The first gun is turned by 40 and shifted
// sideways, so the second drawing has to reset both, or the next item would stand askew.
TEST_F(ItemSlotTest, ATurnedGunLeavesNoTurnToTheNextItem) {
    auto cell = slot();
    cell->setData(*ctl(), rec("m4a1"));
    cell->setData(*ctl(), rec("glock"));
    EXPECT_FLOAT_EQ(cell->icon->transform().localEuler.z, 0);
    EXPECT_EQ(cell->icon->rect().anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(cell->iconSize, Vec2(11, 7));
}

// A blueprint is two pictures: the sheet on the icon itself and the thing it makes on a child.
// "bpBoots5" gives "blueprint" with "boots5" on top.
TEST_F(ItemSlotTest, OverlaysAreChildrenOfThePictureAndGoWithTheNextDrawing) {
    auto cell = slot();
    cell->setData(*ctl(), rec("bpBoots5"));
    EXPECT_EQ(imageOf(cell->icon)->sprite, "blueprint");
    // This plain pointer is good until the next setData, which removes the overlay, so it is not
    // used after that.
    GameObject* overlay = cell->blueprintItem.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), cell->icon.get());
    EXPECT_EQ(overlay->get<ui::Image>()->sprite, "boots5");
    EXPECT_EQ(overlay->rect().sizeDelta, Vec2(12, 12) * kIconUnit);
    cell->setData(*ctl(), rec("cage2"));
    EXPECT_EQ(cell->icon->childCount(), 1u);  // the old overlay is gone, a new one made
    EXPECT_EQ(cell->blueprintItem->get<ui::Image>()->sprite, "cage");
    cell->setData(*ctl(), rec("medkit"));
    // An item without an overlay also has to empty the handle, not just hide the old child.
    EXPECT_FALSE(cell->blueprintItem);
    EXPECT_EQ(cell->icon->childCount(), 0u);
}

// The pictures and backgrounds of the upgrade row, in order.
struct Element {
    std::string picture;
    bool background;
    Color colour;
};
// Reads the row back from the objects. Each element carries the background image itself and holds
// the picture in its first child, so a change to that structure has to be made here as well.
std::vector<Element> row(const ItemSlotWidget& cell) {
    std::vector<Element> out;
    for (GameObject* el : cell.upIcons->children()) {
        const ui::Image* bg = el->get<ui::Image>();
        out.push_back({el->child(0)->get<ui::Image>()->sprite, bg->enabled(), bg->color});
    }
    return out;
}

TEST_F(ItemSlotTest, UpgradeRowFollowsTheEntriesAndTheUntradableMark) {
    auto cell = slot();
    // The colour a background keeps when its entry names no valid rarity.
    const Color kTemplate = Color::rgba8(60, 60, 60, 255);
    // "b" 1 without "u": the row holds only the untradable mark.
    ItemRecord r = rec("ak47");
    // The mark is an element of the same row, which is why the row shows although there are no
    // upgrades.
    r.b = 1;
    cell->setData(*ctl(), r);
    ASSERT_TRUE(game::isShown(cell->upIcons));
    auto els = row(*cell.get());
    ASSERT_EQ(els.size(), 1u);
    EXPECT_EQ(els[0].picture, "disabledTrade");
    EXPECT_FALSE(els[0].background);
    // "b" 0 without "u" hides the row.
    cell->setData(*ctl(), rec("ak47"));
    EXPECT_FALSE(game::isShown(cell->upIcons));
    // Kinds 1..24 and rarities 0..4; other kinds keep the template's picture, other rarities its
    // colour; short entries keep both; entries that are no lists are skipped.
    const Json ups = Json::parse(
        R"([[3, 1], [24, 2], [25, 3], [0, 4], [7, 0], [9, 9], "x", 5, [], [11], [12, 1.9]])");
    // Eleven entries go in and nine come out: "x" and 5 are no lists and are skipped, while the
    // empty list still gets an element. Kinds 25 and 0 are out of range and show "upUnknown".
    // Rarity 0 turns the background off, 9 leaves the template's colour, and 1.9 is cut to 1.
    cell->setData(*ctl(), rec("ak47"), &ups);
    els = row(*cell.get());
    // The loop below reads els by the index of want, so a wrong count has to stop the test here.
    ASSERT_EQ(els.size(), 9u);
    const std::vector<Element> want = {
        {"up3", true, Color::rgba8(24, 181, 0)},
        {"up24", true, Color::rgba8(255, 89, 0)},
        {"upUnknown", true, Color::rgba8(240, 0, 255)},
        {"upUnknown", true, Color::rgba8(255, 89, 0)},
        {"up7", false, kTemplate},
        {"up9", true, kTemplate},
        {"upUnknown", true, kTemplate},
        {"up11", true, kTemplate},
        {"up12", true, Color::rgba8(24, 181, 0)},
    };
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(els[i].picture, want[i].picture);
        EXPECT_EQ(els[i].background, want[i].background);
        EXPECT_EQ(els[i].colour, want[i].colour);
    }
    // A redraw replaces the row; nothing piles up.
    const Json three = Json::parse("[[1, 1], [2, 2], [3, 3]]");
    // The same list is drawn twice: had the first row been left in place, there would be six
    // elements.
    cell->setData(*ctl(), rec("ak47"), &three);
    cell->setData(*ctl(), rec("ak47"), &three);
    EXPECT_EQ(cell->upIcons->childCount(), 3u);
    // setUps after setData gives the same row as passing the list.
    auto other = slot("other");
    other->setData(*ctl(), rec("ak47"));
    // The cell is drawn without upgrades first, so all three elements come from this call.
    other->setUps(&three);
    EXPECT_EQ(row(*other.get()).size(), 3u);
}

TEST_F(ItemSlotTest, CraftCounterAndSelectionFrameLiveUnderTheCellButton) {
    auto cell = slot();
    cell->setData(*ctl(), rec("medkit"));
    cell->setCraftDetails(3, 5);
    // The second call replaces the first counter, so the text reads "4 / 5" and one unset is
    // enough to remove it.
    cell->setCraftDetails(4, 5);
    GameObject* counter = cell->craftNeedRef.get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->parent(), cell->OpenOptionsButton.get());
    EXPECT_EQ(counter->rect().anchoredPosition, Vec2(0, -48));
    EXPECT_EQ(game::textOf(counter->child(0)->handle()), "4 / 5");
    cell->unsetCraftDetails();
    EXPECT_FALSE(cell->craftNeedRef);

    cell->select();
    // Selecting twice must not leave two frames, because a single unselect has to clear the cell.
    cell->select();
    GameObject* frame = cell->selectedRef.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parent(), cell->OpenOptionsButton.get());
    EXPECT_EQ(frame->siblingIndex(), 0);  // beneath the picture
    cell->unselect();
    EXPECT_FALSE(cell->selectedRef);
    EXPECT_TRUE(cell->checkSimilarData(rec("medkit")));
    // The type matches and the amount does not, 2 against 1, which is enough to make the records
    // differ.
    EXPECT_FALSE(cell->checkSimilarData(rec("medkit", 2)));
}

// A cell marked as part of the craft list is selected like any other, and the selection also asks
// for the recipe. The request carries the record's slot number, 12, under "id".
TEST_F(ItemSlotTest, SelectingARecipeCellAsksItsDetails) {
    auto cell = slot();
    ItemRecord r = rec("medkit");
    r.slot = 12;
    cell->setData(*ctl(), r);
    cell->setCraftList();
    tapCell(cell);
    EXPECT_EQ(inv().selectedSlot, cell);
    EXPECT_EQ(sent("craftItemDetails"), (std::vector<Json>{Json{{"id", 12}}}));
}

// ---- the tap rule ----

TEST_F(ItemSlotTest, TapSelectsAndASecondTapClears) {
    items::InventoryWindow& w = inv();
    auto cell = slot();
    ItemRecord r = rec("medkit", 3);
    // With s and w both 1 the item can be split and used, so all four buttons are expected to come
    // on.
    r.s = 1;
    r.w = 1;
    cell->setData(*ctl(), r);
    const int sounds = ctl()->clickSoundCount();
    tapCell(cell);
    EXPECT_EQ(w.selectedSlot, cell);
    EXPECT_EQ(w.ItemOpenOption, 4);
    EXPECT_EQ(w.ItemOpenOptionSplit, 1);
    EXPECT_EQ(w.ItemOpenOptionWearable, 1);
    EXPECT_TRUE(cell->selectedRef);
    for (const ObjectHandle& b : {w.InventoryUseButton, w.InventorySplitButton,
                                  w.InventoryDropButton, w.InventoryInfoButton})
        EXPECT_TRUE(game::isInteractable(b));
    // The second tap on the selected cell undoes the whole selection: the number, the frame and
    // the buttons.
    tapCell(cell);
    EXPECT_FALSE(w.selectedSlot);
    EXPECT_EQ(w.ItemOpenOption, -1);
    EXPECT_FALSE(cell->selectedRef);
    for (const ObjectHandle& b : {w.InventoryUseButton, w.InventorySplitButton,
                                  w.InventoryDropButton, w.InventoryInfoButton})
        EXPECT_FALSE(game::isInteractable(b));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds);  // taps play no sound
}

// The order of the checks matters. A quick slot ignores the tap first of all. A cell that is not
// selectable, or has the number -1, then asks for a description by type, even when it is "empty".
// Only after that do the empty types refuse selection, with "emptyFp" and "emptyHand" as the
// exceptions that can be selected.
TEST_F(ItemSlotTest, TapRuleByTypeAndKindOfCell) {
    struct Case {
        const char* type;
        int slot;
        bool selectable, quick;
        bool selects;
        const char* described;  // the "ItemDesc" name sent, or nullptr
    };
    const Case cases[] = {
        {"empty", 3, true, false, false, nullptr},
        {"emptyWeapon", 100, true, false, false, nullptr},
        {"emptyBag", 101, true, false, false, nullptr},
        {"emptyPocket", 102, true, false, false, nullptr},
        {"emptyHead", 103, true, false, false, nullptr},
        {"emptyChest", 104, true, false, false, nullptr},
        {"emptyBoots", 105, true, false, false, nullptr},
        {"emptyFp", 700, true, false, true, nullptr},
        {"emptyHand", 5, true, false, true, nullptr},
        {"medkit", 102, true, true, false, nullptr},  // the quick slot is deaf
        {"medkit", -1, true, false, false, "medkit"},
        {"medkit", 106, false, false, false, "medkit"},
        {"empty", 107, false, false, false, "empty"},
        {"empty", -1, true, false, false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.slot));
        // The messages are cleared for each row, or a request from an earlier row would count for
        // this one.
        socket().clearEmits();
        auto cell = slot();
        if (c.quick) cell->setQuickSlot();
        ItemRecord r = rec(c.type);
        r.slot = c.slot;
        cell->setData(*ctl(), r);
        cell->selectableSlot = c.selectable;
        tapCell(cell);
        // Comparing the result with the expectation covers both kinds of row, those that select
        // the cell and those that must not.
        EXPECT_EQ(inv().selectedSlot == cell, c.selects);
        const auto asked = sent("ItemDesc");
        if (c.described) {
            EXPECT_EQ(asked, (std::vector<Json>{Json{{"name", c.described}}}));
        } else {
            EXPECT_TRUE(asked.empty());
        }
        // The window's selection outlives the row, so it is dropped before the next cell is
        // tapped.
        inv().selectThisSlot(nullptr);
    }
}

// A cell that was made but never given a record has nothing to select or to describe.
TEST_F(ItemSlotTest, ACellNeverDrawnIgnoresTaps) {
    auto cell = slot();
    tapCell(cell);
    EXPECT_FALSE(inv().selectedSlot);
    EXPECT_TRUE(socket().emits().empty() || sent("ItemDesc").empty());
}

TEST_F(ItemSlotTest, ACellWithTheSelectedNumberIsAnotherCell) {
    // Numbers repeat (a craft grid cell and a backpack cell): the second cell is selected, not
    // taken for a second tap on the first.
    auto a = slot("a", -200), b = slot("b", 200);
    // Both records come from rec() and so share the number 4, which makes the number useless for
    // telling the cells apart.
    a->setData(*ctl(), rec("medkit"));
    b->setData(*ctl(), rec("bandage"));
    tapCell(a);
    ASSERT_EQ(inv().selectedSlot, a);
    tapCell(b);
    EXPECT_EQ(inv().selectedSlot, b);
    // The number is the same as after the first tap; the move shows in the selected handle and in
    // the frames.
    EXPECT_EQ(inv().ItemOpenOption, 4);
    EXPECT_FALSE(a->selectedRef);
    EXPECT_TRUE(b->selectedRef);
}

// The same two taps are made before and after the trader comes near, so the only difference is
// setNearSale.
TEST_F(ItemSlotTest, SelectionAsksTheTradersPriceOnlyAtATrader) {
    auto cell = slot();
    cell->setData(*ctl(), rec("medkit"));
    tapCell(cell);
    tapCell(cell);
    EXPECT_TRUE(sent("gcp").empty());
    inv().setNearSale(true);
    tapCell(cell);
    tapCell(cell);
    // Selecting asks the price for slot 4, and clearing the selection sends -1 twice.
    EXPECT_EQ(sent("gcp"), (std::vector<Json>{Json{{"s", 4}}, Json{{"s", -1}}, Json{{"s", -1}}}));
}

}  // namespace
}  // namespace rot::test
