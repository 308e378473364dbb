/*
 * Checks where layout groups, size fitters, canvas scaling and scroll lists put their objects.
 * Tests build a small tree, run a frame so that layout takes place, then compare canvas
 * rectangles; after a setting changes, another frame is needed before reading again. Canvas
 * coordinates start at the bottom left with y going up, on a 1920 by 1080 canvas, so rows stacked
 * from the top are written as 1080 minus something. Hit tests use screen points, whose y runs down
 * from the top.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace rot::ui::testing {
namespace {

class Layout : public UiTest {
  protected:
    // The size is what the child asks for. A group may override it, and a child that ignores
    // layout keeps it, centred in its parent.
    GameObject& row(GameObject& parent, const std::string& name, Vec2 size) {
        return panel(parent, name, at(Anchor::Center, {0, 0}, size), {1, 1, 1, 1});
    }
    void expectRect(const GameObject& o, Rect want) {
        SCOPED_TRACE(o.name());
        const Rect r = ui->canvasRectOf(o);
        EXPECT_NEAR(r.x, want.x, 1e-3f);
        EXPECT_NEAR(r.y, want.y, 1e-3f);
        EXPECT_NEAR(r.w, want.w, 1e-3f);
        EXPECT_NEAR(r.h, want.h, 1e-3f);
    }
};

TEST_F(Layout, VerticalGroupStacksFromTheTopAndSkipsIgnoredAndInactiveChildren) {
    GameObject& list = panel(*root, "List", at(Anchor::TopLeft, {0, 0}, {400, 1000}));
    auto& g = list.add<VerticalLayoutGroup>();
    // Left, right, top, bottom: the rows start at x 10, are 400 - 20 = 380 wide, and the first one
    // begins 20 below the top.
    g.padding = {10, 10, 20, 0};
    g.spacing = 5;
    GameObject& a = row(list, "A", {123, 50});
    GameObject& off = row(list, "Off", {400, 500});
    // Counted, this child would push B down by another 505 units.
    off.setActive(false);
    GameObject& free = row(list, "Free", {30, 30});
    free.add<LayoutElement>().ignoreLayout = true;
    GameObject& b = row(list, "B", {400, 10});
    // The element's preferred height of 80 wins over the object's own height of 10.
    b.add<LayoutElement>().preferredHeight = 80;
    frame();
    // The list spans y 80..1080; rows fill the inner width.
    expectRect(a, {10, 1080 - 20 - 50, 380, 50});
    // B's top is 20 + 50 + 5 = 75 below the list's top, with no gap kept for the two children
    // skipped between them.
    expectRect(b, {10, 1080 - 75 - 80, 380, 80});
    expectRect(free, {200 - 15, 580 - 15, 30, 30});  // left where it was placed
    EXPECT_EQ(g.preferredSize(list, {400, 1000}, nullptr).y, 20 + 50 + 5 + 80);

    // Flexible rows share what is left.
    b.get<LayoutElement>()->flexibleHeight = 1;
    frame();
    // The preferred heights and gaps use 155 of 1000. B, the one flexible row, adds the other 845
    // to its 80 and so ends at the list's bottom edge, while A keeps its 50.
    expectRect(b, {10, 80, 380, 1000 - 75});
}

TEST_F(Layout, HorizontalGroupPlacesByAlignment) {
    GameObject& bar = panel(*root, "Bar", at(Anchor::BottomLeft, {0, 0}, {1000, 100}));
    auto& g = bar.add<HorizontalLayoutGroup>();
    g.padding = {10, 0, 5, 5};
    g.spacing = 10;
    GameObject& a = row(bar, "A", {100, 40});
    GameObject& b = row(bar, "B", {200, 40});
    frame();
    // The height is 100 - 5 - 5 = 90 and not the 40 asked for, since children are stretched across
    // the bar until the force-expand setting is turned off below.
    expectRect(a, {10, 5, 100, 90});
    expectRect(b, {120, 5, 200, 90});

    g.childAlignment = Align::Center;
    // Without stretching the children keep their height of 40. The inner height runs from 5 to 95,
    // so centring puts them at 50 - 20 = 30. Across, half of the spare 680 plus the padding of 10
    // gives 350.
    g.childForceExpandHeight = false;
    frame();
    // 310 units of children centred in 990: 340 to spare on the left.
    expectRect(a, {350, 30, 100, 40});
    expectRect(b, {460, 30, 200, 40});
}

TEST_F(Layout, GridFillsRowsByWidthOrByAFixedColumnCount) {
    GameObject& grid = panel(*root, "Grid", at(Anchor::TopLeft, {0, 0}, {1000, 600}));
    auto& g = grid.add<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    std::vector<GameObject*> cells;
    // The cells ask for 1 by 1, so a size of 100 by 50 can only come from the grid's cellSize.
    for (int i = 0; i < 12; ++i) cells.push_back(&row(grid, "Cell" + std::to_string(i), {1, 1}));
    GameObject& badge = row(grid, "Badge", {20, 20});
    badge.add<LayoutElement>().ignoreLayout = true;
    frame();
    // The spacing is added to the width because the last column needs no gap after it. The
    // division gives 9.18, rounded down; nine columns take 980 units and a tenth would need 1090.
    EXPECT_EQ(g.columnsFor(12, 1000), 9);  // (1000 + 10) / 110
    expectRect(*cells[0], {0, 1080 - 50, 100, 50});
    expectRect(*cells[8], {880, 1080 - 50, 100, 50});
    // The tenth cell wraps to the second row, one cell and one gap (60) lower.
    expectRect(*cells[9], {0, 1080 - 60 - 50, 100, 50});
    // Left at the grid's centre, (500, 780), less half its size. It takes no cell.
    expectRect(badge, {490, 770, 20, 20});

    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 4;
    g.childAlignment = Align::TopRight;
    // Four columns are 4 * 100 + 3 * 10 = 430 wide, so right alignment starts the block at 570.
    // Cell 5 is the second cell of the second row.
    frame();
    // The 430-wide block sits against the right edge.
    expectRect(*cells[5], {570 + 110, 1080 - 60 - 50, 100, 50});
    EXPECT_EQ(g.preferredSize(grid, {1000, 600}, nullptr).y, 3 * 50 + 2 * 10);

    // A count of zero must not reach a division by the number of columns.
    g.constraintCount = 0;  // bad counts read as one column
    frame();
    // In a single column the third cell is two steps of 60 down and, still aligned right, starts
    // at 1000 - 100 = 900.
    expectRect(*cells[2], {900, 1080 - 120 - 50, 100, 50});
}

// Text height depends on the width at which it wraps, and the column's height on its lines. So
// widths have to be settled from the parent down before heights are summed upwards, within one
// frame.
TEST_F(Layout, FittedLabelsInAColumnWrapAtTheWidthTheyGet) {
    GameObject& col = panel(*root, "Chat", at(Anchor::TopLeft, {0, 0}, {80, 10}));
    auto& g = col.add<VerticalLayoutGroup>();
    // Takes 20 from the column's 80 and leaves the labels 60.
    g.padding = {10, 10, 0, 0};
    col.add<ContentSizeFitter>();
    std::vector<GameObject*> lines;
    for (const char* t : {"aaaa bbbb cccc", "dd"}) {
        Label& l = label(col, "Line", t, 20, Align::TopLeft, at(Anchor::Center, {0, 0}, {0, 0}));
        l.gameObject().add<ContentSizeFitter>();
        lines.push_back(&l.gameObject());
    }
    frame();
    // 60 units of width hold one six-glyph word a line: three lines of 20, then one.
    EXPECT_NEAR(ui->canvasRectOf(*lines[0]).h, 60, 1e-3f);
    // The short text fits on one line. With the 60 above, the fitter grows the column from 10 to
    // 80 while its top stays at 1080.
    EXPECT_NEAR(ui->canvasRectOf(*lines[1]).h, 20, 1e-3f);
    EXPECT_NEAR(ui->canvasRectOf(col).h, 80, 1e-3f);
    EXPECT_NEAR(ui->canvasRectOf(*lines[1]).y, 1080 - 80, 1e-3f);
}

// The scale is the geometric mean of the two ratios to 1920 by 1080. At 2400 by 1080 that is
// sqrt(1.25 * 1) = 1.118, and at half the width sqrt(0.5) = 0.707.
TEST_F(Layout, CanvasScalesBetweenWidthAndHeightOnTheLogScale) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 1}, {1280, 720, 2.0f / 3}, {2400, 1080, 1.118034f}, {960, 1080, 0.7071068f}};
    Button& b = button(
        *root, "Menu", "Menu", [] {}, at(Anchor::TopRight, {0, 0}, {100, 100}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        input->injectWindowSize(c.w, c.h);
        frame();
        EXPECT_NEAR(ui->canvasScale(*root), c.scale, 1e-5f);
        // The top-right button stays in the top-right corner, its size scaled.
        EXPECT_EQ(ui->hitTest({c.w - 100 * c.scale + 2, 2}), &b.gameObject());
        // The two probes lie 2 pixels on either side of the button's left edge, near the top of
        // the screen. At 1280 by 720 the edge is at 1280 - 66.7 = 1213.3, so x 1215.3 hits and
        // 1211.3 misses.
        EXPECT_EQ(ui->hitTest({c.w - 100 * c.scale - 2, 2}), nullptr);
        const Vec2 back = ui->canvasToScreen(*root, ui->screenToCanvas(*root, {10, 20}));
        EXPECT_NEAR(back.x, 10, 1e-3f);
        EXPECT_NEAR(back.y, 20, 1e-3f);
    }
    // A rect read in another rect's space (origin at that rect's pivot).
    GameObject& box = panel(*root, "Box", at(Anchor::BottomLeft, {100, 100}, {200, 200}));
    // Back to scale 1, so that the numbers below are plain canvas units.
    input->injectWindowSize(1920, 1080);
    frame();
    // At scale 1 the button's lower left corner is at (1820, 980), and the box's pivot at (100,
    // 100) is taken off.
    const Rect inBox = ui->rectInSpaceOf(b.gameObject(), box);
    EXPECT_NEAR(inBox.x, 1820 - 100, 1e-3f);  // the box pivot is its bottom-left corner
    EXPECT_NEAR(inBox.y, 980 - 100, 1e-3f);
}

// A list 300 high, spanning y 100 to 400, with 20 rows of 50. The content is 1000 high and can
// move by 700, the figure the scroll positions below are divided by. The frame in the constructor
// lays it out before a test body starts.
class Scrolling : public UiTest {
  protected:
    Scrolling() : list(scrollList(*root, "Chat", at(Anchor::BottomLeft, {100, 100}, {400, 300}))) {
        for (int i = 0; i < 20; ++i)
            rows.push_back(&panel(list.content, "Row" + std::to_string(i),
                                  at(Anchor::Center, {0, 0}, {0, 50}), {1, 1, 1, 1}));
        frame();
    }
    ScrollList list;
    std::vector<GameObject*> rows;
};

TEST_F(Scrolling, ContentIsSizedToItsRowsAndStartsAtTheTop) {
    EXPECT_NEAR(ui->canvasRectOf(list.content).h, 1000, 1e-3f);
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 1, 1e-5f);
    // At the top the view holds 300 / 50 = 6 rows, numbers 0 to 5. Row 6 begins exactly at the
    // lower edge, and touching it does not count as visible.
    EXPECT_TRUE(ui->isVisible(*rows[0]));
    EXPECT_TRUE(ui->isVisible(*rows[5]));
    EXPECT_FALSE(ui->isVisible(*rows[6]));
}

TEST_F(Scrolling, ScrolledOutRowsAreClippedForPointersAndDrawing) {
    // Position 1 is the top and 0 the bottom, where rows 14 to 19 fill the view.
    list.scroll.setVerticalNormalizedPosition(0);  // the bottom end
    frame();
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 0, 1e-5f);
    EXPECT_FALSE(ui->isVisible(*rows[0]));
    EXPECT_TRUE(ui->isVisible(*rows[19]));
    EXPECT_TRUE(ui->isVisible(*rows[14]));
    // Row 0 now lies above the viewport: its own rect is there, but the mask hides it.
    const Rect r0 = ui->canvasRectOf(*rows[0]);
    ASSERT_GT(r0.y, 400);
    EXPECT_NE(ui->hitTest(screen(r0.x + 10, r0.y + 10)), rows[0]);
    // Row 14 covers y 350 to 400, so this point just inside the view's top edge falls on it.
    EXPECT_EQ(ui->hitTest(screen(200, 390)), rows[14]);

    // Adding a row keeps the view at the bottom end once it is laid out.
    GameObject& extra =
        panel(list.content, "Row20", at(Anchor::Center, {0, 0}, {0, 50}), {1, 1, 1, 1});
    frame();
    // The content is now 1050 high. Staying at the bottom lifts the older rows by 50, which takes
    // row 14 to y 400, just out of view.
    EXPECT_TRUE(ui->isVisible(extra));
    EXPECT_FALSE(ui->isVisible(*rows[14]));
}

TEST_F(Scrolling, DragAndWheelMoveTheContentWithinItsRange) {
    std::vector<Vec2> changes;
    list.scroll.onValueChanged = [&](Vec2 p) { changes.push_back(p); };
    down(1, 300, 150);
    frame();
    // Content follows the finger, so moving it up brings lower rows into view and lowers the
    // position.
    move(1, 300, 200);  // finger up by 50, then 50 more
    frame();
    move(1, 300, 250);
    frame();
    up(1, 300, 250);
    frame();
    // A drag of 100 out of 700, and the frame after the release adds no further motion.
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 1 - 100.0f / 700, 1e-4f);
    EXPECT_FALSE(changes.empty());

    // The wheel acts on what lies under the mouse, so the pointer is first brought over the list.
    // The injected y counts down from the top, hence 1080 - 200.
    input->injectPointerMove(kMousePointerId, 300, 1080 - 200);
    input->injectWheel(0, -1);  // wheel towards the user: further down
    frame();
    // One wheel step moves the content by 40 units, on top of the 100 from the drag.
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 1 - 140.0f / 700, 1e-4f);
    input->injectWheel(0, 100);  // far past the top: clamped
    frame();
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 1, 1e-5f);
    // Comparisons with NaN are false, so a clamp built on them could let it through and spoil the
    // later position arithmetic.
    list.scroll.setVerticalNormalizedPosition(std::nanf(""));  // ignored
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 1, 1e-5f);
}

}  // namespace
}  // namespace rot::ui::testing
