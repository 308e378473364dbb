// The aim and shot step in the game scene: the dead zone, the wind-up and the cadence of each
// weapon kind, the rays against "Barrier" then "Barrier2", the shot reports of every collider kind
// and of misses, the rounds, and the markers.
#include <string>

#include "game/widgets.h"
#include "tests/game/aim/aim_fixture.h"

namespace rot::test {
namespace {

using game::isShown;

TEST_F(AimTest, TheStickSitsInTheShootAreaWithTheScenesBackground) {
    const ui::Joystick* stick = aim().variableJoystickShooter.get();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->gameObject().parent()->name(), "variableJoystickShooterObj");
    EXPECT_EQ(stick->background.get(), ctl()->objects().variableJoystickShooterBgObj.get());
    // At rest the background is hidden and the resting picture shows in its place.
    frames(1);
    EXPECT_FALSE(isShown(ctl()->objects().variableJoystickShooterBgObj));
}

TEST_F(AimTest, TheDeadZoneKeepsTheStickAtRest) {
    aimStep(0.02f, 0);
    EXPECT_FALSE(ctl()->control.isAiming);
    EXPECT_FALSE(isShown(ctl()->objects().proj[0]));
    EXPECT_TRUE(avatar->animations.empty());

    aimStep(0.03f, 0);
    EXPECT_TRUE(ctl()->control.isAiming);
    EXPECT_TRUE(avatar->isAiming);
    EXPECT_EQ(ctl()->control.shootAngle, 0);
    ASSERT_FALSE(avatar->animations.empty());
    EXPECT_EQ(avatar->animations.back(), (std::pair<std::string, int>{"none", 1}));  // right
    EXPECT_TRUE(isShown(ctl()->objects().proj[0]));

    aimStep(0, 0);
    EXPECT_FALSE(ctl()->control.isAiming);
    EXPECT_FALSE(avatar->isAiming);
    EXPECT_FALSE(isShown(ctl()->objects().proj[0]));
    EXPECT_EQ(aim().holdingShooting, 0);
}

TEST_F(AimTest, EachWeaponKindWindsUpThenFiresEvery1Point1ShotCooldowns) {
    struct Case {
        const char* weapon;
        bool classic;
        int firstShotStep;
    };
    // With shotCD 0.5: ranged 0.3 + 13 steps, melee 0.4 + 8, classic 0.5 + 3 pass 0.55.
    const Case cases[] = {{"AK47", false, 14}, {"none", false, 9}, {"AK47", true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon + std::string(c.classic ? " classic" : ""));
        socket().clearEmits();
        ctl()->weapon.WeaponOn = c.weapon;
        ctl()->weapon.weaponDistance = 6;
        ctl()->mode.isClassic = c.classic;
        aimStep(0, 0);
        aim().shootLastTime = 0;
        EXPECT_EQ(holdUntilReports(1, 0, 1), c.firstShotStep);
        EXPECT_EQ(holdUntilReports(1, 0, 2), 28);
        // Ranged aiming in classic mode holds the avatar still.
        EXPECT_EQ(ctl()->control.canRunClassic, !(c.classic && std::string(c.weapon) != "none"));
        ctl()->control.canRunClassic = true;
    }
}

TEST_F(AimTest, ARangedMissReportsTheFarEndAndTheLastHitId) {
    ranged();
    holdUntilReports(1, 0, 1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(dumpJson(reports()[0]),
              R"({"t":"o","id":1000000,"sid":1,"x":109,"y":150,"a":0,"x1":100.5,"y1":150})");
    EXPECT_EQ(ctl()->weapon.ammo, 99);
    EXPECT_EQ(avatar->shots, 1);
    EXPECT_NE(engine->find("clientBullet"), nullptr);

    GameObject& target = object(17, 103, 100);
    holdUntilReports(1, 0, 2);
    EXPECT_EQ(dumpJson(reports()[1]),
              R"({"t":"o","id":17,"sid":2,"x":102.6,"y":150,"a":0,"x1":100.5,"y1":150})");
    engine->destroy(target);
    frames(1);
    holdCamera();
    holdUntilReports(1, 0, 3);
    EXPECT_EQ(reports()[2]["id"], 1000017);
}

TEST_F(AimTest, TheNextReportCountsOnFromTheSnapshotsShotNumber) {
    serverSends("HUD", Json{{"j", 1}, {"s", 40}});
    serverSends("HUD", Json{{"j", 1}, {"s", 12}});  // never lowered
    holdCamera();
    holdUntilReports(1, 0, 1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]["sid"], 41);
}

TEST_F(AimTest, RaysTryBarrierFirstAndReportEachColliderKind) {
    ranged();
    player(42, 102, 100);
    GameObject& wall = object(7, 105, 100);
    holdUntilReports(1, 0, 1);
    EXPECT_EQ(reports().back()["t"], "o");
    EXPECT_EQ(reports().back()["id"], 7);

    engine->destroy(wall);
    frames(1);
    holdCamera();
    holdUntilReports(1, 0, 2);
    EXPECT_EQ(reports().back()["t"], "p");
    EXPECT_EQ(reports().back()["id"], 42);
    EXPECT_FLOAT_EQ(reports().back()["x"].get<float>(), 101.7f);
    EXPECT_EQ(aim().objID, 1000042);
}

TEST_F(AimTest, AColliderOfNoKnownKindOrWithoutItsObjectReportsNothing) {
    struct Case {
        const char* name;
        bool identified;
        bool logs;
    };
    // Logged once per scene: the second case without its object logs nothing more.
    const Case cases[] = {
        {"rock", true, false}, {"objCol", false, true}, {"buildCol", true, false}};
    ranged();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket().clearEmits();
        logLines.clear();
        GameObject& thing = object(5, 103, 100, c.name, c.identified);
        const int before = avatar->shots;
        for (int i = 0; i < 60; ++i) aimStep(1, 0);
        EXPECT_GT(avatar->shots, before);
        EXPECT_TRUE(reports().empty());
        EXPECT_EQ(logged("belongs to no world object"), c.logs);
        engine->destroy(thing);
        frames(1);
        holdCamera();
    }
}

TEST_F(AimTest, ABuiltPartNamesTheObjectThreeLevelsUp) {
    ranged();
    GameObject& container = engine->create("object");
    container.add<StubObject>().id = 23;
    GameObject& visual = engine->create("visual", &container);
    GameObject& part = engine->create("part", &visual);
    GameObject& col = engine->create("buildCol", &part);
    col.setLayer(layerFromName("Barrier"));
    col.add<BoxCollider2D>();
    col.setWorldPosition({103, 100, 0});
    holdUntilReports(1, 0, 1);
    EXPECT_EQ(reports().back()["id"], 23);
}

TEST_F(AimTest, MeleeReachesOneAndAQuarterAlongTheAimPoint) {
    // The melee ray starts at 100.375 and reaches 101.625.
    object(3, 102.3f, 100);  // its box starts at 101.9
    holdUntilReports(1, 0, 1);
    EXPECT_EQ(dumpJson(reports()[0]),
              R"({"t":"o","id":1000000,"sid":1,"x":100.5,"y":150,"a":0,"x1":100.5,"y1":150})");
    object(4, 101.8f, 100);  // its box starts at 101.4
    holdUntilReports(1, 0, 2);
    EXPECT_EQ(reports()[1]["id"], 4);
    EXPECT_EQ(ctl()->weapon.ammo, 100);
    EXPECT_EQ(engine->find("clientBullet"), nullptr);
}

TEST_F(AimTest, WithoutRoundsARangedWeaponFiresNothingButWaitsItsCooldown) {
    ranged();
    ctl()->weapon.ammo = 1;
    holdUntilReports(1, 0, 1);
    EXPECT_EQ(ctl()->weapon.ammo, 0);
    const int shots = avatar->shots;
    for (int i = 0; i < 28; ++i) aimStep(1, 0);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(avatar->shots, shots);
    EXPECT_EQ(aim().holdingShooting, 0);  // the attempt restarted the wind-up
    EXPECT_FLOAT_EQ(aim().shootLastTime, 0.5f);
}

TEST_F(AimTest, AShortRangeHidesTheDotsButTheRayFollowsTheAim) {
    // Aimed left at range 6 first, so a stale far dot would lie behind the player.
    ranged(6);
    for (int i = 0; i < 3; ++i) aimStep(-1, 0);
    aimStep(0, 0);
    ranged(1.5f);
    object(9, 102.2f, 100);  // beyond the melee reach, within 1.5 x the range from proj0
    holdUntilReports(1, 0, 1);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_FALSE(isShown(ctl()->objects().proj[i])) << i;
    EXPECT_EQ(reports()[0]["id"], 9);
    EXPECT_FLOAT_EQ(ctl()->objects().proj[4]->worldPosition().x, 101.5f);
}

TEST_F(AimTest, MarkersFollowTheStickAndOffsetTheCamera) {
    ranged(6);
    aimStep(0, -1);
    EXPECT_EQ(ctl()->control.shootAngle, 270);
    const auto& proj = ctl()->objects().proj;
    EXPECT_FLOAT_EQ(proj[0]->worldPosition().y, 99.667f);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(isShown(proj[i])) << i;
    EXPECT_FLOAT_EQ(proj[4]->worldPosition().y, 96);
    EXPECT_FLOAT_EQ(ctl()->camera.cameraOffsetMoving.y, -3);
    ctl()->camera.canDynamicCameraOffset2 = false;
    ctl()->camera.cameraOffsetMoving = {};
    aimStep(0.5f, 0);
    EXPECT_FLOAT_EQ(ctl()->camera.cameraOffsetMoving.x, 0);
    // A range past the float grid leaves the markers where they were.
    ctl()->weapon.weaponDistance = 3e38f;
    logLines.clear();
    aimStep(1, 0);
    EXPECT_TRUE(logged("out of range"));
    EXPECT_FLOAT_EQ(proj[0]->worldPosition().x, 100.5f);
}

TEST_F(AimTest, TheAfterFrameStepRedrawsTheMarkersFromTheStick) {
    // The stick is at rest in the scene: the after-frame call sees (0, 0) and does nothing.
    ctl()->control.isAiming = true;
    const Vec3 before = ctl()->objects().proj[0]->worldPosition();
    frames(1);
    EXPECT_EQ(ctl()->objects().proj[0]->worldPosition(), before);
}

}  // namespace
}  // namespace rot::test
