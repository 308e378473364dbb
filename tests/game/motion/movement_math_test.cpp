// The own avatar's movement maths: angles, stick and keys, velocity, bounds, camera rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/motion/movement_math.h"

namespace rot::game {
namespace {

// Fed to the functions below to pin what they return for a broken input.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The angle runs from 0 up to 360, so directions below the x axis give 180 to 360 and not negative
// values.
TEST(AngleBetweenVector2, CountsCounterClockwiseFromPlusX) {
    struct Case {
        Vec2 from, to;
        float want;
    };
    // Only the difference of the points counts: from (2, 3) to (2, 5) is straight up, 90. The last
    // two cases straddle the limit: 1e-7 squared is 1e-14 and still has a direction, while 1e-8
    // squared is 1e-16 and gives 0.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0},        {{0, 0}, {1, 1}, 45},     {{0, 0}, {0, 1}, 90},
        {{0, 0}, {-1, 0}, 180},     {{0, 0}, {0, -1}, 270},   {{0, 0}, {1, -1}, 315},
        {{2, 3}, {2, 5}, 90},       {{5, 5}, {4, 4}, 225},    {{0, 0}, {0, 0}, 0},
        {{0, 0}, {0, -1e-7f}, 270}, {{0, 0}, {0, -1e-8f}, 0},  // squared length below 1e-15: no
                                                               // direction
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleBetweenVector2(c.from, c.to), c.want, 1e-3f)
            << c.to.x - c.from.x << "," << c.to.y - c.from.y;
    }
    // Compared exactly: with a NaN or infinite coordinate the result is a plain 0, so no NaN gets
    // into the movement.
    EXPECT_EQ(AngleBetweenVector2({0, 0}, {kNaN, 1}), 0.0f);
    EXPECT_EQ(AngleBetweenVector2({0, 0}, {std::numeric_limits<float>::infinity(), 1}), 0.0f);
}

TEST(StickInput, DeadZoneAndSpeedClassBordersAreStrict) {
    struct Case {
        float h, v;
        bool moving;
        int speedType;
    };
    // The borders are 0.05, 0.2, 0.35 and 0.5, and a value on a border belongs to the lower class.
    // Each axis is judged by itself: (0.5, 0.5) is about 0.71 long but stays in class 3. NaN
    // passes no test and counts as not moving.
    const Case cases[] = {
        {0, 0, false, 0},       {0.05f, -0.05f, false, 0}, {0.051f, 0, true, 1},
        {0, -0.2f, true, 1},    {0.21f, 0, true, 2},       {0, 0.35f, true, 2},
        {-0.36f, 0, true, 3},   {0.5f, 0.5f, true, 3},     {0, -0.51f, true, 4},
        {kNaN, kNaN, false, 0}, {1, 0, true, 4},
    };
    for (const Case& c : cases) {
        StickMove m = readStick(c.h, c.v);
        EXPECT_EQ(m.moving, c.moving) << c.h << "," << c.v;
        // The speed class is checked only for a moving stick; at rest it has no meaning to rely
        // on.
        if (c.moving) {
            EXPECT_EQ(m.speedType, c.speedType) << c.h << "," << c.v;
        }
    }
}

TEST(StickInput, AngleScalesTheVerticalAxis) {
    EXPECT_EQ(readStick(0, 1).angle, 90);
    EXPECT_EQ(readStick(1, 0).angle, 0);
    EXPECT_EQ(readStick(-1, 0).angle, 180);
    EXPECT_EQ(readStick(0, -1).angle, 270);
    // (1, 1.5): atan(1.5) = 56.3 degrees, truncated.
    EXPECT_EQ(readStick(1, 1).angle, 56);
    // (-1, -1.5) lies at 180 + 56.3 = 236.3 degrees, cut to 236.
    EXPECT_EQ(readStick(-1, -1).angle, 236);
}

TEST(KeyboardAngle, WBeatsSAndDBeatsA) {
    struct Case {
        bool w, a, s, d;
        std::optional<int> want;
    };
    // Opposite keys do not cancel out: with all four down, W and D win and give 45. D alone gives
    // 360, not 0, and no key gives nullopt, so standing still cannot be taken for moving right.
    const Case cases[] = {
        {false, false, false, false, std::nullopt},
        {true, false, false, true, 45},
        {false, false, false, true, 360},
        {false, true, false, true, 360},
        {false, false, true, true, 315},
        {true, false, false, false, 90},
        {true, false, true, false, 90},
        {true, true, false, false, 135},
        {false, true, false, false, 180},
        {false, true, true, false, 225},
        {false, false, true, false, 270},
        {true, true, true, true, 45},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyboardAngle(c.w, c.a, c.s, c.d), c.want) << c.w << c.a << c.s << c.d;
    }
}

TEST(MoveVelocity, PointsOppositeTheAngle) {
    // Stick straight up: angle 90, velocity (0, -s/1.5).
    Vec2 up = moveVelocity(90, 10, 1, 1);
    EXPECT_NEAR(up.x, 0, 1e-5f);
    EXPECT_NEAR(up.y, -10 / 1.5f, 1e-5f);
    // Key D: angle 360, velocity (-s, 0).
    Vec2 right = moveVelocity(360, 10, 1, 1);
    EXPECT_NEAR(right.x, -10, 1e-5f);
    EXPECT_NEAR(right.y, 0, 1e-5f);
    // Speed factor and time scale it; the stick at (h, v) moves along (-h, -v).
    Vec2 slow = moveVelocity(45, 10, 1, 0.35f);
    EXPECT_NEAR(slow.x, -3.5f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(slow.y, -3.5f * std::sqrt(0.5f) / 1.5f, 1e-5f);
    EXPECT_EQ(moveVelocity(123, 0, 1, 1), Vec2(0, 0));  // before the first "pd"
    // An absurd angle may point anywhere, but the velocity must stay finite.
    Vec2 huge = moveVelocity(std::numeric_limits<int>::max(), 1, 1, 1);
    EXPECT_TRUE(std::isfinite(huge.x) && std::isfinite(huge.y));
}

// The classes take 50, 75, 85 and 100 percent of the speed. Class 0, which is not one of the
// moving classes, falls back to full speed.
TEST(MoveVelocity, SpeedClasses) {
    EXPECT_FLOAT_EQ(speedForType(10, 1), 5);
    EXPECT_FLOAT_EQ(speedForType(10, 2), 7.5f);
    EXPECT_FLOAT_EQ(speedForType(10, 3), 8.5f);
    EXPECT_FLOAT_EQ(speedForType(10, 4), 10);
    EXPECT_FLOAT_EQ(speedForType(10, 0), 10);
}

TEST(MoveFacing, WholeAndFloatAngleSectors) {
    struct Case {
        int angle;
        std::string_view direction;
        int way;
    };
    // Each direction covers about 45 degrees, tested at both ends of its sector. Angles are not
    // wrapped: 405 and -45 both fall through to "right", although as directions they would be
    // up-right and down-right. The way numbers do not follow the order of the angles.
    const Case whole[] = {
        {0, "right", 1},   {22, "right", 1},  {23, "up-right", 5},    {67, "up-right", 5},
        {68, "up", 3},     {112, "up", 3},    {113, "up-left", 4},    {157, "up-left", 4},
        {158, "left", 0},  {202, "left", 0},  {203, "down-left", 6},  {247, "down-left", 6},
        {248, "down", 2},  {292, "down", 2},  {293, "down-right", 7}, {337, "down-right", 7},
        {338, "right", 1}, {360, "right", 1}, {405, "right", 1},      {-45, "right", 1},
    };
    for (const Case& c : whole) {
        MoveFacing f = facingForAngle(c.angle);
        EXPECT_EQ(f.direction, c.direction) << c.angle;
        EXPECT_EQ(f.way, c.way) << c.angle;
    }
    struct FloatCase {
        float angle;
        std::string_view direction;
    };
    // A border value belongs to the lower sector, as 67.5 is still "up-right" and 67.6 is "up".
    // The exception is 22.5, which already leaves "right". NaN fits no sector and ends up as
    // "right".
    const FloatCase look[] = {
        {22.4f, "right"}, {22.5f, "up-right"},    {67.5f, "up-right"}, {67.6f, "up"},
        {112.5f, "up"},   {157.5f, "up-left"},    {202.5f, "left"},    {247.5f, "down-left"},
        {292.5f, "down"}, {337.5f, "down-right"}, {337.6f, "right"},   {200, "left"},
        {kNaN, "right"},
    };
    for (const FloatCase& c : look) {
        EXPECT_EQ(facingForLookAngle(c.angle).direction, c.direction) << c.angle;
    }
}

TEST(WorldBounds, ClampsInOrderAndKeepsDepth) {
    // By default x runs from 50 to 10000. The y limits are the same numbers divided by 1.5, about
    // 33.33 to 6666.67.
    const WorldBounds defaults;
    struct Case {
        Vec3 in, want;
    };
    // Each axis is clamped by itself, a point inside is left alone, and the z of 7 has to come
    // through unchanged.
    const Case cases[] = {
        {{20000, 100, 7}, {10000, 100, 7}},       {{10, 100, 7}, {50, 100, 7}},
        {{500, 9000, 7}, {500, 10000 / 1.5f, 7}}, {{500, 0, 7}, {500, 50 / 1.5f, 7}},
        {{500, 500, 7}, {500, 500, 7}},           {{-1, -1, 7}, {50, 50 / 1.5f, 7}},
    };
    for (const Case& c : cases) {
        Vec3 got = clampToWorldBounds(c.in, defaults);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.z, c.want.z);
    }
    EXPECT_NEAR(clampToWorldBounds({0, 0, 0}, defaults).y, 33.333f, 1e-3f);
    EXPECT_NEAR(clampToWorldBounds({0, 1e9f, 0}, defaults).y, 6666.667f, 1e-3f);
    // Crossed bounds: the min test comes last and wins.
    EXPECT_FLOAT_EQ(clampToWorldBounds({500, 500, 0}, {600, 50, 400, 10000}).x, 600);
}

TEST(ForcedPosition, DividesYAndSetsDepth) {
    // The y given is in unscaled units: 15 / 1.5 = 10. The depth is a constant and does not depend
    // on the position.
    Vec3 p = forcedPosition(3, 15);
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 10);
    EXPECT_FLOAT_EQ(p.z, 1000.1f);
}

TEST(CameraAfterFrame, RoundsHalvesToEvenThenTargets) {
    struct Case {
        float in, want;
    };
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to the even 12 and
    // 37.5 to the even 38. Rounding halves away from zero would give 0.13 for the first.
    const Case cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f},    {-0.125f, -0.12f},
                          {1.005f, 1.0f},  {12.3456f, 12.35f}, {2.5f, 2.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(roundPosition(c.in), c.want) << c.in;
    EXPECT_TRUE(std::isnan(roundPosition(kNaN)));

    Vec3 rounded = roundAvatarPosition({0.125f, 0.375f, 1000.5f});
    // Only x and y are rounded; the depth keeps its value.
    EXPECT_EQ(rounded, Vec3(0.12f, 0.38f, 1000.5f));
    // The target is the rounded position plus the offset, with a further 0.7 on y: 0.38 + 0.7 + 2
    // = 3.08. Its z is the camera's own depth, not the avatar's.
    Vec3 t = cameraTarget(rounded, {1, 2}, -10);
    EXPECT_FLOAT_EQ(t.x, 1.12f);
    EXPECT_FLOAT_EQ(t.y, 0.38f + 0.7f + 2);
    EXPECT_FLOAT_EQ(t.z, -10);
}

TEST(CameraAfterFrame, EasingFollowsFrameTime) {
    const Vec3 cam{0, 0, -10}, target{9, 18, -10};
    // The camera covers the share k of the way: 0.9 x 9 = 8.1 and 0.9 x 18 = 16.2.
    Vec3 tenth = easeCamera(cam, target, 0.1f);  // k = 0.9
    EXPECT_FLOAT_EQ(tenth.x, 8.1f);
    EXPECT_FLOAT_EQ(tenth.y, 16.2f);
    // The share stays between 0 and 1: a long frame stops at the target instead of overshooting,
    // and a negative time moves nothing. A NaN time jumps to the target, so the camera position
    // itself never becomes NaN.
    EXPECT_EQ(easeCamera(cam, target, 1), target);
    EXPECT_EQ(easeCamera(cam, target, -1), cam);
    EXPECT_EQ(easeCamera(cam, target, kNaN), target);
    // The aim offset takes no frame time: each call covers 5 percent of the way, so 1 gives 0.05
    // and -2 gives -0.1.
    Vec2 aim = easeAimOffset({0, 0}, {1, -2});
    EXPECT_FLOAT_EQ(aim.x, 0.05f);
    EXPECT_FLOAT_EQ(aim.y, -0.1f);
}

}  // namespace
}  // namespace rot::game
