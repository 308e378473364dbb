// The own avatar's movement step: keys and stick, speed classes, facing, velocity, world bounds,
// the refusals with their alert texts, stopping and turning.
#include <string>
#include <utility>

#include "tests/game/movement/movement_fixture.h"

namespace rot::test {
namespace {

using namespace game;

using Animation = std::pair<std::string, int>;

TEST_F(MovementTest, StickDeadZoneAndSpeedClassesScaleTheSpeed) {
    own();
    module<game::MovementModule>()._speed = 10;
    struct Case {
        float h, v;
        float speed;  // 0: inside the dead zone, the avatar stops
    };
    const Case cases[] = {
        {0.05f, 0, 0},     {0, -0.05f, 0},   {0.051f, 0, 5},  {-0.2f, 0, 5},   {0.21f, 0, 7.5f},
        {-0.35f, 0, 7.5f}, {0.36f, 0, 8.5f}, {0.5f, 0, 8.5f}, {-0.51f, 0, 10}, {1, 0, 10},
    };
    for (const Case& c : cases) {
        // A velocity no case expects: a step that merely left the body alone would fail, so the
        // dead zone has to write the zero itself.
        body->setVelocity({99, 99});
        stick(c.h, c.v);
        // The sign is dropped because the velocity runs against the stick: pushing right gives a
        // negative x.
        EXPECT_NEAR(std::abs(velocity().x), c.speed, 1e-4f) << c.h << "," << c.v;
        EXPECT_NEAR(velocity().y, 0, 1e-4f) << c.h << "," << c.v;
        EXPECT_EQ(ctl()->control._r, c.speed > 0 ? 1 : 0) << c.h << "," << c.v;
    }
}

TEST_F(MovementTest, KeysChooseTheAngleWinOverTheStickAndHideTheRestingStick) {
    StubAvatar& a = own();
    module<game::MovementModule>()._speed = 4;
    struct Case {
        std::initializer_list<Key> keys;
        int angle;
        Animation facing;
    };
    // Opposite keys do not cancel out: W wins over S, and D over A, which gives the same 360 as D
    // alone. Neighbouring cases differ in their facing, so the last recorded animation cannot be a
    // leftover of the case before.
    const Case cases[] = {
        {{Key::W, Key::S}, 90, {"run-up", 3}},
        {{Key::D, Key::A}, 360, {"run-right", 1}},
        {{Key::D, Key::W}, 45, {"run-up-right", 5}},
        {{Key::D}, 360, {"run-right", 1}},
        {{Key::D, Key::S}, 315, {"run-down-right", 7}},
        {{Key::W, Key::A}, 135, {"run-up-left", 4}},
        {{Key::A}, 180, {"run-left", 0}},
        {{Key::S, Key::A}, 225, {"run-down-left", 6}},
        {{Key::S}, 270, {"run-down", 2}},
    };
    for (const Case& c : cases) {
        // Shown again for each case, because the previous one has hidden it and the check below
        // needs to see it disappear.
        show(ctl()->objects().FakeJoystick, true);
        hold(c.keys);
        frames(1);
        // Right is stored as 360, not 0. The velocity check below expects (angle + 180) % 360, so
        // 360 becomes 180 and 315 becomes 135.
        EXPECT_EQ(module<game::MovementModule>().angle, c.angle);
        // Calling back() on an empty list is undefined, so the test has to end here if no
        // animation was recorded.
        ASSERT_FALSE(a.animations.empty());
        EXPECT_EQ(a.animations.back(), c.facing) << c.angle;
        EXPECT_FALSE(isShown(ctl()->objects().FakeJoystick)) << c.angle;
        // Keys run at the full speed, opposite to the facing.
        EXPECT_NEAR(serverAngle(velocity()), (c.angle + 180) % 360, 0.01f) << c.angle;
    }
    // Key D: straight along -x at the full speed, whatever the stick says.
    MoveInput keyAndStick;
    keyAndStick.d = true;
    // Alone, 0.3 would fall in the three-quarter class and add a y part. The key must override
    // both the direction and the class, which leaves the full 4 along x.
    keyAndStick.v = 0.3f;
    movement().movementInput(keyAndStick);
    EXPECT_EQ(module<game::MovementModule>().angle, 360);
    EXPECT_EQ(a.animations.back(), Animation("run-right", 1));
    EXPECT_NEAR(velocity().x, -4, 1e-5f);
    EXPECT_NEAR(velocity().y, 0, 1e-5f);
    // No key: the centred stick stops the avatar and the resting stick stays as it is.
    show(ctl()->objects().FakeJoystick, true);
    hold({});
    frames(1);
    EXPECT_EQ(velocity(), Vec2(0, 0));
    EXPECT_TRUE(isShown(ctl()->objects().FakeJoystick));
}

TEST_F(MovementTest, StickStraightUpFacesUpAndMovesDownByTheServerScale) {
    StubAvatar& a = own();
    module<game::MovementModule>()._speed = 6;
    stick(0, 1);
    ASSERT_FALSE(a.animations.empty());
    EXPECT_EQ(a.animations.back(), Animation("run-up", 3));
    EXPECT_NEAR(velocity().x, 0, 1e-5f);
    // World y times 1.5 is the server's y, so a speed of 6 straight up becomes 6 / 1.5 = 4 in
    // world units. It is negative because the velocity opposes the stick.
    EXPECT_NEAR(velocity().y, -6 / 1.5f, 1e-5f);
    EXPECT_EQ(a.animationState, "run");
    EXPECT_TRUE(a.isRunningBool);
    EXPECT_EQ(a.runs.back(), true);
    EXPECT_TRUE(module<game::MovementModule>().isPlayerRunning);
    EXPECT_EQ(ctl()->control._r, 1);
}

TEST_F(MovementTest, WhileAimingTheFacingFollowsTheAimAndTheVelocityTheStick) {
    StubAvatar& a = own();
    module<game::MovementModule>()._speed = 10;
    ctl()->control.isAiming = true;
    // 200 degrees lies in the left sector while the stick below points almost right. A facing
    // taken from the stick would be "run-right", so the two sources cannot be confused.
    ctl()->control.shootAngle = 200;
    ctl()->camera.cameraOffsetMoving = {1, 2};
    // The angle of (h, 1.5 v) is 10.5 degrees: 10 once truncated.
    stick(1, 0.1235f);
    EXPECT_EQ(a.animations.back(), Animation("run-left", 0));
    // The truncated 10 degrees plus the half turn between stick and velocity make 190; without the
    // truncation it would be about 190.5 and miss the tolerance.
    EXPECT_NEAR(serverAngle(velocity()), 190, 0.01f);
    // The aim keeps its camera offset; without aiming the step resets it.
    EXPECT_EQ(ctl()->camera.cameraOffsetMoving, Vec2(1, 2));
    ctl()->control.isAiming = false;
    stick(1, 0);
    EXPECT_EQ(ctl()->camera.cameraOffsetMoving, Vec2(0, 0));
}

TEST_F(MovementTest, AMovingStepKeepsTheAvatarInsideTheWorldWithTheDepthOfItsOldY) {
    struct Case {
        Vec3 from, want;
    };
    // The limits are 50 and 10000 in server units, so y is clamped to 50 / 1.5 = 33.3 and 10000 /
    // 1.5 = 6666.7. The depth is 1000 plus a hundredth of y as it was before clamping: 7000 gives
    // 1070, where the clamped y would give about 1066.7.
    const Case cases[] = {
        {{10005, 7000, 0}, {10000, 10000 / 1.5f, 1070}},
        {{20, 10, 0}, {50, 50 / 1.5f, 1000.1f}},
        {{500, 300, 0}, {500, 300, 1003}},
    };
    for (const Case& c : cases) {
        own(c.from);
        // The step is called directly and no frame runs before the position is read, so the values
        // checked are those the step wrote, without physics or the after-frame rounding.
        stick(1, 0);
        const Vec3 p = ownPosition();
        EXPECT_FLOAT_EQ(p.x, c.want.x);
        EXPECT_FLOAT_EQ(p.y, c.want.y);
        EXPECT_FLOAT_EQ(p.z, c.want.z);
    }
    // Bounds from "playerAdded" or "bounds" count.
    own({400, 400, 0});
    // The avatar at (400, 400) breaks both new limits: x is pulled down to 300, and y is pushed up
    // to 900 / 1.5 = 600, because minY is in server units.
    ctl()->mode.maxX = 300;
    ctl()->mode.minY = 900;
    stick(1, 0);
    EXPECT_FLOAT_EQ(ownPosition().x, 300);
    EXPECT_FLOAT_EQ(ownPosition().y, 600);
}

TEST_F(MovementTest, HitPointsOfExactlyZeroChangeNothingBelowZeroStop) {
    StubAvatar& a = own();
    module<game::MovementModule>()._speed = 10;
    stick(1, 0);
    // Taken as the baseline for the refused steps. They push the stick up instead of right, so an
    // accepted step would change both the velocity and the facing.
    const Vec2 moving = velocity();
    const size_t animations = a.animations.size();
    // At exactly 0 the step returns before touching anything, so the body keeps its old velocity
    // and _r stays 1. Only a negative value reaches the branch that stops the avatar.
    ownView.playerHP = 0;
    stick(0, 1);
    EXPECT_EQ(velocity(), moving);
    EXPECT_EQ(ctl()->control._r, 1);
    EXPECT_EQ(a.animations.size(), animations);
    ownView.playerHP = -1;
    stick(0, 1);
    EXPECT_EQ(velocity(), Vec2(0, 0));
    EXPECT_EQ(ctl()->control._r, 0);
    // A refused step keeps the running state and facing.
    EXPECT_TRUE(module<game::MovementModule>().isPlayerRunning);
    EXPECT_EQ(a.animations.size(), animations);
    EXPECT_EQ(a.animationState, "run");
}

// Each case first gets the avatar running, then sets one obstacle and steps in another direction.
// The refusals differ in how much they undo, and the three flags of a case record that.
TEST_F(MovementTest, RefusalsStopTheAvatarOrLeaveIt) {
    struct Case {
        const char* what;
        void (*set)(TestSocketIO&, StubAvatar&);
        bool stopped;  // velocity and _r zeroed
        bool idle;     // the avatar went idle (a full stop)
        bool running;  // isPlayerRunning afterwards
    };
    // The classic refusal is a full stop: velocity and _r are zeroed, the avatar goes idle and
    // isPlayerRunning is cleared. The battle camera and the movement block zero only velocity and
    // _r, so the run animation stays. An avatar that may not move keeps even its velocity.
    const Case cases[] = {
        {"classic, aiming a gun",
         [](TestSocketIO& c, StubAvatar&) {
             c.mode.isClassic = true;
             c.control.canRunClassic = false;
         },
         true, true, false},
        {"battle camera", [](TestSocketIO& c, StubAvatar&) { c.camera.cameraPlayerFollow = false; },
         true, false, true},
        {"movement blocked", [](TestSocketIO& c, StubAvatar&) { c.control.canRun = false; }, true,
         false, true},
        {"avatar may not move", [](TestSocketIO&, StubAvatar& a) { a.canPlayerMove = false; },
         false, false, true},
    };
    for (const Case& c : cases) {
        StubAvatar& a = own();
        module<game::MovementModule>()._speed = 10;
        // These flags belong to the controller and outlast a case, so they are put back by hand.
        // canPlayerMove needs no reset, since own() makes a new stub for every case.
        ctl()->mode.isClassic = false;
        ctl()->control.canRunClassic = ctl()->camera.cameraPlayerFollow = ctl()->control.canRun =
            true;
        stick(1, 0);
        const Vec2 moving = velocity();
        // Emptied after the accepted step, so any facing recorded later must come from the refused
        // one.
        a.animations.clear();
        c.set(*ctl(), a);
        stick(0, 1);
        EXPECT_EQ(velocity(), c.stopped ? Vec2(0, 0) : moving) << c.what;
        EXPECT_EQ(ctl()->control._r, c.stopped ? 0 : 1) << c.what;
        EXPECT_EQ(a.animationState, c.idle ? "idle" : "run") << c.what;
        EXPECT_EQ(module<game::MovementModule>().isPlayerRunning, c.running) << c.what;
        EXPECT_TRUE(a.animations.empty()) << c.what;
    }
}

TEST_F(MovementTest, AnArenaWaitShowsItsAlertAtEveryStepInTheLanguage) {
    own();
    module<game::MovementModule>()._speed = 10;
    ctl()->control.canRunArena = false;
    const ObjectHandle& line = ctl()->objects().AlertInfoText;
    for (const auto& [language, text] :
         {std::pair{"EN", "You can't move until the match started."},
          std::pair{"RU", "Вы не можете двигаться, пока матч не начался."}}) {
        ctl()->language.currentLang = language;
        // The second pass proves that the alert is raised again at each step and not once per
        // wait; text, opacity and velocity are reset before each step so that old values cannot
        // satisfy the checks.
        for (int step = 0; step < 2; ++step) {
            setText(line, "");
            ctl()->dialogs().alertOpacity = 0;
            body->setVelocity({1, 1});
            stick(1, 0);
            EXPECT_EQ(textOf(line), text);
            EXPECT_EQ(ctl()->dialogs().alertOpacity, 1);
            EXPECT_EQ(velocity(), Vec2(0, 0));
            EXPECT_EQ(ctl()->control._r, 0);
        }
    }
    // No avatar yet: the wait is still announced.
    ownView.userPlayer = {};
    // The language is still RU from the last pass of the loop, which is why the Russian text is
    // expected here.
    setText(line, "");
    stick(1, 0);
    EXPECT_EQ(textOf(line), "Вы не можете двигаться, пока матч не начался.");
}

// The step uses up badCon: it shows the alert and clears the flag, so the next step is silent
// until something raises the flag again. Unlike the refusals, this alert does not end the step.
TEST_F(MovementTest, AWeakConnectionIsAnnouncedOncePerRaising) {
    StubAvatar& a = own();
    module<game::MovementModule>()._speed = 10;
    const ObjectHandle& line = ctl()->objects().AlertInfoText;
    a.badCon = true;
    stick(1, 0);
    EXPECT_EQ(textOf(line), "Weak connection detected.");
    EXPECT_EQ(ctl()->dialogs().alertOpacity, 1);
    EXPECT_FALSE(a.badCon);
    EXPECT_NE(velocity(), Vec2(0, 0));  // the step still moves
    // Blanked so that a repeated alert in the next step would be visible as text.
    setText(line, "");
    stick(1, 0);
    EXPECT_EQ(textOf(line), "");
    a.badCon = true;
    stick(1, 0);
    EXPECT_EQ(textOf(line), "Weak connection detected.");
}

// _speed is never set here, so the velocity is zero whatever the direction, while the rest of the
// step still runs.
TEST_F(MovementTest, BeforeTheFirstSpeedTheAvatarTurnsAndAnimatesWithoutMoving) {
    StubAvatar& a = own({100, 100, 0});
    hold({Key::A});
    frames(3);
    EXPECT_EQ(velocity(), Vec2(0, 0));
    EXPECT_EQ(ownPosition().x, 100);
    EXPECT_EQ(ownPosition().y, 100);
    EXPECT_EQ(a.animations.back(), Animation("run-left", 0));
    // _r follows the accepted input, not the actual velocity, so it is 1 although the avatar
    // stands still.
    EXPECT_EQ(ctl()->control._r, 1);
}

TEST_F(MovementTest, AStepWithoutInputStopsTheAvatarAndSetsItsDepth) {
    StubAvatar& a = own({100, 200, 0});
    module<game::MovementModule>()._speed = 10;
    stick(1, 0);
    // Moved between the two steps so that the stopping step has to compute the depth itself: y 250
    // gives 1000 + 2.5, while the depth left by the moving step would be 1002.
    ownView.userPlayer->setWorldPosition({100, 250, 0});
    stick(0, 0);
    EXPECT_EQ(velocity(), Vec2(0, 0));
    EXPECT_EQ(ctl()->control._r, 0);
    EXPECT_FALSE(module<game::MovementModule>().isPlayerRunning);
    EXPECT_EQ(a.animationState, "idle");
    EXPECT_FALSE(a.isRunningBool);
    EXPECT_EQ(a.runs.back(), false);
    EXPECT_FLOAT_EQ(ownPosition().z, 1002.5f);
}

TEST_F(MovementTest, TurningFacesByTheFloatSectorsRunningOrStanding) {
    StubAvatar& a = own();
    struct Case {
        float look;
        bool running;
        Animation want;
    };
    // The sector limit of 67.5 still belongs to up-right, and 67.6 is already up. Truncating to
    // whole degrees, as the movement step does, would turn both into 67 and lose the difference.
    // Standing, the animation is "none" with only a side: 0 for left at 200, 1 for right at 359.
    const Case cases[] = {
        {67.5f, true, {"run-up-right", 5}},
        {67.6f, true, {"run-up", 3}},
        {200, false, {"none", 0}},
        {359, false, {"none", 1}},
    };
    for (const Case& c : cases) {
        module<game::MovementModule>().isPlayerRunning = c.running;
        movement().setPlayerAngle(c.look);
        EXPECT_EQ(a.animations.back(), c.want) << c.look;
    }
}

TEST_F(MovementTest, WithoutAnOwnAvatarTheStepsDoNothing) {
    module<game::MovementModule>()._speed = 10;
    stick(1, 0);
    movement().setPlayerAngle(90);
    stick(0, 0);
    EXPECT_FALSE(module<game::MovementModule>().isPlayerRunning);
    EXPECT_EQ(ctl()->control._r, 0);
    // A container whose component is gone.
    StubAvatar& a = own();
    // Only the stub's own object is destroyed. The container with the rigid body stays, so
    // userPlayer still leads to an object and the step has to notice that the component is
    // missing.
    engine->destroy(a.gameObject());
    frames(1);
    stick(1, 0);
    EXPECT_EQ(velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace rot::test
