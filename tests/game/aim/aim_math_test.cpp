// The pure maths of aiming: dead zone and angle, the marker grid, the wind-up presets, the
// marker places, the shot report's text and the bullets' depth.
#include <gtest/gtest.h>

#include "game/aim/aim_math.h"
#include "platform/base/json.h"

namespace rot::game {
namespace {

TEST(AimMath, DeadZoneAndAngle) {
    struct Case {
        float h, v;
        bool held;
        int angle;
    };
    const Case cases[] = {
        {0.02f, 0, false, 0},
        {0, -0.02f, false, 0},
        {0.03f, 0, true, 0},
        {-0.03f, 0, true, 180},
        {0, -1, true, 270},
        {0, 1, true, 90},
        // The vertical axis counts 1.5 times: (1, 1) aims at 56 degrees, not 45.
        {1, 1, true, 56},
        {NAN, NAN, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aimStickHeld(c.h, c.v), c.held) << c.h << "," << c.v;
        if (c.held) {
            EXPECT_EQ(aimAngle(c.h, c.v), c.angle) << c.h << "," << c.v;
        }
    }
}

TEST(AimMath, RoundKeepsTheMarkersOnAThousandthGrid) {
    EXPECT_FLOAT_EQ(Round(100.12345f, 1), 100.123f);
    EXPECT_FLOAT_EQ(Round(-0.3333333f, 1), -0.333f);
    // Halves go to the even neighbour.
    EXPECT_FLOAT_EQ(Round(0.25f, -1), 0.2f);
    EXPECT_FLOAT_EQ(Round(0.75f, -1), 0.8f);
}

TEST(AimMath, WindUpPresets) {
    EXPECT_FLOAT_EQ(windUp(0.5f, true, false), 0.3f);
    EXPECT_FLOAT_EQ(windUp(0.5f, false, false), 0.4f);
    EXPECT_FLOAT_EQ(windUp(0.5f, true, true), 0.5f);
    EXPECT_FLOAT_EQ(windUp(0.5f, false, true), 0.5f);
    EXPECT_FLOAT_EQ(fireAfter(0.5f), 0.55f);
}

TEST(AimMath, MarkersStraightDownAndToTheRight) {
    const AimMarkers down = aimMarkers({100, 50}, 270, 6);
    EXPECT_FLOAT_EQ(down.proj1.x, 100);
    EXPECT_FLOAT_EQ(down.proj1.y, 49.667f);  // 0.5 / 1.5 below, on the grid
    EXPECT_FLOAT_EQ(down.proj1.z, -5);
    EXPECT_NEAR(down.proj0.y, 49.75f, 1e-4f);  // unrounded, 0.25 below
    EXPECT_FLOAT_EQ(down.dots[3].y, 46);       // proj5 at the range
    EXPECT_FLOAT_EQ(down.proj6.y, 44);         // 1.5 x the range

    const AimMarkers right = aimMarkers({0, 0}, 0, 5);
    const float expected[4] = {2, 3, 4, 5};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(right.dots[i].x, expected[i]) << i;
    EXPECT_FLOAT_EQ(right.proj6.x, 7.5f);
    EXPECT_FLOAT_EQ(right.proj0.x, 0.375f);
}

TEST(AimMath, ShotReportKeepsItsKeyOrderAndNumberForm) {
    const std::string text = shotReportText("o", 1000017, 41, 100.5f, 151.25f, 270, 100, 149.5f);
    EXPECT_EQ(
        text,
        R"({"t":"o","id":1000017,"sid":41,"x":100.5,"y":151.25,"a":270,"x1":100,"y1":149.5})");
    const std::optional<Json> body = parseJson(text);
    ASSERT_TRUE(body);
    std::vector<std::string> keys;
    for (auto it = body->begin(); it != body->end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"t", "id", "sid", "x", "y", "a", "x1", "y1"}));
    // Seven significant digits, as the classic float text has them.
    EXPECT_EQ(shotReportText("p", 5, 1, 1234.5678f, 0.1f, 0, 12345678.f, -2),
              R"({"t":"p","id":5,"sid":1,"x":1234.568,"y":0.1,"a":0,"x1":1.234568E+07,"y1":-2})");
}

TEST(AimMath, BulletDepth) {
    EXPECT_NEAR(bulletDepth(2), 999.995f, 1e-4f);
    EXPECT_NEAR(bulletDepth(4), 1000.015f, 1e-4f);
}

}  // namespace
}  // namespace rot::game
