// The input script's pointer and drag verbs and its NAME/k object paths, played through the
// harness's input and UI systems.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "platform/draw/camera.h"
#include "platform/input/input.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/harness.h"

namespace rot::test {
namespace {

using app::ScriptAction;

// parseInputScript returns an error when it refuses a line and an empty optional when it accepts
// it, hence the negated has_value() compared with ok.
TEST(InputScriptParse, DragLines) {
    struct Case {
        const char* line;
        bool ok;
    };
    // A drag needs two object paths and may end with its seconds. Zero seconds is accepted, while
    // a negative number, a word or anything after the seconds is refused.
    const Case cases[] = {
        {"1 drag A B", true},          {"1 drag A/2 B/0/icon 1.5", true},
        {"1 drag A B 0", true},        {"1 drag A", false},
        {"1 drag A B -1", false},      {"1 drag A B soon", false},
        {"1 drag A B 1 extra", false}, {"1 drag", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptAction> out;
        EXPECT_EQ(!app::parseInputScript(std::string(c.line) + "\n", out).has_value(), c.ok);
    }
}

TEST(InputScriptParse, PointerLines) {
    // A position takes one of three forms: two screen numbers, "at" with a path and an optional
    // offset, or "world" with two numbers. The offset needs both numbers or none, so "at Stick 3"
    // fails. NaN and Infinity are refused although common number parsers read them, since no touch
    // can be placed there.
    const std::pair<const char*, bool> cases[] = {
        {"1 pointer down 340 510", true},
        {"1 pointer move 12.5 7", true},
        {"1 pointer up 0 0", true},
        {"1 pointer tap 3 4", false},
        {"1 pointer down 3", false},
        {"1 pointer down 3 4 5", false},
        {"1 pointer down x 4", false},
        {"1 pointer down NaN 4", false},
        {"1 pointer down Infinity 4", false},
        {"1 click Sector1Button", true},
        {"1 pointer down at Stick", true},
        {"1 pointer move at Stick/0 120 -4", true},
        {"1 pointer down at", false},
        {"1 pointer down at Stick 3", false},
        {"1 pointer up world 100 66.5", true},
        {"1 pointer up world 1", false},
        {"1 pointer up world NaN 1", false},
    };
    for (const auto& [line, ok] : cases) {
        std::vector<ScriptAction> actions;
        EXPECT_EQ(!app::parseInputScript(line, actions).has_value(), ok) << line;
    }
}

TEST(InputScriptPlay, PointerVerbsBecomeOneFingersTouches) {
    std::vector<ScriptAction> actions;
    // All three actions are due at time 0, so they land in the same frame and must keep the order
    // of the script.
    ASSERT_FALSE(app::parseInputScript(
        "0 pointer down 10 20\n0 pointer move 15 25\n0 pointer up 15 25\n", actions));
    Harness h;
    h.engine().addSystem(std::make_unique<app::InputScriptSystem>(std::move(actions)));
    h.frames(2);  // injected in the first frame, seen in the second
    const auto& events = h.input().pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[1].type, PointerEventType::Move);
    EXPECT_EQ(events[2].type, PointerEventType::Up);
    // Down, move and up share id 1, which makes them a single finger's touch instead of three
    // separate ones.
    for (const PointerInput& e : events) EXPECT_EQ(e.id, 1);
    EXPECT_FLOAT_EQ(events[2].position.x, 15);
    EXPECT_FLOAT_EQ(events[2].position.y, 25);
}

TEST(InputScriptPlay, PointerVerbsAtAnObjectAndAtAWorldPoint) {
    std::vector<ScriptAction> actions;
    ASSERT_FALSE(
        app::parseInputScript("0 pointer down at Late 10 -5\n0 pointer move world 2 1\n"
                              "0 pointer up world 0 0\n",
                              actions));
    Harness h;
    Engine& e = h.engine();
    GameObject& view = e.create("camera");
    // The world points of the script are turned into screen positions through this camera, and the
    // expected values below are computed with the same one.
    view.add<Camera>().orthographicSize = 5;
    e.addSystem(std::make_unique<app::InputScriptSystem>(std::move(actions)));
    h.frames(2);
    // The object is not there yet: the script waits for it.
    EXPECT_TRUE(h.input().pointerEvents().empty());
    GameObject& canvas = ui::canvas(e, "Canvas");
    // Centred on the canvas, the panel has its middle where the camera shows the world's origin,
    // so one centre serves for both the "at" and the "world" checks.
    ui::panel(canvas, "Late", ui::at(ui::Anchor::Center, {0, 0}, {100, 100}), Color{1, 1, 1, 1});
    h.frames(2);
    const auto& events = h.input().pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    const Vec2 centre = Camera::main(e)->worldToScreen({0, 0});
    // The offset 10 -5 is added to the object's centre in screen units. Screen y grows downwards,
    // so -5 lies above the centre.
    EXPECT_FLOAT_EQ(events[0].position.x, centre.x + 10);
    EXPECT_FLOAT_EQ(events[0].position.y, centre.y - 5);
    EXPECT_EQ(events[1].position, Camera::main(e)->worldToScreen({2, 1}));
    EXPECT_GT(events[1].position.x, centre.x);
    EXPECT_LT(events[1].position.y, centre.y);  // up in the world is up on the screen
    EXPECT_EQ(events[2].position, centre);
}

// Records what reaches it of a drag.
class DragProbe : public Component,
                  public ui::BeginDragHandler,
                  public ui::DragHandler,
                  public ui::EndDragHandler,
                  public ui::DropHandler {
  public:
    void onBeginDrag(const ui::PointerEvent&) override { ++begun; }
    void onDrag(const ui::PointerEvent&) override { ++moves; }
    void onEndDrag(const ui::PointerEvent&) override { ++ended; }
    void onDrop(const ui::PointerEvent& e) override {
        // The handle gives null once the dragged object is gone, so its name is read only while it
        // exists. An empty droppedFrom therefore means that no drop with a live object arrived.
        if (GameObject* o = e.dragged.get()) droppedFrom = o->name();
    }
    int begun = 0, moves = 0, ended = 0;
    std::string droppedFrom;
};

TEST(InputScriptPlay, DragFromChildToChildOverItsSeconds) {
    Harness h;
    Engine& e = h.engine();
    GameObject& canvas = ui::canvas(e, "Canvas");
    GameObject& row = ui::panel(canvas, "Row", ui::fill());
    std::vector<DragProbe*> probes;
    // The cells start 400 apart and are 200 wide, which leaves gaps between them. The drag from
    // the first to the last crosses the middle one, which must not receive the drop.
    for (int k = 0; k < 3; ++k) {
        GameObject& cell = ui::panel(row, "cell" + std::to_string(k),
                                     ui::at(ui::Anchor::Left, {100.0f + 400.0f * k, 0}, {200, 200}),
                                     Color{1, 1, 1, 1});
        probes.push_back(&cell.add<DragProbe>());
    }
    // The first part of a path is looked up by name and a number picks a child by its index from
    // 0, so Row/2 is the third cell. A named step may come between, as in Canvas/Row/0, and an
    // index past the children or an unknown name gives null.
    EXPECT_EQ(app::findScriptTarget(e, "Row/2"), &*row.child(2));
    EXPECT_EQ(app::findScriptTarget(e, "Canvas/Row/0"), &*row.child(0));
    EXPECT_EQ(app::findScriptTarget(e, "Row/7"), nullptr);
    EXPECT_EQ(app::findScriptTarget(e, "Nothing/0"), nullptr);

    std::vector<ScriptAction> actions;
    ASSERT_FALSE(app::parseInputScript("0 drag Row/0 Row/2 0.2\n", actions).has_value());
    e.addSystem(std::make_unique<app::InputScriptSystem>(std::move(actions)));
    h.fixedSteps(20);
    EXPECT_EQ(probes[0]->begun, 1);
    EXPECT_GE(probes[0]->moves, 5);  // one move a frame over 0.2 s
    // Exactly one begin and one end, however many moves lie between them, show that the drag ran
    // as a single gesture and was released.
    EXPECT_EQ(probes[0]->ended, 1);
    EXPECT_EQ(probes[2]->droppedFrom, "cell0");
    EXPECT_EQ(probes[1]->droppedFrom, "");
}

}  // namespace
}  // namespace rot::test
