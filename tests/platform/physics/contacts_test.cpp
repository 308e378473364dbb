#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace rot::testing {
namespace {

// Records every contact it is told of, and what the world looked like at that moment.
struct ContactLog : Component {
    struct Entry {
        std::string kind;
        std::string other;
        Vec2 point;
        bool duringStep;
        Vec2 ownPosition;
        long long step;
    };
    std::vector<Entry> entries;
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.kind + ":" + e.other);
        return out;
    }
    void note(const char* kind, const Collision& c) {
        auto* physics = engine().service<PhysicsSystem>();
        entries.push_back({kind, c.otherName, c.point, physics->stepping(),
                           gameObject().worldPosition().xy(), engine().fixedStepCount()});
    }
    void onCollisionEnter(const Collision& c) override { note("enter", c); }
    void onCollisionExit(const Collision& c) override { note("exit", c); }
    void onTriggerEnter(const Collision& c) override { note("triggerEnter", c); }
    void onTriggerExit(const Collision& c) override { note("triggerExit", c); }
};

TEST_F(PhysicsTest, CollisionIsDeliveredAfterTheStepToBothSides) {
    GameObject& wall = box("Wall", {2, 0}, {1, 4}, 13);
    auto& wallLog = wall.add<ContactLog>();
    GameObject& ball = circle("Ball", {0, 0}, 0.5f);
    auto& ballLog = ball.add<ContactLog>();
    auto& rb = ball.add<Rigidbody2D>();
    rb.setVelocity({5, 0});

    engine.stepFixed(9);  // 0.9 units: the ball's edge reaches x 1.4, short of the wall at 1.5
    EXPECT_TRUE(ballLog.entries.empty());
    engine.stepFixed(4);
    ASSERT_EQ(ballLog.kinds(), (std::vector<std::string>{"enter:Wall"}));
    ASSERT_EQ(wallLog.kinds(), (std::vector<std::string>{"enter:Ball"}));
    const auto& e = ballLog.entries[0];
    EXPECT_FALSE(e.duringStep);
    // The transform already holds the stepped position when the handler runs.
    EXPECT_NEAR(e.ownPosition.x, 1.0f, 0.05f);
    EXPECT_NEAR(e.point.x, 1.5f, 0.05f);
    EXPECT_LT(ball.worldPosition().x, 1.05f);  // stopped by the wall

    rb.setVelocity({0, 0});
    rb.teleport({-5, 0});
    engine.stepFixed(1);
    EXPECT_EQ(ballLog.kinds(), (std::vector<std::string>{"enter:Wall", "exit:Wall"}));
    EXPECT_EQ(wallLog.kinds(), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitWithoutPushing) {
    GameObject& zone = box("Zone", {2, 0}, {1, 4});
    zone.get<BoxCollider2D>()->setTrigger(true);
    auto& zoneLog = zone.add<ContactLog>();
    GameObject& ball = circle("Ball", {0, 0}, 0.25f);
    auto& ballLog = ball.add<ContactLog>();
    ball.add<Rigidbody2D>().setVelocity({5, 0});

    engine.stepFixed(50);
    expectNear(ball.worldPosition().xy(), {5, 0});  // passed through
    EXPECT_EQ(ballLog.kinds(), (std::vector<std::string>{"triggerEnter:Zone", "triggerExit:Zone"}));
    EXPECT_EQ(zoneLog.kinds(), (std::vector<std::string>{"triggerEnter:Ball", "triggerExit:Ball"}));
    EXPECT_FALSE(zoneLog.entries[0].duringStep);
}

TEST_F(PhysicsTest, ContactsReachTheRigidbodysObjectToo) {
    box("Wall", {2, 0}, {1, 4});
    GameObject& avatar = engine.create("Avatar");
    auto& avatarLog = avatar.add<ContactLog>();
    avatar.add<Rigidbody2D>().setVelocity({5, 0});
    GameObject& body = circle("BodyCol", {0, 0}, 0.5f, 0, &avatar);
    auto& bodyLog = body.add<ContactLog>();
    engine.stepFixed(20);
    EXPECT_EQ(avatarLog.kinds(), (std::vector<std::string>{"enter:Wall"}));
    EXPECT_EQ(bodyLog.kinds(), (std::vector<std::string>{"enter:Wall"}));
}

TEST_F(PhysicsTest, LayerMatrixTurnsPairsOff) {
    GameObject& wall = box("Wall", {2, 0}, {1, 4}, 14);
    auto& wallLog = wall.add<ContactLog>();
    physics.setLayerCollision(0, 14, false);
    EXPECT_FALSE(physics.layersCollide(14, 0));
    GameObject& ball = circle("Ball", {0, 0}, 0.5f);
    ball.add<Rigidbody2D>().setVelocity({5, 0});
    engine.stepFixed(50);
    EXPECT_TRUE(wallLog.entries.empty());
    expectNear(ball.worldPosition().xy(), {5, 0});
}

// On its first contact, destroys the other object, or its own.
struct Destroyer : Component {
    bool own = false;
    int calls = 0;
    void onCollisionEnter(const Collision& c) override {
        ++calls;
        GameObject* target = own ? &gameObject() : c.otherObject.get();
        if (target) engine().destroy(*target);
    }
};

TEST_F(PhysicsTest, DestroyingObjectsInsideAHandlerIsSafe) {
    GameObject& wall = box("Wall", {0, 0}, {1, 10});
    auto& wallDestroyer = wall.add<Destroyer>();
    auto& wallLog = wall.add<ContactLog>();
    // Two bullets hit the wall in the same step; the first handler removes the wall's partner and
    // the second bullet removes itself, and the wall's later handlers still run.
    GameObject& a = circle("BulletA", {-1.2f, 2}, 0.25f);
    a.add<Rigidbody2D>().setVelocity({10, 0});
    GameObject& b = circle("BulletB", {-1.2f, -2}, 0.25f);
    b.add<Rigidbody2D>().setVelocity({10, 0});
    b.add<Destroyer>().own = true;
    const ObjectHandle ha = a.handle(), hb = b.handle();

    engine.stepFixed(10);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_EQ(wallDestroyer.calls, 2);
    // The bullets' contacts ended when they went; the wall hears that after the next step.
    std::vector<std::string> kinds = wallLog.kinds();
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"enter:BulletA", "enter:BulletB", "exit:BulletA",
                                               "exit:BulletB"}));
    engine.frame(0);  // frees them
    engine.stepFixed(5);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContact) {
    GameObject& zone = box("Zone", {0, 0}, {4, 4});
    zone.get<BoxCollider2D>()->setTrigger(true);
    GameObject& ball = circle("Ball", {0, 0}, 0.25f);
    auto& ballLog = ball.add<ContactLog>();
    ball.add<Rigidbody2D>();
    engine.stepFixed(1);
    ASSERT_EQ(ballLog.kinds(), (std::vector<std::string>{"triggerEnter:Zone"}));
    zone.get<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(ballLog.entries.size(), 1u);  // not from inside setEnabled
    engine.stepFixed(1);
    EXPECT_EQ(ballLog.kinds(), (std::vector<std::string>{"triggerEnter:Zone", "triggerExit:Zone"}));
}

// A static trigger moved at every step leads its motion with a wider tree box; a small trigger
// body ahead of it must be entered when the true shapes meet, once, and left once.
TEST_F(PhysicsTest, ColliderMovedOntoATracerEntersAndLeavesOnce) {
    GameObject& mover = box("Mover", {0, 0}, {1, 1}, 13);
    mover.get<BoxCollider2D>()->setTrigger(true);
    auto& moverLog = mover.add<ContactLog>();
    GameObject& tracer = circle("Tracer", {3, 0}, 0.05f);
    tracer.get<CircleCollider2D>()->setTrigger(true);
    tracer.add<Rigidbody2D>().setFreezeRotation(true);

    for (int n = 1; n <= 50; ++n) {
        mover.setWorldPosition({0.1f * static_cast<float>(n), 0, 0});
        engine.stepFixed(1);
    }
    ASSERT_EQ(moverLog.kinds(),
              (std::vector<std::string>{"triggerEnter:Tracer", "triggerExit:Tracer"}));
    // The edges meet at x 2.45 and part at 3.55.
    const auto& enter = moverLog.entries[0];
    const auto& exit = moverLog.entries[1];
    EXPECT_NEAR(enter.ownPosition.x, 2.5f, 0.06f);
    EXPECT_NEAR(exit.ownPosition.x, 3.6f, 0.06f);
    // Halfway between the two shapes' centres, not the tree box's.
    EXPECT_NEAR(enter.point.x, (enter.ownPosition.x + 3) / 2, 1e-3f);
    EXPECT_NEAR(enter.point.y, 0, 1e-3f);
    expectNear(tracer.worldPosition().xy(), {3, 0});
}

}  // namespace
}  // namespace rot::testing
