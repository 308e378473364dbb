// The avatar component's travel, correction, facing and camera, driven through its records and
// fixed steps.
#include <cmath>
#include <vector>

#include "platform/draw/camera.h"
#include "tests/world/avatar/avatar_fixture.h"

namespace rot::world::test {
namespace {

// Places avatars at known points, gives them a target or a displacement, and compares the
// container position with values worked out by hand for fixed steps of 0.02 s. A remote avatar
// travels to the target in x2 and y2, while the own avatar is moved by the test and pulled back
// only when it strays too far from the server position. Placements made by a record are checked
// before any step runs, and travel, facing and the camera after some steps. Tick rate and camera
// settings sit in the fixture's socket object, so they are set before the steps that read them.
constexpr float kNear = 0.011f;  // positions are rounded to two decimals

TEST_F(AvatarTest, NewTargetPicksTheRegimeByDistance) {
    struct Case {
        const char* what;
        Vec2 dest;
        float at1, at5, at10;  // container x after 1, 5 and 10 steps of the 0.2 s move
        bool placedAtOnce;
        float tolerance = kNear;
    };
    // The rows sit on both sides of the limits: 10.0 still travels and 10.5 is placed, 3.0 is
    // linear and 2.9 is smooth. Linear travel divides the distance by ten steps, so 3 units
    // advance 0.3 a step: 10.3 after one, 11.5 after five, 13 after ten.
    const Case cases[] = {
        {"10.5: placed, rounded", {20.5012f, 10.004f}, 20.5f, 20.5f, 20.5f, true},
        {"10.0: linear", {20, 10}, 11, 15, 20, false},
        {"3.0: linear", {13, 10}, 10.3f, 11.5f, 13, false},
        // Each step covers 5 * dt of what is left (12.9 - 2.9 * 0.9^n, rounded every step), so
        // it has not arrived when the move time is over.
        {"2.9: smooth", {12.9f, 10}, 10.29f, 11.19f, 11.89f, false, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player_control3& pc = spawn({10, 10, 0});
        pc.updateData(rec({{"x", c.dest.x}, {"y", c.dest.y}}), sock);
        // No step has run yet, so the avatar can have left x = 10 only if the record itself placed
        // it.
        EXPECT_EQ(pos(pc).x == 10.0f, !c.placedAtOnce);
        if (c.placedAtOnce) {
            EXPECT_FLOAT_EQ(pos(pc).y, 10.0f);
        }
        frames(1);
        EXPECT_NEAR(pos(pc).x, c.at1, kNear);
        frames(4);
        EXPECT_NEAR(pos(pc).x, c.at5, c.tolerance);
        frames(5);
        EXPECT_NEAR(pos(pc).x, c.at10, c.tolerance);
    }
}

TEST_F(AvatarTest, MoveTimeComesFromTheServerTick) {
    struct Case {
        float tick;
        float time;
        int steps;  // to arrive
    };
    // Tick 1 is the value while no snapshot carried one; 0 and below would freeze or divide by
    // zero, so they take the default time.
    const Case cases[] = {{1, 0.2f, 10}, {3, 0.4f, 20}, {-1, 0.2f, 10}, {-5, 0.2f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        sock->serverTickrate = c.tick;
        Player_control3& pc = spawn({10, 10, 0});
        pc.updateData(rec({{"x", 15}, {"y", 10}}), sock);
        EXPECT_FLOAT_EQ(pc.motion.timeToReachTarget, c.time);
        // One step short of the move time the avatar must still be on its way. With 20 steps, 5
        // units make 0.25 a step, so x is 14.75 after 19; with 10 steps it is 14.5 after 9. The
        // next step lands exactly on 15.
        frames(c.steps - 1);
        EXPECT_LT(pos(pc).x, 14.9f);
        frames(1);
        EXPECT_FLOAT_EQ(pos(pc).x, 15.0f);
    }
}

TEST_F(AvatarTest, OwnAvatarSlowsWithDistanceAndIsPutBackBeyond5_5) {
    struct Case {
        float d;
        float speedCoef;
        bool putBack;
    };
    // Exactly 5.5 is still tolerated and 5.6 is not. Between 4.8 and 5.5 the coefficient stays at
    // 0.35, so the slowdown has a floor and the avatar is not brought to a halt.
    const Case cases[] = {{3.25f, 1, false},
                          {3.3f, 0.95f, false},
                          {4.8f, 0.35f, false},
                          {5.5f, 0.35f, false},
                          {5.6f, 0.35f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Player_control3& pc = spawn({100, 100, 0}, true);
        // The container is moved without a record, so the server position stays at 100, 100 and d
        // is the distance between the two.
        moveTo(pc, {100 + c.d, 100});
        frames(1);
        EXPECT_FLOAT_EQ(pc.speedCoef, c.speedCoef);
        if (c.putBack) {
            EXPECT_EQ(pos(pc), (Vec3{100, 100, 1001}));
        } else {
            EXPECT_FLOAT_EQ(pos(pc).x, 100 + c.d);
        }
        EXPECT_FALSE(pc.badCon);
    }
}

TEST_F(AvatarTest, TwoPutBacksWithinTwoSecondsRaiseBadConnection) {
    // At 0.02 s a step, 95 steps are 1.9 s and 105 are 2.1 s, one on each side of the two seconds.
    for (auto [gapSteps, raised] : {std::pair{95, true}, std::pair{105, false}}) {
        SCOPED_TRACE(gapSteps);
        Player_control3& pc = spawn({100, 100, 0}, true);
        moveTo(pc, {106, 100});
        frames(1);
        EXPECT_FALSE(pc.badCon);
        // The second put-back happens in the single step further down, so one step is taken off
        // here to keep the two exactly gapSteps apart.
        frames(gapSteps - 1);
        moveTo(pc, {106, 100});
        frames(1);
        EXPECT_EQ(pc.badCon, raised);
    }
}

TEST_F(AvatarTest, RemoteAvatarRunsTowardsItsTargetAndStopsNearIt) {
    const float d = 0.2f, rad = 3.14159265f / 180;
    struct Case {
        const char* what;
        Vec2 target;
        bool wasRunning;
        bool running;
        int lastWay, facing;
        const char* way;
    };
    // The way and the facing are numbered differently: way 4 faces 3, way 5 faces 5 and way 1
    // faces 6. An even split into eight would turn diagonal at 22.5 degrees, so the 22.9 row shows
    // that "right" reaches a little further than that.
    const Case cases[] = {
        {"0.1 away stops, faces the last way", {0.1f, 0}, true, false, 4, 3, ""},
        {"45 degrees",
         {d * std::cos(45 * rad), d * std::sin(45 * rad)},
         false,
         true,
         5,
         5,
         "run-up-right"},
        {"22.9 degrees is right",
         {d * std::cos(22.9f * rad), d * std::sin(22.9f * rad)},
         false,
         true,
         1,
         6,
         "run-right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player_control3& pc = spawn({0, 0, 0});
        // The running flag is preset to the opposite of the expected result, so each row needs a
        // real change.
        pc.isRunningBool2 = c.wasRunning;
        pc._lastWay = 4;
        // The target fields are written directly, so no record chooses a travel regime, and the
        // 0.2 or 0.1 unit offset is all the avatar has to react to.
        pc.x2 = c.target.x;
        pc.y2 = c.target.y;
        frames(4);  // an animation tick after the motion step
        EXPECT_EQ(pc.isRunningBool2, c.running);
        EXPECT_EQ(pc.isRunningBool, c.running);
        EXPECT_EQ(pc.animationState, c.running ? "run" : "idle");
        EXPECT_EQ(pc._lastWay, c.lastWay);
        EXPECT_EQ(pc.getVector(), c.facing);
        if (c.running) {
            EXPECT_EQ(pc._way, c.way);
        }
        EXPECT_EQ(pc.RunningSound->isPlaying(), c.running);
    }
}

TEST_F(AvatarTest, SetAnimationTurnsByRunTextOrLastWay) {
    Player_control3& pc = spawn({10, 10, 0});
    pc.setAnimation("run-left", 0);
    EXPECT_EQ(pc.getVector(), 0) << "a run text only sets the travel pair";
    frames(3);
    EXPECT_EQ(pc.getVector(), 2);
    // Without a run text the way number turns the avatar at once, with no step in between. The 9
    // below is outside the eight ways and leaves the facing alone.
    pc.setAnimation("none", 4);
    EXPECT_EQ(pc.getVector(), 3);
    pc.setAnimation("none", 9);
    EXPECT_EQ(pc.getVector(), 3);
    // Way 1 would mean facing 6, so a facing that stays 3 shows that an unknown text makes the
    // call ignore its number as well.
    pc.setAnimation("jump", 1);
    frames(3);
    EXPECT_EQ(pc.getVector(), 3);
}

TEST_F(AvatarTest, MenuPreviewTurnsInPlace) {
    GameObject* root = h.engine().instantiate(kPlayerTemplate);
    Player_control3& pc = *root->find("player")->get<Player_control3>();
    pc.isMenuPreview = true;
    // The preview has no socket, so null is passed here and the steps below must do without one.
    pc.justCreated(rec({{"id", 1}, {"x", 50}, {"y", 50}, {"name", "me"}}), nullptr);
    std::vector<int> facings;
    for (int i = 0; i < 180; ++i) {
        // Only changes are collected, so the test fixes the order of the facings and not the
        // number of steps each one lasts. The facing goes up by two and wraps from 7 to 1.
        const int before = pc.getVector();
        frames(1);
        if (pc.getVector() != before) facings.push_back(pc.getVector());
    }
    EXPECT_EQ(facings, (std::vector<int>{1, 3, 5, 7, 1}));
    EXPECT_EQ(pos(pc).x, 0.0f) << "the preview is not placed";
}

TEST_F(AvatarTest, FirstRecordPlacesTheAvatar) {
    GameObject* root = h.engine().instantiate(kPlayerTemplate);
    root->setWorldPosition({3, 4, 0});
    Player_control3& pc = *root->find("player")->get<Player_control3>();
    pc.justCreated(rec({{"id", 12}, {"x", 12.5}, {"y", 20}}), sock);
    // The depth follows y as 1000 + y / 100: y = 20 gives 1000.2, and the root's y = 4 further
    // down gives 1000.04.
    EXPECT_EQ(pos(pc), (Vec3{12.5f, 20, 1000.2f}));
    // Travel has to start from the new place. A start left at the root's 3, 4 would pull the
    // avatar back on the first steps.
    EXPECT_EQ(pc.motion.startPosition, pos(pc));
    EXPECT_EQ(pc.playerID, 12);
    EXPECT_FLOAT_EQ(pc.serverX, 12.5f);
    EXPECT_FLOAT_EQ(pc.y2, 20);
    frames(3);
    EXPECT_EQ(pos(pc).xy(), (Vec2{12.5f, 20})) << "holds its place until a target arrives";

    GameObject* other = h.engine().instantiate(kPlayerTemplate);
    other->setWorldPosition({3, 4, 0});
    other->find("player")->get<Player_control3>()->justCreated(rec({{"id", 13}, {"x", 9}}), sock);
    EXPECT_EQ(other->worldPosition(), (Vec3{9, 4, 1000.04f})) << "y from the root";
}

TEST_F(AvatarTest, OwnAvatarJumpsOnlyOnAFarServerJump) {
    // Both jumps are checked before any step, so a move can only come from the record. The shorter
    // one leaves the own avatar where its player has it.
    for (auto [jump, moved] : {std::pair{8.0f, true}, std::pair{4.0f, false}}) {
        SCOPED_TRACE(jump);
        Player_control3& pc = spawn({100, 100, 0}, true);
        pc.updateData(rec({{"x", 100 + jump}, {"y", 100}}), sock);
        EXPECT_FLOAT_EQ(pos(pc).x, moved ? 100 + jump : 100);
    }
}

TEST_F(AvatarTest, SnapMarkerPutsARemoteAvatarOnItsTarget) {
    Player_control3& snapped = spawn({10, 10, 0});
    // Five units would normally be a linear move over ten steps. With the marker the avatar is on
    // its target before any step has run.
    snapped.updateData(rec({{"x", 15}, {"y", 10}, {"isS", 1}}), sock);
    EXPECT_EQ(pos(snapped).xy(), (Vec2{15, 10}));
    Player_control3& own = spawn({10, 10, 0}, true);
    own.updateData(rec({{"x", 13}, {"y", 10}, {"isS", 1}}), sock);
    EXPECT_EQ(pos(own).xy(), (Vec2{10, 10})) << "the own avatar is not snapped";
}

TEST_F(AvatarTest, OwnAvatarPlacesTheCameraWithEasedAimOffset) {
    GameObject& camObj = h.engine().create("mainCamera");
    camObj.add<Camera>();
    camObj.setWorldPosition({0, 0, -10});
    Player_control3& pc = spawn({100, 100, 0}, true);
    sock->cameraOffset = {1, 0};
    sock->cameraOffsetMoving = {1, 2};
    frames(1);
    // The two offsets add up to an aim of 2 on each axis (1 + 1 and 0 + 2), and each step covers
    // 0.05 of what is left. The first step gives 0.05 * 2 = 0.1 and the second adds 0.05 * 1.9,
    // making 0.195. The camera's y also sits 0.7 above the avatar, and its own z is kept.
    EXPECT_NEAR(camObj.worldPosition().x, 100 + 0.1f, 1e-4f);
    EXPECT_NEAR(camObj.worldPosition().y, 100.7f + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(camObj.worldPosition().z, -10);
    frames(1);
    EXPECT_NEAR(camObj.worldPosition().x, 100 + 0.1f + 0.05f * 1.9f, 1e-4f);
    EXPECT_FALSE(pc.autoCamera);
    sock->cameraPlayerFollow = false;
    frames(1);
    EXPECT_TRUE(pc.autoCamera);
}

}  // namespace
}  // namespace rot::world::test
