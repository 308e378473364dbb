/*
 * Steps rigidbodies through a running engine and compares the object's transform, the body and the
 * overlap queries with one another. Objects come from the fixture, get a velocity, a target
 * position or a new transform, and are read back after stepFixed. Some checks sit between a change
 * and the next step, because queries must see a moved transform or a teleport without waiting for
 * one. Expected distances are velocity times steps times 0.02, the length of a fixed step.
 */
#include <cmath>
#include <limits>

#include "tests/platform/physics/physics_fixture.h"

namespace rot::testing {
namespace {

TEST_F(PhysicsTest, DynamicBodyMovesByItsVelocity) {
    struct Case {
        const char* label;
        Vec2 parentAt;
        Vec2 start;  // world
        Vec2 velocity;
        int steps;
    };
    const Case cases[] = {
        {"root object", {0, 0}, {1, 2}, {3, -4}, 50},
        {"under a moved parent", {10, -5}, {1, 2}, {3, -4}, 7},
        {"at rest", {0, 0}, {-2, 0.5f}, {0, 0}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& parent = engine.create("Parent");
        parent.setWorldPosition({c.parentAt.x, c.parentAt.y, 0});
        GameObject& o = circle("Mover", c.start, 0.25f, 0, &parent);
        o.setWorldPosition({c.start.x, c.start.y, 3});
        auto& rb = o.add<Rigidbody2D>();
        rb.setVelocity(c.velocity);
        engine.stepFixed(c.steps);
        // The start is a world position, so the parent's place must not enter the sum: the second
        // case gives {1, 2} + {3, -4} * 0.14 = {1.42, 1.44} although its parent stands at {10,
        // -5}.
        const Vec2 want = c.start + c.velocity * (c.steps * 0.02f);
        expectNear(o.worldPosition().xy(), want);
        expectNear(rb.position(), want);
        expectNear(rb.velocity(), c.velocity);
        EXPECT_EQ(o.worldPosition().z, 3);  // z is the game's, never the physics'
        // The mover goes with its parent, and the frame frees both before the next case reuses the
        // names.
        engine.destroy(parent);
        engine.frame(0);
    }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsMovedTransform) {
    GameObject& o = box("Platform", {0, 0});
    auto& rb = o.add<Rigidbody2D>();
    rb.setBodyType(BodyType::Kinematic);
    engine.stepFixed(1);

    o.setWorldPosition({5, 5, 0});
    EXPECT_TRUE(physics.overlapPoint({5, 5}));  // seen before the next step
    EXPECT_FALSE(physics.overlapPoint({0, 0}));
    engine.stepFixed(3);
    expectNear(o.worldPosition().xy(), {5, 5});
    expectNear(rb.position(), {5, 5});

    rb.setVelocity({1, 0});
    engine.stepFixed(10);
    expectNear(o.worldPosition().xy(), {5.2f, 5});

    // With the velocity at zero, the whole way from {5.2, 5} to {6, 4} has to come from
    // movePosition, within a single step.
    rb.setVelocity({0, 0});
    rb.movePosition({6, 4});
    engine.stepFixed(1);
    expectNear(o.worldPosition().xy(), {6, 4});
    expectNear(rb.velocity(), {0, 0});  // the move does not keep its velocity

    rb.teleport({-3, -3});
    expectNear(o.worldPosition().xy(), {-3, -3});
    EXPECT_TRUE(physics.overlapPoint({-3, -3}));

    rb.setBodyType(BodyType::Static);  // no velocity to move by: put there at the step
    rb.movePosition({1, 1});
    engine.stepFixed(1);
    expectNear(o.worldPosition().xy(), {1, 1});
}

TEST_F(PhysicsTest, StaticColliderFollowsReparentingAndPooling) {
    GameObject& poolA = engine.create("PoolA");
    GameObject& poolB = engine.create("PoolB");
    poolB.setWorldPosition({10, 0, 0});
    GameObject& item = box("Item", {0, 0}, {1, 1}, 0, &poolA);
    item.setLocalPosition({1, 0, 0});
    ASSERT_TRUE(physics.overlapPoint({1, 0}));

    // Passing false keeps the local position, so {1, 0} under a pool at x 10 lands at x 11.
    item.setParent(&poolB, false);
    EXPECT_FALSE(physics.overlapPoint({1, 0}));
    EXPECT_TRUE(physics.overlapPoint({11, 0}));

    poolB.setActive(false);  // pooled away
    EXPECT_FALSE(physics.overlapPoint({11, 0}));
    poolB.setWorldPosition({20, 0, 0});
    poolB.setActive(true);
    EXPECT_TRUE(physics.overlapPoint({21, 0}));
    // The step must leave the collider at 20 + 1, where reactivation put it, and not bring back a
    // place from before the pooling.
    engine.stepFixed(1);
    EXPECT_TRUE(physics.overlapPoint({21, 0}));
}

TEST_F(PhysicsTest, ChildColliderRidesItsParentsBody) {
    GameObject& avatar = engine.create("Avatar");
    auto& rb = avatar.add<Rigidbody2D>();
    // The feet have no body of their own. Half a unit wide, they span y 0.75 to 1.25 after the
    // rise, so the old point {1, 0} is clear of them.
    GameObject& feet = box("Feet", {0, 0}, {0.5f, 0.5f}, 0, &avatar);
    feet.setLocalPosition({1, 0, 0});
    rb.setVelocity({0, 5});
    engine.stepFixed(10);  // one unit up
    EXPECT_EQ(feet.get<BoxCollider2D>()->attachedRigidbody(), &rb);
    expectNear(avatar.worldPosition().xy(), {0, 1});
    EXPECT_TRUE(physics.overlapPoint({1, 1}));
    EXPECT_FALSE(physics.overlapPoint({1, 0}));

    // The body goes: the collider stays as a static one where its object is.
    engine.destroy(rb);
    EXPECT_TRUE(physics.overlapPoint({1, 1}));
    EXPECT_EQ(feet.get<BoxCollider2D>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, FrozenRotationKeepsAStruckBodyStraight) {
    for (bool freeze : {true, false}) {
        SCOPED_TRACE(freeze ? "frozen" : "free");
        GameObject& target = box("Target", {0, 0});
        target.add<Rigidbody2D>().setFreezeRotation(freeze);
        // The ball flies 0.4 above the target's centre, so the blow has a lever arm and turns the
        // target unless its rotation is frozen.
        GameObject& ball = circle("Ball", {-3, 0.4f}, 0.2f);
        ball.add<Rigidbody2D>().setVelocity({15, 0});
        engine.stepFixed(30);
        if (freeze)
            EXPECT_EQ(target.worldRotation(), 0);
        else
            EXPECT_GT(std::fabs(target.worldRotation()), 0.5f);
        EXPECT_GT(target.worldPosition().x, 0);  // it was struck
        engine.destroy(target);
        engine.destroy(ball);
        engine.frame(0);
    }
}

TEST_F(PhysicsTest, BodyIgnoresNonFiniteInput) {
    GameObject& o = circle("Ball", {0, 0});
    auto& rb = o.add<Rigidbody2D>();
    rb.setVelocity({1, 0});
    // Each of these three calls must leave the body as it was. The earlier velocity of 1 then
    // still carries it 5 * 0.02 = 0.1 along x.
    rb.setVelocity({std::numeric_limits<float>::quiet_NaN(), 0});
    rb.movePosition({std::numeric_limits<float>::infinity(), 0});
    rb.teleport({std::numeric_limits<float>::quiet_NaN(), 0});
    engine.stepFixed(5);
    expectNear(o.worldPosition().xy(), {0.1f, 0});
    EXPECT_TRUE(logged("non-finite velocity"));
}

}  // namespace
}  // namespace rot::testing
