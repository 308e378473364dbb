// The world's share of shots: the flights of remote bullets and own tracers, the colliders the
// templates carry for the shot reports, and reports that name real objects and avatars.
#include <gtest/gtest.h>

#include <string>

#include "game/aim/aim_module.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/object_records.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"
#include "world/objects/object_script.h"
#include "world/objects/object_templates.h"
#include "world/objects/projectiles.h"
#include "world/objects/shot_colliders.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

// Flies the remote bullet and the own tracer step by step, checks the colliders that templates
// carry, and follows shots from a ray hit to the report sent to the server. SetUp boots, starts
// and welcomes the scene first, so ctl() and the modules are ready in each test. Flight tests keep
// an object's handle and watch for the frame in which it goes empty. Report tests let the server
// list objects and avatars, cast a ray with hitAt, pass the hit to the aim module and read the
// emit back from the socket.
class ShotsTest : public rot::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
        welcome();
    }
    // The template must have Flight on its root object, because the result of get is dereferenced
    // at once. A flight that ends destroys its object and leaves the reference dangling, so tests
    // take a handle beforehand and ask that.
    template <class Flight>
    Flight& flight(std::string_view templateName) {
        GameObject* o = engine->instantiate(templateName);
        EXPECT_NE(o, nullptr);
        return *o->get<Flight>();
    }
    game::AimModule& aim() const { return module<game::AimModule>(); }
    // The ray starts 2 units left of p and runs 4 to the right: for p = (20, 30) it covers x 18 to
    // 22 at y 30. The mask admits the one named layer, so colliders on other layers cannot be
    // returned.
    std::optional<RaycastHit> hitAt(Vec2 p, const char* layer) const {
        return engine->service<PhysicsSystem>()->raycast({p.x - 2, p.y}, {1, 0}, 4,
                                                         layerMask({layer}));
    }
};

TEST_F(ShotsTest, ARemoteBulletLandsOnItsTenthStep) {
    Bullet& b = flight<Bullet>(kBulletTemplate);
    ObjectHandle o = b.gameObject().handle();
    b.setData({0, 0, 1}, {11, 0, 1}, ctl());
    EXPECT_TRUE(b.trail->activeSelf());
    // One step covers 1.21 of 11 units, or 0.11 of the way. At that rate nine steps reach 0.99 and
    // the tenth passes the end, hence alive after 1 + 8 frames and gone after one more.
    frames(1);
    EXPECT_NEAR(o->worldPosition().x, 1.21f, 1e-5f);
    frames(8);
    ASSERT_TRUE(o.get());
    frames(1);
    EXPECT_FALSE(o.get());
}

TEST_F(ShotsTest, ATracerEndsAtAContactOnlyWhenItKnowsTheController) {
    GameObject& wall = engine->create("wall");
    wall.setWorldPosition({5, 0, 0});
    wall.add<BoxCollider2D>().setSize({1, 1});
    struct Case {
        bool withController;
        int stepsAlive;
    };
    // Both flights go from x 0 to 10 through the same wall, 1 wide around x 5. With the controller
    // the contact ends the tracer early; with nullptr it passes through and flies its full length.
    for (const Case c : {Case{true, 4}, Case{false, 9}}) {
        newBullet& t = flight<newBullet>(kTracerTemplate);
        ObjectHandle o = t.gameObject().handle();
        t.setData({0, 0, -5}, {10, 0, 0}, c.withController ? ctl() : nullptr);
        int alive = 0;
        // The frame that destroys the tracer is not counted. The bound of 20 ends the loop for a
        // tracer that would never land.
        while (o.get() && alive < 20) {
            frames(1);
            if (o.get()) ++alive;
        }
        EXPECT_EQ(alive, c.stepsAlive) << c.withController;
    }
}

TEST_F(ShotsTest, DirectionSpritesFollowTheWayNumbering) {
    Bullet& b = flight<Bullet>(kBulletTemplate);
    b.setDirection(4);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(b.ways[static_cast<std::size_t>(i)]->activeSelf(), i == 4) << i;
    EXPECT_EQ(b.ways[4]->name(), "upLeft");
    // The ways are numbered 0 to 7, so 8 matches none and the sprite shown for 4 has to go out
    // too.
    b.setDirection(8);
    for (const ObjectHandle& w : b.ways) EXPECT_FALSE(w->activeSelf());
}

TEST_F(ShotsTest, EveryTemplateCarriesTheColliderOfItsKind) {
    int objects = 0, built = 0;
    for (const TemplateShape& shape : objectTemplateShapes()) {
        SCOPED_TRACE(std::string(shape.name));
        GameObject* v = engine->instantiate(shape.name);
        ASSERT_NE(v, nullptr);
        GameObject* col = v->findDeep("objCol");
        GameObject* buildCol = v->findDeep("buildCol");
        // objCol must be a direct child of the root and its last one, while buildCol sits exactly
        // one level deeper. Each kind also rules out the other's collider, so a template with both
        // fails.
        switch (shotColliderOf(shape.name)) {
            case ShotCollider::Object:
                ++objects;
                ASSERT_NE(col, nullptr);
                EXPECT_EQ(col->parent(), v);
                EXPECT_EQ(v->child(static_cast<long long>(v->childCount()) - 1), col);
                EXPECT_EQ(buildCol, nullptr);
                break;
            case ShotCollider::Built:
                ++built;
                ASSERT_NE(buildCol, nullptr);
                EXPECT_EQ(buildCol->parent()->parent(), v);
                EXPECT_EQ(col, nullptr);
                break;
            case ShotCollider::None:
                EXPECT_EQ(col, nullptr);
                EXPECT_EQ(buildCol, nullptr);
                EXPECT_EQ(v->getInChildren<Collider2D>(true), nullptr);
                break;
        }
        for (GameObject* c : {col, buildCol}) {
            if (!c) continue;
            EXPECT_EQ(c->layer(), layerFromName("Barrier"));
            ASSERT_NE(c->get<BoxCollider2D>(), nullptr);
            EXPECT_TRUE(c->get<BoxCollider2D>()->isTrigger());
        }
        engine->destroy(*v);
    }
    // The totals catch what the loop cannot: a template that lost both its collider and its kind
    // would pass above as None. Adding or removing a template with a collider means updating them.
    EXPECT_EQ(objects, 31);
    EXPECT_EQ(built, 31);
    // The tracer: a trigger circle on a dynamic body; the remote bullet has no collider.
    GameObject* tracer = engine->instantiate(kTracerTemplate);
    ASSERT_NE(tracer->get<Rigidbody2D>(), nullptr);
    EXPECT_EQ(tracer->get<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    EXPECT_TRUE(tracer->get<Collider2D>()->isTrigger());
    EXPECT_EQ(engine->instantiate(kBulletTemplate)->getInChildren<Collider2D>(true), nullptr);
    // An avatar's hit circle: its parent carries the avatar's component.
    GameObject* avatar = engine->instantiate(kPlayerTemplate);
    GameObject* pCol = avatar->findDeep("pCol");
    ASSERT_NE(pCol, nullptr);
    EXPECT_EQ(pCol->layer(), layerFromName("Barrier2"));
    EXPECT_NE(pCol->parent()->get<Player_control3>(), nullptr);
}

TEST_F(ShotsTest, HitsOnRealObjectsAndAvatarsNameThem) {
    serverSends("objectsNearby",
                rot::test::objectRecord({{"id", 31}, {"type", "zombie"}, {"x", 20}, {"y", 30}}));
    serverSends("objectsNearby",
                rot::test::objectRecord({{"id", 32}, {"type", "wallL"}, {"x", 40}, {"y", 30}}));
    serverSends("playersNearbyL", Json{{"l", Json::array({Json::array({"1", 77, 60, 30})})}});
    // The first step puts an object's visual, and the collider on it, onto its container, so the
    // rays below need frames to have run.
    frames(2);
    struct Case {
        const char* layer;
        const char* t;
        int64_t id;
    };
    const Case cases[] = {{"Barrier", "o", 31}, {"Barrier", "o", 32}, {"Barrier2", "p", 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id));
        // Emits of earlier cases are dropped, so the single cSh expected below comes from this
        // hit.
        socket().clearEmits();
        const game::WorldView& world = *ctl()->find<game::WorldView>();
        GameObject* o = c.id == 77 ? world.listedAvatar(77) : world.listedObject(c.id);
        ASSERT_NE(o, nullptr);
        const std::optional<RaycastHit> hit = hitAt(o->worldPosition().xy(), c.layer);
        ASSERT_TRUE(hit);
        aim().bCol(*hit);
        const auto sent = socket().emitsNamed("cSh");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].data["t"], c.t);
        EXPECT_EQ(sent[0].data["id"], c.id);
    }
}

TEST_F(ShotsTest, ARemoteShotPlaysItsListedShootersShot) {
    serverSends("playersNearbyL", Json{{"l", Json::array({Json::array({"1", 77, 60, 30})})}});
    GameObject* avatar = ctl()->find<game::WorldView>()->listedAvatar(77);
    ASSERT_NE(avatar, nullptr);
    auto* pc = avatar->getInChildren<Player_control3>();
    ASSERT_NE(pc, nullptr);
    // A known state beforehand shows that "shoot" comes from the message. Its "p" of 77.9 is cut
    // to 77, the id of the listed avatar.
    pc->animationState = "idle";
    aim().bcProcessor(Json{{"p", 77.9}, {"x", 1}, {"y", 1}, {"x1", 2}, {"y1", 2}});
    EXPECT_EQ(pc->animationState, "shoot");
}

}  // namespace
}  // namespace rot::world::test
