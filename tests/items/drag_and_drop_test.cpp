// Drags between inventory cells by synthetic pointers through the real UI routing: what "stack"
// the server receives, and that the dragged cell always comes back to its place.
#include <gtest/gtest.h>

#include "game/widgets.h"
#include "platform/ui/canvas.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using items::Draggable;

class DragTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        start();
        Json d = state();
        d["inventory"][0] = item("medkit", 3);
        d["inventory"][1] = item("bandage", 2);
        d["charSlots"]["hands"] = item("ak47", 1, 0, 1, 90);
        d["atrade1"] = item("glock");
        draw(d);
        socket().clearEmits();
    }
    const Handle<items::ItemSlotWidget>& cell(int k) { return inv().inventoryCells[k]; }
};

TEST_F(DragTest, DropOnAnotherCellSendsOneStackAndTheCellReturns) {
    GameObject& dragged = cell(0)->gameObject();
    GameObject* list = inv().InventoryList.get();
    const RectTransform before = dragged.rect();
    drag(button(cell(0)), button(cell(1)));
    EXPECT_EQ(sent("stack"), (std::vector<Json>{Json{{"s1", 2}, {"s2", 1}}}));
    EXPECT_EQ(dragged.parent(), list);
    EXPECT_EQ(dragged.siblingIndex(), 0);
    EXPECT_EQ(list->childCount(), static_cast<size_t>(items::kBackpackCells));  // no placeholder
    EXPECT_EQ(dragged.rect().anchoredPosition, before.anchoredPosition);
    EXPECT_TRUE(dragged.get<items::DropZone>()->enabled());
    EXPECT_TRUE(dragged.get<ui::CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(inv().dragInProgress());
    // The cells stay as they were: only the server's next state moves items.
    EXPECT_EQ(cell(0)->getType(), "medkit");
    EXPECT_EQ(cell(1)->getType(), "bandage");
}

TEST_F(DragTest, WhileDraggedTheCellIsOnTheLayerAndAPlaceholderHoldsItsPlace) {
    GameObject& dragged = cell(1)->gameObject();
    GameObject* list = inv().InventoryList.get();
    const Vec2 from = centre(button(cell(1)));
    const Vec2 neighbour = centre(button(cell(2)));
    pressAt(from);
    moveTo(from + Vec2{0, 15});
    EXPECT_EQ(dragged.parent(), inv().DraggableSlot.get());
    GameObject* held = list->child(1);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->name(), "placeHolder");
    EXPECT_FALSE(dragged.get<items::DropZone>()->enabled());
    EXPECT_FALSE(dragged.get<ui::CanvasGroup>()->blocksRaycasts);
    // The cell follows the pointer; the other cells stay where they are.
    moveTo(neighbour);
    moveTo(neighbour + Vec2{0, 2});
    EXPECT_NEAR(centre(dragged.handle()).x, neighbour.x, 1.0f);
    EXPECT_NEAR(centre(button(cell(2))).x, neighbour.x, 0.5f);
    // Over another cell the placeholder follows the target; off it, back to the list.
    EXPECT_EQ(held->parent(), &cell(2)->gameObject());
    moveTo(centre(inv().gemsInInventoryText));
    moveTo(centre(inv().gemsInInventoryText) + Vec2{0, 2});
    EXPECT_EQ(held->parent(), list);
    releaseAt(centre(inv().gemsInInventoryText));
    EXPECT_EQ(list->child(1), &dragged);
    EXPECT_EQ(list->childCount(), static_cast<size_t>(items::kBackpackCells));
    EXPECT_TRUE(sent("stack").empty());
}

TEST_F(DragTest, ReleasesThatSendNothing) {
    struct Case {
        const char* name;
        ObjectHandle from, to;
    };
    auto& w = inv();
    const Case cases[] = {
        {"over nothing", button(cell(0)), w.gemsInInventoryText},
        {"back on its own place", button(cell(0)), button(cell(0))},
        {"on the partner's offer", button(cell(0)), button(w.otherTradeCells[0])},
        {"from the partner's offer", button(w.otherTradeCells[0]), button(cell(1))},
        {"from an empty equipment cell", button(w.clothesCells[0]), button(cell(1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.from, c.to);
        EXPECT_TRUE(sent("stack").empty());
        EXPECT_FALSE(w.dragInProgress());
    }
    EXPECT_EQ(cell(0)->gameObject().parent(), w.InventoryList.get());
    EXPECT_EQ(cell(0)->gameObject().siblingIndex(), 0);
}

TEST_F(DragTest, TheHeldWeaponDragsOntoTheBackpack) {
    drag(button(inv().handsCells[0]), button(cell(5)));
    EXPECT_EQ(sent("stack"), (std::vector<Json>{Json{{"s1", 6}, {"s2", 100}}}));
}

TEST_F(DragTest, WithoutTheControllerTagADropSendsNothing) {
    ctl()->gameObject().setTag("");
    drag(button(cell(0)), button(cell(1)));
    EXPECT_TRUE(sent("stack").empty());
    EXPECT_EQ(cell(0)->gameObject().parent(), inv().InventoryList.get());
}

TEST_F(DragTest, EachReleaseSendsOnce) {
    drag(button(cell(0)), button(cell(1)));
    drag(button(cell(1)), button(cell(0)));
    EXPECT_EQ(sent("stack"),
              (std::vector<Json>{Json{{"s1", 2}, {"s2", 1}}, Json{{"s1", 1}, {"s2", 2}}}));
}

TEST_F(DragTest, AStackClearsTheSellOffer) {
    inv().setNearSale(true);
    drag(button(cell(0)), button(cell(1)));
    EXPECT_EQ(sent("gcp"), (std::vector<Json>{Json{{"s", -1}}}));
}

TEST_F(DragTest, ARedrawMidDragRefillsTheDraggedCellInItsList) {
    // An event without "fire" is drawn during a drag, into the cells by list, not by index.
    const Vec2 from = centre(button(cell(0)));
    pressAt(from);
    moveTo(from + Vec2{50, 0});
    moveTo(from + Vec2{100, 0});
    Json d = state();
    d["inventory"][0] = item("medkit", 9);
    d["inventory"][1] = item("rope", 1);
    draw(d);
    EXPECT_EQ(cell(0)->getAmount(), 9);
    EXPECT_EQ(cell(1)->getType(), "rope");
    EXPECT_EQ(inv().InventoryList->child(0)->name(), "placeHolder");
    releaseAt(from + Vec2{100, 0});
    EXPECT_EQ(inv().InventoryList->child(0), &cell(0)->gameObject());
}

TEST_F(DragTest, ACellRedrawnEmptyMidDragGoesBackAtOnce) {
    // The hands' drag source is on only while they hold something: a redraw that empties them
    // switches it off mid-drag, and the cell must not be left on the drag layer.
    const Vec2 from = centre(button(inv().handsCells[0]));
    pressAt(from);
    moveTo(from + Vec2{50, 0});
    moveTo(from + Vec2{100, 0});
    ASSERT_TRUE(inv().dragInProgress());
    draw(state());
    EXPECT_FALSE(inv().dragInProgress());
    EXPECT_EQ(inv().handsCells[0]->gameObject().parent(), inv().InventoryHandsList.get());
    releaseAt(centre(button(cell(3))));
    EXPECT_TRUE(sent("stack").empty());
}

}  // namespace
}  // namespace rot::test
