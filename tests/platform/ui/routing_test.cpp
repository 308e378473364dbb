/*
 * Checks which object gets a pointer's events and in what order enter, down, click, drag and drop
 * arrive. Injected input is dispatched when a frame runs, so steps that must be seen apart have a
 * frame between them. Recorder components write entries such as "s.down" to a shared log, which
 * tests compare whole where order matters or count where only presence does. The later tests
 * follow several pointers at once, up to two sticks and a button.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace rot::ui::testing {
namespace {

using Log = std::vector<std::string>;

class Routing : public UiTest {};

TEST_F(Routing, TopMostTargetTakesThePointer) {
    GameObject& back =
        panel(*root, "Back", at(Anchor::BottomLeft, {0, 0}, {1000, 1000}), {1, 1, 1, 1});
    // A covers 100 to 300 and B 200 to 400 on both axes, so the probe at (250, 250) lies on both.
    GameObject& a = panel(back, "A", at(Anchor::BottomLeft, {100, 100}, {200, 200}), {1, 0, 0, 1});
    GameObject& b = panel(back, "B", at(Anchor::BottomLeft, {200, 200}, {200, 200}), {0, 1, 0, 1});
    label(b, "Caption", "over B", 20);  // labels take no pointers by default
    GameObject& hidden =
        panel(back, "Hidden", at(Anchor::BottomLeft, {0, 0}, {1000, 1000}), {0, 0, 0, 1});
    // As the last sibling it would cover the others if an inactive object could be hit.
    hidden.setActive(false);
    frame();
    EXPECT_EQ(ui->hitTest(screen(150, 150)), &a);
    EXPECT_EQ(ui->hitTest(screen(250, 250)), &b);  // the later sibling is on top
    EXPECT_EQ(ui->hitTest(screen(600, 600)), &back);
    EXPECT_EQ(ui->hitTest(screen(1500, 600)), nullptr);

    // A canvas sorted below does not cover this one; one sorted above does.
    GameObject& under = canvas(engine, "Under", {1920, 1080}, -1);
    panel(under, "Cover", fill(), {0, 0, 0, 1});
    frame();
    EXPECT_EQ(ui->hitTest(screen(250, 250)), &b);
    GameObject& over = canvas(engine, "Over", {1920, 1080}, 5);
    GameObject& cover = panel(over, "Cover", fill(), {0, 0, 0, 1});
    frame();
    EXPECT_EQ(ui->hitTest(screen(250, 250)), &cover);

    // The event goes to the target that was hit, not to what lies under it.
    Log log;
    cover.add<Recorder>(log, "cover");
    b.add<Recorder>(log, "b");
    down(1, 250, 250);
    frame();
    // B has a recorder and lies under the same point, yet leaves no entry. The extra parentheses
    // keep the macro from splitting the list at its comma.
    EXPECT_EQ(log, (Log{"cover.enter", "cover.down"}));
}

TEST_F(Routing, CanvasGroupThatBlocksNothingLetsThePointerThrough) {
    int clicks = 0;
    Button& b = button(
        *root, "Play", "Play", [&] { ++clicks; }, at(Anchor::BottomLeft, {100, 100}, {300, 100}));
    // A later sibling that fills the canvas, so it lies over the button and only its group's flag
    // decides whether the pointer gets past.
    GameObject& overlay = panel(*root, "Overlay", fill(), {0, 0, 0, 0.5f});
    CanvasGroup& group = overlay.add<CanvasGroup>();
    group.blocksRaycasts = false;
    frame();
    EXPECT_EQ(ui->hitTest(screen(200, 150)), &b.gameObject());
    down(1, 200, 150);
    frame();
    up(1, 200, 150);
    frame();
    EXPECT_EQ(clicks, 1);

    group.blocksRaycasts = true;
    frame();
    EXPECT_EQ(ui->hitTest(screen(200, 150)), &overlay);
    down(1, 200, 150);
    frame();
    up(1, 200, 150);
    frame();
    // The count still shows the first click: the overlay took this one.
    EXPECT_EQ(clicks, 1);

    // A group that is not interactable keeps its buttons from clicking.
    overlay.setActive(false);
    // The overlay is switched off first, so the pointer can reach the button again and the
    // interactable flag alone is left to stop the click.
    b.gameObject().add<CanvasGroup>().interactable = false;
    frame();
    down(1, 200, 150);
    frame();
    up(1, 200, 150);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.isInteractableNow());
}

// The icon is hit but has no handler, so events climb to the row's recorder, while hitTest() still
// names the icon itself.
TEST_F(Routing, HandlersAreFoundOnTheNearestAncestor) {
    Log log;
    GameObject& row = panel(*root, "Row", at(Anchor::BottomLeft, {0, 0}, {600, 100}));
    row.add<Recorder>(log, "row");
    GameObject& icon = panel(row, "Icon", at(Anchor::BottomLeft, {0, 0}, {100, 100}), {1, 1, 1, 1});
    frame();
    down(kMousePointerId, 50, 50);
    frame();
    up(kMousePointerId, 50, 50);
    frame();
    // The mouse stays over the row after the button goes up, so no exit is logged.
    EXPECT_EQ(log, (Log{"row.enter", "row.down", "row.up", "row.click"}));
    EXPECT_EQ(ui->hitTest(screen(50, 50)), &icon);
}

TEST_F(Routing, ClickNeedsUpOnTheSameTargetWithoutADrag) {
    struct Case {
        const char* name;
        Vec2 release;
        bool clicks;
    };
    // A wobble of 5 units stays under the drag threshold and still clicks. Moving 40 units goes
    // over it, and coming back does not restore the click.
    const Case cases[] = {
        {"still", {150, 150}, true},
        {"small wobble", {155, 150}, true},
        {"moved past the threshold and back", {150, 150}, false},
        {"released on another target", {650, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        GameObject& holder = panel(*root, "Holder", fill());
        button(
            holder, "A", "A", [&] { ++clicks; }, at(Anchor::BottomLeft, {100, 100}, {200, 200}));
        button(
            holder, "B", "B", [] {}, at(Anchor::BottomLeft, {600, 100}, {200, 200}));
        frame();
        down(2, 150, 150);
        frame();
        // The start of the case's name switches on the detour, so renaming that case changes what
        // it tests. The point at x 190 is still inside A, which ends at 300, so the drag alone
        // must cancel the click.
        if (std::string(c.name).starts_with("moved")) {
            move(2, 190, 150);
            frame();
        }
        move(2, c.release.x, c.release.y);
        frame();
        up(2, c.release.x, c.release.y);
        frame();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // The button's callback refers to this round's counter, so it has to be gone before the
        // counter leaves scope. It also keeps old buttons from covering the next round's.
        engine.destroy(holder);
        frame();
    }
}

// A source at x 100 to 300 and a target at x 600 to 800, both writing to one log as "s" and "t",
// so their relative order can be read from it.
class DragDrop : public UiTest {
  protected:
    DragDrop() {
        source =
            &panel(*root, "Source", at(Anchor::BottomLeft, {100, 100}, {200, 200}), {1, 0, 0, 1});
        target =
            &panel(*root, "Target", at(Anchor::BottomLeft, {600, 100}, {200, 200}), {0, 0, 1, 1});
        source->add<Recorder>(log, "s");
        dropper = &target->add<Recorder>(log, "t");
        frame();
    }
    // Presses on the source and drags onto the target.
    void dragOntoTarget() {
        down(1, 200, 200);
        frame();
        // The first step passes the drag threshold while still over the source, so the drag begins
        // there. The second then crosses to the target and logs the exit, the enter and another
        // drag.
        move(1, 250, 200);
        frame();
        move(1, 700, 200);
        frame();
    }
    Log log;
    GameObject* source = nullptr;
    GameObject* target = nullptr;
    Recorder* dropper = nullptr;
};

TEST_F(DragDrop, DropReachesTheTargetBeforeEndDragReachesTheSource) {
    dragOntoTarget();
    EXPECT_TRUE(ui->isDragging(1));
    up(1, 700, 200);
    frame();
    // Drag events keep going to the source even over the target. The drop comes before the end of
    // the drag, so its handler still sees the drag in progress. The exit is last because a lifted
    // finger is no longer over anything.
    const Log want = {"s.enter", "s.down", "s.begindrag", "s.drag",    "s.exit", "t.enter",
                      "s.drag",  "s.up",   "t.drop",      "s.enddrag", "t.exit"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(ui->isDragging(1));
}

TEST_F(DragDrop, DropCarriesTheDraggedObject) {
    ObjectHandle carried;
    // Kept as a handle, the same form in which the event carries the dragged object.
    dropper->onDropped = [&](const PointerEvent& e) { carried = e.dragged; };
    dragOntoTarget();
    up(1, 700, 200);
    frame();
    EXPECT_EQ(carried.get(), source);
}

TEST_F(DragDrop, DestroyingTheSourceInTheDropEndsTheDragSafely) {
    dropper->onDropped = [&](const PointerEvent& e) {
        // The handle is resolved and tested first, as the object behind it may already be gone.
        if (GameObject* o = e.dragged.get()) engine.destroy(*o);
    };
    dragOntoTarget();
    up(1, 700, 200);
    frame();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "t.exit");
    EXPECT_EQ(std::count(log.begin(), log.end(), "t.drop"), 1);
    // The source died inside the drop handler, so the end of the drag has nobody to go to, but the
    // pointer's state must be cleared all the same.
    EXPECT_EQ(std::count(log.begin(), log.end(), "s.enddrag"), 0);
    EXPECT_FALSE(ui->isDragging(1));

    // The next drag, from a new source, runs its whole course.
    GameObject& again =
        panel(*root, "Again", at(Anchor::BottomLeft, {100, 100}, {200, 200}), {1, 0, 0, 1});
    again.add<Recorder>(log, "n");
    // The old handler would destroy the new source as well, and its end of drag could not be
    // logged. The new source stands where the first one did, so the same helper drives it.
    dropper->onDropped = nullptr;
    frame();
    log.clear();
    dragOntoTarget();
    up(1, 700, 200);
    frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.enddrag"), 1);
}

TEST_F(DragDrop, SourceDestroyedMidDragClearsTheDrag) {
    dragOntoTarget();
    engine.destroy(*source);
    frame();
    // Another move after the source is gone must not revive the drag, and the release over the
    // target must not count as a drop.
    move(1, 720, 200);
    frame();
    EXPECT_FALSE(ui->isDragging(1));
    up(1, 720, 200);
    frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "t.drop"), 0);
    EXPECT_EQ(log.back(), "t.exit");
}

TEST_F(DragDrop, LostPointerStillEndsTheDragWithoutDropOrClick) {
    dragOntoTarget();
    input->injectCancelAllPointers();  // the window lost focus
    frame();
    // The drag has already logged seven entries, so stepping back three from the end stays within
    // the log.
    const Log tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (Log{"s.up", "s.enddrag", "t.exit"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "t.drop"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s.click"), 0);
}

// Both pointers press in one frame and move in one frame, so drag state has to be kept per
// pointer. Releasing the second must end the "q" drag and leave the first running.
TEST_F(DragDrop, TwoPointersDragIndependently) {
    GameObject& second =
        panel(*root, "Second", at(Anchor::BottomLeft, {100, 500}, {200, 200}), {1, 0, 0, 1});
    second.add<Recorder>(log, "q");
    frame();
    down(1, 200, 200);
    down(2, 200, 600);
    frame();
    move(1, 700, 200);
    move(2, 1200, 600);
    frame();
    EXPECT_TRUE(ui->isDragging(1));
    EXPECT_TRUE(ui->isDragging(2));
    up(2, 1200, 600);
    frame();
    EXPECT_TRUE(ui->isDragging(1));
    EXPECT_FALSE(ui->isDragging(2));
    EXPECT_EQ(std::count(log.begin(), log.end(), "q.enddrag"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s.enddrag"), 0);
}

// Reads the sticks and the button in the first fixed step of each frame, as the game does.
struct FixedStepReader : Component {
    Handle<Joystick> left, right;
    Handle<Button> fire;
    // Starts at -1, a number no frame has, so the first frame is read too.
    long long lastFrame = -1;
    Vec2 l, r;
    bool firing = false;
    void fixedUpdate() override {
        // A frame may run several fixed steps, and the later ones must not read again. What is
        // read here must already include this frame's input, since the test checks it after a
        // single frame().
        if (engine().frameCount() == lastFrame) return;
        lastFrame = engine().frameCount();
        // The handles are used without a null check, so the test fills all three before it runs a
        // frame.
        l = left->direction();
        r = right->direction();
        firing = fire->isPressed();
    }
};

TEST_F(Routing, TwoJoysticksAndAButtonHeldByThreePointers) {
    Joystick& left =
        joystick(*root, "Move", JoystickType::Fixed, at(Anchor::BottomLeft, {0, 0}, {800, 800}));
    Joystick& right =
        joystick(*root, "Aim", JoystickType::Fixed, at(Anchor::BottomRight, {0, 0}, {800, 800}));
    Button& fire = button(
        *root, "Fire", "Fire", [] {}, at(Anchor::TopRight, {-20, -20}, {200, 200}));
    auto& reader = root->add<FixedStepReader>();
    reader.left = &left;
    reader.right = &right;
    reader.fire = &fire;
    frame();

    // 75 of the 150 radius gives 0.5 on the left stick, and the full 150 down gives -1 on the
    // right one. The button covers x 1700 to 1900 and y 860 to 1060, and its finger lands in the
    // middle.
    down(10, 400 + 75, 400);           // left stick, centre (400, 400)
    down(11, 1520, 400 - 150);         // right stick, centre (1520, 400)
    down(12, 1920 - 120, 1080 - 120);  // the button
    frame();
    EXPECT_EQ(ui->heldPointerCount(), 3);
    EXPECT_NEAR(reader.l.x, 0.5f, 1e-4f);
    EXPECT_NEAR(reader.r.y, -1.0f, 1e-4f);
    EXPECT_TRUE(reader.firing);

    move(10, 400, 400 + 150);
    frame();
    EXPECT_NEAR(reader.l.x, 0.0f, 1e-4f);
    EXPECT_NEAR(reader.l.y, 1.0f, 1e-4f);
    EXPECT_NEAR(reader.r.y, -1.0f, 1e-4f);  // the other stick is untouched
    EXPECT_TRUE(reader.firing);

    // The middle pointer lifts first while the others stay down, so its release must reset its own
    // stick and nothing else.
    up(11, 1520, 250);
    frame();
    EXPECT_EQ(reader.r, (Vec2{0, 0}));
    EXPECT_TRUE(left.isHeld());
    EXPECT_TRUE(reader.firing);
    EXPECT_EQ(right.releaseScreenPosition(), screen(1520, 250));
    // Two pointers lift within one frame, and both releases must have taken effect by the time the
    // fixed step reads.
    up(12, 1800, 960);
    up(10, 400, 550);
    frame();
    EXPECT_FALSE(reader.firing);
    EXPECT_EQ(ui->heldPointerCount(), 0);
}

}  // namespace
}  // namespace rot::ui::testing
