/*
 * Checks the orthographic camera's mapping between world, screen and viewport, its handling of
 * unusable sizes and its layer mask. The mapping tests start from one camera with round numbers,
 * so expected values can be worked out by hand. World y points up and screen y down, which is why
 * the vertical results are flipped.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace rot::gfx {
namespace {

// Size is half the view height: 5 gives 10 units over 500 pixels, so 50 pixels per unit, and
// aspect 2 makes the view 20 units wide.
OrthoCamera makeCamera() {
    OrthoCamera c;
    c.size = 5;
    c.setPosition(10, 20);
    c.setScreenSize(1000, 500);
    return c;
}

TEST(OrthoCamera, SizeAspectAndPosition) {
    OrthoCamera c = makeCamera();
    EXPECT_FLOAT_EQ(c.aspect(), 2);
    EXPECT_FLOAT_EQ(c.pixelsPerUnit(), 50);
    // The rectangle starts at the lowest x and y: 10 - 10 = 0 and 20 - 5 = 15.
    EXPECT_EQ(c.worldBounds(), (RectF{0, 15, 20, 10}));
    c.z = -7;
    c.setPosition(1, 2);
    // Moving in the plane must leave the depth alone.
    EXPECT_FLOAT_EQ(c.z, -7);
}

struct Point {
    Vec2 world, screen, viewport;
};

TEST(OrthoCamera, WorldScreenViewportTable) {
    const OrthoCamera c = makeCamera();
    // For example (12, 21) is 2 right and 1 up of the centre: 500 + 100 = 600 and 250 - 50 = 200.
    const std::vector<Point> table = {
        {{10, 20}, {500, 250}, {0.5f, 0.5f}},  // centre
        {{20, 25}, {1000, 0}, {1, 1}},         // top-right: world y up, screen y down
        {{0, 15}, {0, 500}, {0, 0}},           // bottom-left
        {{12, 21}, {600, 200}, {0.6f, 0.6f}},
        {{-10, 40}, {-500, -750}, {-0.5f, 2.5f}},  // outside the view still maps
    };
    for (const Point& p : table) {
        const Vec2 s = c.worldToScreen(p.world);
        EXPECT_NEAR(s.x, p.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, p.screen.y, 1e-3f);
        const Vec2 v = c.worldToViewport(p.world);
        EXPECT_NEAR(v.x, p.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, p.viewport.y, 1e-5f);
        // Feeds computed results back in, so each row also tests a round trip.
        const Vec2 vs = c.viewportToScreen(v);
        EXPECT_NEAR(vs.x, p.screen.x, 1e-3f);
        EXPECT_NEAR(vs.y, p.screen.y, 1e-3f);
        const Vec2 back = c.screenToWorld(s);
        EXPECT_NEAR(back.x, p.world.x, 1e-4f);
        EXPECT_NEAR(back.y, p.world.y, 1e-4f);
    }
}

TEST(OrthoCamera, BadSizesStayFinite) {
    for (float size : {0.0f, -3.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        OrthoCamera c = makeCamera();
        c.size = size;
        // Screen sizes are spoiled together with the camera size, so no divisor is left usable.
        c.setScreenSize(0, -4);
        const Vec2 s = c.worldToScreen({1, 1});
        const Vec2 w = c.screenToWorld({3, 3});
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << size;
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y)) << size;
    }
}

TEST(OrthoCamera, CullingMaskByLayer) {
    OrthoCamera c;
    c.cullingMask &= ~(1u << 8);
    EXPECT_TRUE(c.seesLayer(0));
    EXPECT_FALSE(c.seesLayer(8));
    EXPECT_TRUE(c.seesLayer(31));
    // A 32-bit mask has no bit for these layers, and shifting by such amounts is undefined in C++.
    EXPECT_FALSE(c.seesLayer(32));
    EXPECT_FALSE(c.seesLayer(-1));
}

}  // namespace
}  // namespace rot::gfx
