// Moving a static body with its tree box leading the motion, judged by what Box2D's tree holds:
// the tree box must hold the true shape's box after every move, the shape must be the true one
// again, and the proxy must go back into the tree far less often than with Box2D's own move.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/physics/leading_box.h"

namespace rot::testing {
namespace {

bool holds(const b2AABB& outer, const b2AABB& inner) {
    return outer.Contains(inner);
}

bool sameBox(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
}

// One static body with one fixture in a world of its own.
struct RawBody {
    b2World world{b2Vec2(0, 0)};
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;

    explicit RawBody(const b2Shape& shape) {
        b2BodyDef def;
        def.type = b2_staticBody;
        body = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = &shape;
        fixture = body->CreateFixture(&fd);
    }
    const b2AABB& tree() const { return *treeBoxOf(world, *fixture); }
    b2AABB trueBox() const {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        return box;
    }
};

// The rule the leading box is built on: Box2D keeps a tree box only while it holds the shape's box
// and stands within five margins of it, so its own move of a box by 0.1 a step re-inserts often.
TEST(LeadingBox, TheTreeKeepsABoxOnlyNearTheShape) {
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    RawBody r(box);
    const b2AABB start = r.tree();
    EXPECT_NEAR(start.upperBound.x, 0.4f + 0.01f + b2_aabbExtension, 1e-5f);

    r.body->SetTransform({0.1f, 0}, 0);  // still inside: kept
    EXPECT_TRUE(sameBox(r.tree(), start));
    r.body->SetTransform({0.11f, 0}, 0);  // out of it: put back around the shape
    EXPECT_NEAR(r.tree().upperBound.x, 0.11f + 0.41f + b2_aabbExtension, 1e-5f);

    // A tree box more than five margins wider than the shape's box is shrunk at the next move.
    auto& s = static_cast<b2PolygonShape&>(*r.fixture->GetShape());
    const b2PolygonShape saved = s;
    s.SetAsBox(1.0f, 0.4f, {0.6f, 0}, 0);
    r.body->SetTransform({1, 0}, 0);
    s = saved;
    const b2AABB wide = r.tree();
    EXPECT_NEAR(wide.upperBound.x, 1 + 1.6f + 0.01f + b2_aabbExtension, 1e-5f);
    r.body->SetTransform({1.1f, 0}, 0);
    EXPECT_FALSE(sameBox(r.tree(), wide));
}

enum class Shape { Box, TurnedBox, Circle };

struct MoveCase {
    const char* label;
    Shape shape;
    float bodyAngle;
    std::function<b2Vec2(int)> step;  // the motion of the n-th move
    int maxReinserts;                 // of 60 moves
    b2Vec2 start{0, 0};
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.label;
}

class LeadingBoxMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LeadingBoxMoves, TreeBoxHoldsTheShapeAndTheShapeStaysTrue) {
    const MoveCase& c = GetParam();
    std::unique_ptr<b2Shape> shape;
    if (c.shape == Shape::Circle) {
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_radius = 0.4f;
        circle->m_p = {0.1f, 0};
        shape = std::move(circle);
    } else {
        auto box = std::make_unique<b2PolygonShape>();
        box->SetAsBox(0.4f, 0.25f, {0.1f, -0.05f}, c.shape == Shape::TurnedBox ? 0.5f : 0.0f);
        shape = std::move(box);
    }
    RawBody r(*shape);
    const auto& fitted = static_cast<const b2PolygonShape&>(*r.fixture->GetShape());
    const b2PolygonShape truePolygon =
        c.shape == Shape::Circle ? b2PolygonShape() : static_cast<const b2PolygonShape&>(*shape);

    b2Vec2 at = c.start;
    r.body->SetTransform(at, c.bodyAngle);
    int reinserts = 0;
    for (int n = 0; n < 60; ++n) {
        const b2Vec2 motion = c.step(n);
        at += motion;
        const b2AABB before = r.tree();
        moveLeadingBox(r.world, *r.body, at, c.bodyAngle, motion);
        ASSERT_TRUE(holds(r.tree(), r.trueBox())) << "move " << n;
        // Kept or put back, the tree box never stands far from the shape.
        const b2AABB t = r.tree(), s = r.trueBox();
        EXPECT_LT(std::max({s.lowerBound.x - t.lowerBound.x, s.lowerBound.y - t.lowerBound.y,
                            t.upperBound.x - s.upperBound.x, t.upperBound.y - s.upperBound.y}),
                  1.5f + 1.0e-6f * std::max(std::fabs(at.x), std::fabs(at.y)))
            << "move " << n;
        if (!sameBox(before, r.tree())) ++reinserts;
        EXPECT_EQ(r.body->GetPosition(), at);
        if (c.shape != Shape::Circle) {
            ASSERT_EQ(fitted.m_count, truePolygon.m_count);
            for (int i = 0; i < fitted.m_count; ++i)
                ASSERT_EQ(fitted.m_vertices[i], truePolygon.m_vertices[i]) << "move " << n;
        }
    }
    EXPECT_LE(reinserts, c.maxReinserts);
}

b2Vec2 steady(int) {
    return {0.1f, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Moves, LeadingBoxMoves,
    ::testing::Values(
        // Box2D's own move re-inserts about every step at these speeds.
        MoveCase{"steady", Shape::Box, 0, steady, 8},
        MoveCase{"diagonalDownLeft", Shape::Box, 0, [](int) { return b2Vec2(-0.08f, -0.1f); }, 11},
        MoveCase{"fast", Shape::Box, 0, [](int) { return b2Vec2(0, 0.7f); }, 40},
        MoveCase{"crawl", Shape::Box, 0, [](int) { return b2Vec2(0.004f, 0); }, 3},
        MoveCase{"turnedFixture", Shape::TurnedBox, 0, steady, 8},
        // Where a unit in the last place is a sixteenth: rounding must not leave the shape out.
        MoveCase{"farAway",
                 Shape::Box,
                 0,
                 [](int) { return b2Vec2(0.1f, 0.1f); },
                 60,
                 {-9.9e5f, 9.9e5f}},
        MoveCase{"midway", Shape::Box, 0, steady, 8, {3.0e4f, -3.0e4f}},
        // Back against the motion every ten moves, and to and fro at every move.
        MoveCase{"reversing", Shape::Box, 0,
                 [](int n) { return b2Vec2((n / 10) % 2 ? -0.1f : 0.1f, 0.02f); }, 12},
        MoveCase{"toAndFro", Shape::Box, 0, [](int n) { return b2Vec2(n % 2 ? -0.15f : 0.15f, 0); },
                 60},
        // Box2D's own path: as often as it likes.
        MoveCase{"turnedBody", Shape::Box, 0.3f, steady, 60},
        MoveCase{"circle", Shape::Circle, 0, steady, 60}));

}  // namespace
}  // namespace rot::testing
