// The input script: which lines it reads, and that its pointer verbs reach the input as touches.
#include <gtest/gtest.h>

#include <memory>

#include "app/input_script.h"
#include "platform/input/input.h"
#include "tests/support/harness.h"

namespace rot::app {
namespace {

TEST(InputScript, ReadsPointerLinesAndRefusesBrokenOnes) {
    const std::pair<const char*, bool> cases[] = {
        {"1 pointer down 340 510", true},     {"1 pointer move 12.5 7", true},
        {"1 pointer up 0 0", true},           {"1 pointer tap 3 4", false},
        {"1 pointer down 3", false},          {"1 pointer down 3 4 5", false},
        {"1 pointer down x 4", false},        {"1 pointer down NaN 4", false},
        {"1 pointer down Infinity 4", false}, {"1 click Sector1Button", true},
    };
    for (const auto& [line, ok] : cases) {
        std::vector<ScriptAction> actions;
        EXPECT_EQ(!parseInputScript(line, actions).has_value(), ok) << line;
    }
}

TEST(InputScript, PointerVerbsBecomeOneFingersTouches) {
    std::vector<ScriptAction> actions;
    ASSERT_FALSE(parseInputScript(
        "0 pointer down 10 20\n0 pointer move 15 25\n0 pointer up 15 25\n", actions));
    test::Harness h;
    h.engine().addSystem(std::make_unique<InputScriptSystem>(std::move(actions)));
    h.frames(2);  // injected in the first frame, seen in the second
    const auto& events = h.input().pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[1].type, PointerEventType::Move);
    EXPECT_EQ(events[2].type, PointerEventType::Up);
    for (const PointerInput& e : events) EXPECT_EQ(e.id, 1);
    EXPECT_FLOAT_EQ(events[2].position.x, 15);
    EXPECT_FLOAT_EQ(events[2].position.y, 25);
}

}  // namespace
}  // namespace rot::app
