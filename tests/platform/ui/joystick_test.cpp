/*
 * Checks how a joystick turns a pointer's press and drag into two axes, where its background goes
 * in the fixed, floating and dynamic forms, and how derived sticks hook into press and release. A
 * table drives the geometry, one press, drag and release per row. A second test builds a stick by
 * hand and adds a second finger. Pointer calls only queue input, so a frame has to run before its
 * effect is read.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace rot::ui::testing {
namespace {

// The stick's area covers 0..800 on both axes, so the background (radius 150) rests at (400, 400).
struct AxisCase {
    const char* name;
    JoystickType type;
    // The share of the background's radius that the handle may travel, which also scales the axes.
    // With 0.5 the travel is 75 units, so a drag of 37.5 gives an axis of 0.5.
    float handleRange;
    Vec2 press, drag;  // canvas points
    Vec2 axes;         // after the drag
    Vec2 background;   // background centre after the drag
};

class JoystickAxes : public UiTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(JoystickAxes, AxesAndBackgroundFollowTheForm) {
    const AxisCase& c = GetParam();
    Joystick& j =
        joystick(*root, "Stick", c.type, at(Anchor::BottomLeft, {0, 0}, {800, 800}), 300, 100);
    j.handleRange = c.handleRange;
    // The dead zone is measured on the scaled length. The drag by (10, 5) is about 11.2 units
    // long, and 11.2 / 150 = 0.075 lies below 0.1, so both axes read 0.
    j.deadZone = 0.1f;
    frame();
    down(1, c.press.x, c.press.y);
    frame();
    move(1, c.drag.x, c.drag.y);
    frame();
    EXPECT_NEAR(j.horizontal(), c.axes.x, 1e-3f);
    EXPECT_NEAR(j.vertical(), c.axes.y, 1e-3f);
    const Rect bg = ui->canvasRectOf(*j.background.get());
    EXPECT_NEAR(bg.x + bg.w / 2, c.background.x, 1e-2f);
    EXPECT_NEAR(bg.y + bg.h / 2, c.background.y, 1e-2f);
    // The handle sits at the axes times the range.
    const Rect h = ui->canvasRectOf(*j.handle.get());
    // For a half-range stick at axis 0.5 this is 0.5 * 150 * 0.5 = 37.5 units, right under the
    // finger.
    EXPECT_NEAR(h.x + h.w / 2 - (bg.x + bg.w / 2), c.axes.x * 150 * c.handleRange, 1e-2f);

    up(1, c.drag.x, c.drag.y);
    frame();
    EXPECT_EQ(j.direction(), (Vec2{0, 0}));
    // The release point is kept in screen coordinates, while the table holds canvas points, hence
    // the conversion.
    EXPECT_EQ(j.releaseScreenPosition(), screen(c.drag.x, c.drag.y));
    // Read again after the release, because a floating or dynamic background has moved by then:
    // one of the dynamic rows ends its drag at x 350 and must return to 400.
    const Rect rest = ui->canvasRectOf(*j.background.get());
    EXPECT_NEAR(rest.x + rest.w / 2, 400, 1e-2f);  // every form rests where it was built
}

// Axes are the offset from the background's centre over 150, cut to length 1: (60, -80) gives
// (0.4, -0.533). A press off centre counts without a drag. A dynamic background makes up the
// excess: the drag (240, 320) is 400 long, 250 too many, so the centre moves by 250 * (0.6, 0.8) =
// (150, 200). A floating one stays at the press.
const AxisCase kAxisCases[] = {
    {"fixed_half_right", JoystickType::Fixed, 1, {400, 400}, {475, 400}, {0.5f, 0}, {400, 400}},
    {"fixed_clamped_up", JoystickType::Fixed, 1, {400, 400}, {400, 700}, {0, 1}, {400, 400}},
    {"fixed_diagonal",
     JoystickType::Fixed,
     1,
     {400, 400},
     {400 + 60, 400 - 80},
     {0.4f, -0.5333f},
     {400, 400}},
    {"fixed_dead_zone", JoystickType::Fixed, 1, {400, 400}, {410, 405}, {0, 0}, {400, 400}},
    {"fixed_press_off_centre", JoystickType::Fixed, 1, {100, 400}, {100, 400}, {-1, 0}, {400, 400}},
    {"fixed_half_range",
     JoystickType::Fixed,
     0.5f,
     {400, 400},
     {437.5f, 400},
     {0.5f, 0},
     {400, 400}},
    {"floating_moves_to_press",
     JoystickType::Floating,
     1,
     {200, 200},
     {275, 125},
     {0.5f, -0.5f},
     {200, 200}},
    {"floating_stays_past_range",
     JoystickType::Floating,
     1,
     {200, 200},
     {500, 200},
     {1, 0},
     {200, 200}},
    {"dynamic_inside_range",
     JoystickType::Dynamic,
     1,
     {200, 200},
     {200, 275},
     {0, 0.5f},
     {200, 200}},
    {"dynamic_follows_past_range",
     JoystickType::Dynamic,
     1,
     {200, 200},
     {500, 200},
     {1, 0},
     {350, 200}},
    {"dynamic_follows_diagonal",
     JoystickType::Dynamic,
     1,
     {200, 200},
     {200 + 240, 200 + 320},
     {0.6f, 0.8f},
     {200 + 150, 200 + 200}},
};

// Row names become test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, JoystickAxes, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Game code extends the stick by overriding its hooks.
struct CountingStick : Joystick {
    // The overrides do not call the base versions, yet the test below still expects working axes
    // and the onReleased callback. The stick's own work must therefore not depend on its hooks.
    int presses = 0, releases = 0;
    Vec2 releasedAt;
    void onPress(const PointerEvent&) override { ++presses; }
    void onRelease(const PointerEvent& e) override {
        ++releases;
        releasedAt = e.position;
    }
};

class JoystickHooks : public UiTest {};

TEST_F(JoystickHooks, OverriddenHooksAndCallbacksRunAndOtherPointersPassBy) {
    GameObject& area =
        panel(*root, "Area", at(Anchor::BottomLeft, {0, 0}, {800, 800}), {1, 1, 1, 0});
    GameObject& bg = panel(area, "Background", at(Anchor::Center, {0, 0}, {300, 300}));
    GameObject& handle = panel(bg, "Handle", at(Anchor::Center, {0, 0}, {100, 100}));
    CountingStick& stick = area.add<CountingStick>();
    // The stick finds its parts through these two handles, which the joystick() helper is not
    // there to fill in this test.
    stick.background = bg.handle();
    stick.handle = handle.handle();
    int callbacks = 0;
    stick.onReleased = [&](const PointerEvent&) { ++callbacks; };
    frame();

    // 75 units right of the centre at (400, 400), half of the 150 radius.
    down(1, 475, 400);
    down(2, 400, 475);  // a second finger on the same stick is ignored
    frame();
    move(2, 400, 700);
    frame();
    EXPECT_NEAR(stick.horizontal(), 0.5f, 1e-4f);
    // Had the second finger been followed, its drag to y 700 would have pushed this axis to 1.
    EXPECT_EQ(stick.vertical(), 0);
    up(2, 400, 700);
    frame();
    EXPECT_TRUE(stick.isHeld());
    // The finger lifts at a new point with no move before it, so the hook must be given the place
    // of the release and not the last drag position.
    up(1, 480, 410);
    frame();
    EXPECT_EQ(stick.presses, 1);
    EXPECT_EQ(stick.releases, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(stick.releasedAt, screen(480, 410));
}

}  // namespace
}  // namespace rot::ui::testing
