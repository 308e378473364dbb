// A static collider moved at every step has a tree box wider than its shape, leading its motion:
// queries must still see only the true shape, wherever it goes.
#include <optional>
#include <string>

#include "tests/platform/physics/physics_fixture.h"

namespace rot::testing {
namespace {

// A unit box on "Barrier" moved along x a step at a time.
class MovedCollider : public PhysicsTest {
  protected:
    MovedCollider() : mover(box("Mover", {0, 0}, {1, 1}, 13)) { engine.stepFixed(1); }

    void moveBy(float dx) {
        const Vec3 p = mover.worldPosition();
        mover.setWorldPosition({p.x + dx, p.y, 0});
        engine.stepFixed(1);
    }
    std::string at(Vec2 p) {
        auto hit = physics.overlapPoint(p);
        return hit ? hit->name : "";
    }
    // A ray straight up past x: does it find the mover?
    bool rayUpFinds(float x) {
        return physics.raycast({x, -5}, {0, 1}, 10).has_value() &&
               physics.raycastAll({x, -5}, {0, 1}, 10).size() == 1;
    }
    // The mover's true extent along x, probed just inside and just outside both edges.
    void expectExtent(float left, float right, int move) {
        const float in = 0.02f, out = 0.02f;
        EXPECT_EQ(at({left + in, 0}), "Mover") << "move " << move;
        EXPECT_EQ(at({right - in, 0}), "Mover") << "move " << move;
        EXPECT_EQ(at({left - out, 0}), "") << "move " << move;
        EXPECT_EQ(at({right + out, 0}), "") << "move " << move;
        EXPECT_TRUE(rayUpFinds(right - in)) << "move " << move;
        EXPECT_FALSE(rayUpFinds(right + out)) << "move " << move;
        EXPECT_FALSE(rayUpFinds(left - out)) << "move " << move;
    }

    GameObject& mover;
};

TEST_F(MovedCollider, QueriesAheadOfTheMotionFindNothing) {
    for (int n = 1; n <= 6; ++n) moveBy(0.1f);
    // The true box is [0.1, 1.1]; points and rays well inside the leading tree box miss.
    expectExtent(0.1f, 1.1f, 6);
    for (float x : {1.2f, 1.5f, 1.9f}) {
        EXPECT_EQ(at({x, 0}), "");
        EXPECT_FALSE(rayUpFinds(x));
    }
    // A ray from ahead hits the true edge.
    auto hit = physics.raycast({5, 0}, {-1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 1.1f, 1e-4f);
    EXPECT_NEAR(hit->distance, 3.9f, 1e-4f);
}

TEST_F(MovedCollider, MovingBackAgainstItsMotionIsFollowed) {
    float x = 0;
    for (int n = 1; n <= 30; ++n) {
        const float dx = n <= 8 ? 0.1f : -0.13f;
        moveBy(dx);
        x += dx;
        expectExtent(x - 0.5f, x + 0.5f, n);
    }
    // A jump far back and a stop: still only where it is.
    moveBy(-4.0f);
    expectExtent(x - 4.5f, x - 3.5f, 31);
    engine.stepFixed(3);
    expectExtent(x - 4.5f, x - 3.5f, 32);
}

TEST_F(MovedCollider, ShapeChangeWhileTheBoxLeadsIsTheNewShape) {
    for (int n = 1; n <= 4; ++n) moveBy(0.1f);
    // Narrowed in place while its wide tree box stands, then moved on.
    mover.get<BoxCollider2D>()->setSize({0.4f, 0.4f});
    engine.stepFixed(1);
    expectExtent(0.2f, 0.6f, 4);
    EXPECT_EQ(at({0.4f, 0.3f}), "");
    for (int n = 5; n <= 8; ++n) moveBy(0.1f);
    expectExtent(0.6f, 1.0f, 8);
    // Widened on the move.
    mover.get<BoxCollider2D>()->setSize({2, 1});
    moveBy(0.1f);
    expectExtent(-0.1f, 1.9f, 9);
}

}  // namespace
}  // namespace rot::testing
