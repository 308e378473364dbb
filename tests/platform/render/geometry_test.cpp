#include "platform/render/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rot::gfx {
namespace {

TEST(Geometry, LineColourRunsByDistance) {
    std::vector<Vertex> v;
    const Vec2 points[] = {{0, 0}, {1, 0}, {4, 0}};  // a quarter of the length, then the rest
    appendLine(v, points, 3, 2, {1, 0, 0, 1}, {0, 0, 1, 1});
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].color.r, 1);
    EXPECT_FLOAT_EQ(v[2].color.r, 0.75f);  // end of the first segment
    EXPECT_FLOAT_EQ(v[11].color.b, 1);
    EXPECT_FLOAT_EQ(std::fabs(v[0].pos.y - v[1].pos.y), 2);  // full width across the line
}

TEST(Geometry, RadialFillCoversItsFraction) {
    std::vector<Vertex> v;
    appendRadialFill(v, {10, 10}, 5, 0.25f, 0, {1, 1, 1, 1}, 64);
    ASSERT_EQ(v.size(), 16u * 3);
    const Vertex& last = v.back();
    EXPECT_NEAR(last.pos.x, 10, 1e-4f);  // a quarter turn from +x ends on +y
    EXPECT_NEAR(last.pos.y, 15, 1e-4f);
    for (const Vertex& p : v) EXPECT_LE(std::hypot(p.pos.x - 10, p.pos.y - 10), 5.0001f);
}

TEST(Geometry, BadInputAddsNothing) {
    std::vector<Vertex> v;
    const float nan = std::nanf("");
    const Vec2 bad[] = {{0, 0}, {nan, 1}, {2, 2}};
    appendLine(v, bad, 3, 1, {}, {});
    appendLine(v, bad, 1, 1, {}, {});
    appendRadialFill(v, {0, 0}, 5, nan, 0, {});
    appendRadialFill(v, {0, 0}, -1, 0.5f, 0, {});
    appendConvexPolygon(v, bad, 3, {});
    EXPECT_TRUE(v.empty());
    const Vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    appendConvexPolygon(v, square, 4, {});
    EXPECT_EQ(v.size(), 6u);
}

}  // namespace
}  // namespace rot::gfx
