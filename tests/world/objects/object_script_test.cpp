// The world object component at its fixed steps: the move regimes, facing borders, wall fading,
// tile flips and damage-area growth.
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/sprite_renderer.h"
#include "tests/world/objects/object_scene.h"
#include "world/objects/object_script.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

TEST(ObjectFacing, BordersOfTheFacingsAndQuadrants) {
    struct Row {
        float d;
        int facing, wideFacing, quadrant;
    };
    const Row rows[] = {
        {270, 0, 0, 1},    {240, 0, 0, 0}, {300, 0, 0, 1},    {300.5f, 2, 2, 1}, {239.9f, 1, 0, 0},
        {230, 1, 0, 0},    {220, 1, 0, 0}, {219.9f, 1, 1, 0}, {180, 1, 1, 0},    {120, 1, 1, 3},
        {119.9f, 3, 3, 3}, {90, 3, 3, 3},  {60, 3, 3, 2},     {59.9f, 2, 3, 2},  {30, 2, 3, 2},
        {29.9f, 2, 2, 2},  {45, 2, 3, 2},  {0, 2, 2, 2},      {360, 2, 2, 1},    {89.9f, 3, 3, 2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(mobFacing(r.d, false), r.facing) << r.d;
        EXPECT_EQ(mobFacing(r.d, true), r.wideFacing) << r.d;
        EXPECT_EQ(batQuadrant(r.d), r.quadrant) << r.d;
    }
    // Counter-clockwise from +x; below the start it is 360 less the unsigned angle.
    EXPECT_FLOAT_EQ(directionAngle({0, 0}, 0, -1), 270);
    EXPECT_FLOAT_EQ(directionAngle({0, 0}, -1, 0), 180);
    EXPECT_NEAR(directionAngle({0, 0}, 1, 1), 45, 1e-4);
    EXPECT_FLOAT_EQ(directionAngle({0, 0}, 0, 1), 90);
    EXPECT_NEAR(directionAngle({0, 0}, 1, -1), 315, 1e-4);
}

class ObjectScriptTest : public ObjectSceneTest {
  protected:
    float x(int64_t id) const { return container(id).worldPosition().x; }
    // Which of the first four children of `group` are shown, as "0100".
    static std::string shown(GameObject* group) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += group->child(i)->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(ObjectScriptTest, MoveRegimesByDistance) {
    struct Row {
        float to;
        float afterOneStep;  // NaN: checked before any step
        const char* what;
    };
    const float now = std::nanf("");
    const Row rows[] = {
        {13.125f, now, "12 away snaps at once, halves to even: 13.12"},
        {13.375f, now, "snapped, halves to even upward: 13.38"},
        {3, 1 + 2 * 0.18f, "2 away follows by 9 x step"},
        {6, 1 + 5 * 0.1f, "5 away moves linearly over 0.2 s"},
    };
    const float rounded[] = {13.12f, 13.38f};
    int64_t id = 1;
    for (const Row& r : rows) {
        send({{"id", id}, {"x", 1}, {"y", 1}, {"type", "tree1"}});
        frames(2);
        // As the update step does: the server position, then the move.
        script(id).x2 = r.to;
        script(id).SetDest({r.to, 1, 5}, 0.2f);
        if (std::isnan(r.afterOneStep)) {
            EXPECT_FLOAT_EQ(x(id), rounded[id - 1]) << r.what;
            EXPECT_FLOAT_EQ(script(id).target.x, r.to) << r.what;
        } else {
            frames(1);
            EXPECT_NEAR(x(id), r.afterOneStep, 1e-5) << r.what;
        }
        ++id;
    }
    // A move time that is not a positive finite number places the object at once.
    for (const float bad : {0.0f, -0.1f, std::nanf("")}) {
        script(4).SetDest({20, 1, 5}, bad);
        EXPECT_FLOAT_EQ(x(4), 20) << bad;
        script(4).x2 = 14;
        script(4).SetDest({14, 1, 5}, 0.2f);
        frames(20);
    }
}

TEST_F(ObjectScriptTest, CreaturesFaceTheirWayAndPetsStand) {
    send({{"id", 1}, {"x", 5}, {"y", 5}, {"type", "Dog"}});
    send({{"id", 2}, {"x", 5}, {"y", 5}, {"type", "chick"}});
    send({{"id", 3}, {"x", 5}, {"y", 5}, {"type", "bat1"}});
    frames(3);
    struct Row {
        float dx, dy;
        const char* dogRun;
        bool verticalShadow;
        const char* chick;
        const char* bat;
    };
    const Row rows[] = {
        {0, -2, "1000", true, "1000", "0100"},                  // straight down, d 270
        {-2, 0, "0100", false, "0100", "1000"},                 // left, d 180
        {2, 2, "0010", false, "0001", "0010"},                  // up-right, d 45
        {0, 2, "0001", true, "0001", "0001"},                   // up, d 90
        {-1.28557f, -1.53209f, "0100", false, "1000", "1000"},  // d 230
    };
    for (const Row& r : rows) {
        for (int id : {1, 2, 3}) {
            const Vec3 at = container(id).worldPosition();
            send({{"id", id}, {"x", at.x + r.dx}, {"y", at.y + r.dy}});
        }
        // The record's own frame is the first step of the move.
        EXPECT_EQ(shown(visual(1).child(5)), r.dogRun) << r.dx << "," << r.dy;
        EXPECT_EQ(shown(visual(1).child(4)), "0000");
        EXPECT_EQ(visual(1).child(1)->activeSelf(), r.verticalShadow);
        EXPECT_EQ(visual(1).child(2)->activeSelf(), !r.verticalShadow);
        EXPECT_EQ(shown(visual(2).child(2)), r.chick) << r.dx << "," << r.dy;
        EXPECT_EQ(shown(visual(3).child(1)), r.bat) << r.dx << "," << r.dy;
        frames(60);
    }
    // Arrived and standing: the idle facing of the last way, the run facings hidden.
    EXPECT_EQ(shown(visual(1).child(5)), "0000");
    EXPECT_EQ(shown(visual(1).child(4)), "0100");
    EXPECT_EQ(shown(visual(2).child(1)), "1000");
}

TEST_F(ObjectScriptTest, WallsFadeNearTheOwnAvatarOnTheirPhase) {
    GameObject& avatar = engine->create("ownAvatar");
    avatar.setWorldPosition({100, 100, 0});
    standInOwnAvatar().userPlayer = avatar.handle();
    // Id 7 checks first at 0.75 s, id -3 (remainder 2) likewise; id 5 at 0.25 s.
    for (int64_t id : {7, -3, 5}) send({{"id", id}, {"x", 101}, {"y", 100}, {"type", "wallL"}});
    script(7).hp = 0.5f;
    const auto tintOf = [&](int64_t id) {
        return visual(id).child(1)->get<SpriteRenderer>()->color;
    };
    frames(13);  // 0.26 s
    EXPECT_FLOAT_EQ(tintOf(5).a, 120 / 255.0f);
    EXPECT_FLOAT_EQ(tintOf(7).a, 1);
    EXPECT_FLOAT_EQ(tintOf(-3).a, 1);
    frames(25);  // 0.76 s
    for (int64_t id : {7, -3}) EXPECT_FLOAT_EQ(tintOf(id).a, 120 / 255.0f) << id;
    const Color c = tintOf(7);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 127 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 127 / 255.0f);
    // The corner wall's two side sprites take the tint too.
    EXPECT_FLOAT_EQ(visual(7).child(1)->child(1)->get<SpriteRenderer>()->color.g, 127 / 255.0f);
    // Away again: opaque at the next check, 0.35 s later; hp beyond 1 stays at 255.
    avatar.setWorldPosition({0, 0, 0});
    script(7).hp = 2;
    frames(17);
    EXPECT_FLOAT_EQ(tintOf(7).a, 1);
    EXPECT_FLOAT_EQ(tintOf(7).g, 1);
}

TEST_F(ObjectScriptTest, TilesFlipByIdAndDamageAreasGrow) {
    struct Row {
        int64_t id;
        bool flipX, flipY;
    };
    for (const Row r : {Row{4, false, false}, Row{5, true, true}, Row{6, false, true},
                        Row{7, true, false}, Row{-1 - 4, true, false}}) {
        send({{"id", r.id}, {"x", 1}, {"y", 1}, {"type", "tile"}});
        frames(1);
        const SpriteRenderer* s = visual(r.id).get<SpriteRenderer>();
        EXPECT_EQ(s->flipX, r.flipX) << r.id;
        EXPECT_EQ(s->flipY, r.flipY) << r.id;
    }
    // The record's own frame is the area's first step.
    send({{"id", 20}, {"x", 1}, {"y", 1}, {"type", "cDmg"}, {"tL", 1000}});
    GameObject* area = visual(20).child(0);
    EXPECT_FLOAT_EQ(area->transform().localScale.x, 0.01f);
    frames(1);
    EXPECT_NEAR(area->transform().localScale.x, 0.01f + 0.99f / 50, 1e-6);
    float last = area->transform().localScale.x;
    for (int i = 0; i < 48; ++i) {
        frames(1);
        EXPECT_GT(area->transform().localScale.x, last);
        last = area->transform().localScale.x;
    }
    EXPECT_LT(last, 1);
    frames(2);
    EXPECT_FLOAT_EQ(area->transform().localScale.x, 1);
}

}  // namespace
}  // namespace rot::world::test
