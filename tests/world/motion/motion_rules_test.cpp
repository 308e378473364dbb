// Avatar travel: the three regimes of a new target, the move time, the own avatar's correction
// and the weak-connection rule, and the facings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "world/motion/avatar_motion.h"

namespace rot::world {
namespace {

// Exercises the motion and facing code with fixed numbers, without an engine or a scene. A target
// handed to setDest picks the regime and may move the container at once; after that each step
// takes the previous container and the flat target and returns the next container. The later tests
// check plain functions of distance, angle and direction against tables that sit on both sides of
// each border. Only the put-back watch and the facing state carry memory from call to call, so the
// order of calls matters there.
constexpr float kDt = 0.02f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An avatar container and its motion state, stepped like the fixed step does.
struct Avatar {
    Vec3 container;
    Vec2 xy2;
    AvatarMotion motion;

    // The motion begins at the container's own place, so steps taken before any moveTo have
    // nowhere else to go.
    explicit Avatar(Vec3 at) : container(at), xy2(at.xy()) { motion.begin(at); }
    MotionRegime moveTo(Vec2 p, float time) {
        xy2 = p;
        // Depth follows y: y = 100 gives 1000 + 0.01 * 100 = 1001, which is why avatars placed at
        // y = 100 start with z = 1001.
        return motion.setDest(container, {p.x, p.y, 1000 + 0.01f * p.y}, time);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) container = motion.step(container, xy2, kDt, false);
    }
};

TEST(MoveTime, FromServerTick) {
    EXPECT_FLOAT_EQ(moveTimeFromTick(1), 0.2f);  // the tick when absent
    // The expected values fit 0.1 * (tick + 1): 3 gives 0.4 and -0.5 gives 0.05. A tick of -1
    // would give 0 and -2 a negative time, hence the fallback below.
    EXPECT_FLOAT_EQ(moveTimeFromTick(3), 0.4f);
    EXPECT_FLOAT_EQ(moveTimeFromTick(-0.5f), 0.05f);
    // A tick that gives no positive time falls back to the default.
    for (float tick : {-1.0f, -2.0f, -1e30f, kNaN, std::numeric_limits<float>::infinity()}) {
        EXPECT_FLOAT_EQ(moveTimeFromTick(tick), kDefaultMoveTime) << tick;
    }
}

TEST(AvatarMotion, RegimeByDistance) {
    struct Case {
        float distance;
        MotionRegime want;
    };
    // Both borders belong to Linear: exactly 10 is not yet placed and exactly 3 is not yet smooth.
    const Case cases[] = {{10.5f, MotionRegime::Placed},
                          {10.0f, MotionRegime::Linear},
                          {3.0f, MotionRegime::Linear},
                          {2.9f, MotionRegime::Smooth},
                          {0.0f, MotionRegime::Smooth}};
    for (const Case& c : cases) {
        Avatar a({100, 100, 1001});
        EXPECT_EQ(a.moveTo({100 + c.distance, 100}, 0.2f), c.want) << c.distance;
        EXPECT_EQ(a.motion.oldRunMode, c.want == MotionRegime::Smooth) << c.distance;
    }
}

TEST(AvatarMotion, FarTargetIsPlacedRounded) {
    Avatar a({0, 0, 1000});
    // The x of 10.50625 rounds to 10.51, while 0.125 lies exactly between two hundredths and goes
    // to the even one, 0.12. The depth is not rounded.
    EXPECT_EQ(a.moveTo({10.50625f, 0.125f}, 0.2f), MotionRegime::Placed);
    EXPECT_FLOAT_EQ(a.container.x, 10.51f);
    EXPECT_FLOAT_EQ(a.container.y, 0.12f);
    EXPECT_FLOAT_EQ(a.container.z, 1000.00125f);
    EXPECT_EQ(a.motion.startPosition, a.container);
    a.steps(3);  // stays at the target
    EXPECT_FLOAT_EQ(a.container.x, 10.51f);
}

TEST(AvatarMotion, LinearMoveTakesTheMoveTime) {
    for (float tick : {1.0f, 3.0f}) {
        const float time = moveTimeFromTick(tick);
        // 0.2 s makes 10 steps and 0.4 s makes 20. The quotient is rounded, not cast, because a
        // float result just under a whole number would lose a step.
        const int stepsToArrive = static_cast<int>(std::lround(time / kDt));
        Avatar a({0, 0, 1000});
        ASSERT_EQ(a.moveTo({6, 0}, time), MotionRegime::Linear);
        a.steps(stepsToArrive / 2);
        EXPECT_NEAR(a.container.x, 3, 0.011f) << tick;
        // Together with the first half this stops one step short of arrival, at 9 of 10 or 19 of
        // 20 steps.
        a.steps(stepsToArrive - stepsToArrive / 2 - 1);
        EXPECT_LT(a.container.x, 6) << tick;
        a.steps(1);
        EXPECT_FLOAT_EQ(a.container.x, 6) << tick;
        // Steps after the arrival must not carry the avatar past the target.
        a.steps(5);
        EXPECT_FLOAT_EQ(a.container.x, 6) << tick;
        EXPECT_FLOAT_EQ(a.container.z, 1000) << tick;
    }
}

TEST(AvatarMotion, SmoothFollowCoversATenthPerStepAndTracksLaterTargets) {
    Avatar a({0, 0, 1000});
    ASSERT_EQ(a.moveTo({2, 0}, 0.2f), MotionRegime::Smooth);
    a.steps(1);  // 5 * dt = 0.1 of the remaining way
    EXPECT_FLOAT_EQ(a.container.x, 0.2f);
    // Writing the field skips setDest, so this shows that the smooth regime reads the flat target
    // anew on each step. From (0.2, 0) towards (0.2, 1) a tenth of the way is y = 0.1.
    a.xy2 = {0.2f, 1};  // a later x2, y2 without a new target
    a.steps(1);
    EXPECT_FLOAT_EQ(a.container.x, 0.2f);
    EXPECT_FLOAT_EQ(a.container.y, 0.1f);
    EXPECT_FLOAT_EQ(a.container.z, 1000.0f);  // depth of the step's start y
    // The lobby avatar keeps depth 0.
    Vec3 lobby = a.motion.step({0, 0, 5}, {1, 0}, kDt, true);
    EXPECT_FLOAT_EQ(lobby.z, 0);
}

TEST(AvatarMotion, BrokenMoveTimeNeverFreezesOrDivides) {
    for (float time : {0.0f, -0.3f, kNaN, std::numeric_limits<float>::infinity()}) {
        Avatar a({0, 0, 1000});
        ASSERT_EQ(a.moveTo({5, 0}, time), MotionRegime::Linear) << time;
        // setDest replaces the unusable time before storing it, so ten steps of 0.02 s are enough
        // to arrive.
        EXPECT_FLOAT_EQ(a.motion.timeToReachTarget, kDefaultMoveTime) << time;
        a.steps(10);
        EXPECT_FLOAT_EQ(a.container.x, 5) << time;
    }
    // A state whose move time was broken elsewhere arrives on the next step.
    Avatar b({0, 0, 1000});
    b.moveTo({5, 0}, 0.2f);
    // This is set after setDest has done its check, so step itself has to cope with a zero
    // divisor.
    b.motion.timeToReachTarget = 0;
    b.steps(1);
    EXPECT_FLOAT_EQ(b.container.x, 5);
}

TEST(AvatarMotion, NewAvatarHoldsItsPlaceUntilTheFirstTarget) {
    Avatar a({42, 17, 1000.17f});
    a.steps(5);
    EXPECT_FLOAT_EQ(a.container.x, 42);
    EXPECT_FLOAT_EQ(a.container.y, 17);
}

TEST(AvatarMotion, SetPosPlacesAtOnceAndNonFiniteTargetsAreIgnored) {
    Avatar a({0, 0, 1000});
    a.motion.setPos(a.container, {3.125f, 4.375f, 1000.04f});
    // Both coordinates are exact ties and go to the even hundredth: 3.125 to 3.12 and 4.375 to
    // 4.38. The stored target below keeps the unrounded values.
    EXPECT_EQ(a.container, Vec3(3.12f, 4.38f, 1000.04f));
    EXPECT_EQ(a.motion.target, Vec3(3.125f, 4.375f, 1000.04f));
    EXPECT_FLOAT_EQ(a.motion.timeToReachTarget, 1);
    const Vec3 before = a.container;
    // One NaN coordinate is enough to refuse the whole target, and the container stays as it was.
    EXPECT_EQ(a.motion.setDest(a.container, {kNaN, 1, 1}, 0.2f), MotionRegime::Ignored);
    EXPECT_EQ(a.container, before);
}

TEST(RunFromMotion, RunsFacesOrStops) {
    // For moves this short the last argument decides between Stop and Keep; a move of 0.2 is long
    // enough to run.
    RunStep near = runStepFromMotion({0, 0}, {0.1f, 0}, true);
    EXPECT_EQ(near.kind, RunStep::Kind::Stop);
    EXPECT_EQ(runStepFromMotion({0, 0}, {0.05f, 0}, false).kind, RunStep::Kind::Keep);
    const float r = 0.2f;
    RunStep diag =
        runStepFromMotion({0, 0}, {r * std::cos(0.785398f), r * std::sin(0.785398f)}, false);
    ASSERT_EQ(diag.kind, RunStep::Kind::Run);
    EXPECT_EQ(diag.direction->runText, "run-up-right");
    EXPECT_EQ(diag.direction->vector, 5);
    EXPECT_EQ(diag.direction->way, 5);
    // Rounding 22.9 to 23 degrees would give vector 5 instead, as the stick table shows.
    const float a = 22.9f * 3.14159265f / 180;
    RunStep shallow = runStepFromMotion({1, 1}, {1 + std::cos(a), 1 + std::sin(a)}, false);
    EXPECT_EQ(shallow.direction->vector, 6);  // truncated to 22: right
}

TEST(SpeedCoef, StepsByDistance) {
    struct Case {
        float d, want;
    };
    // Each bound belongs to the faster side: 3.25 still gives 1, and 3.3 gives 0.95. NaN gives
    // full speed.
    const Case cases[] = {
        {0, 1},        {3.25f, 1},    {3.3f, 0.95f}, {3.5f, 0.95f},  {3.51f, 0.9f}, {3.75f, 0.9f},
        {3.8f, 0.85f}, {4.0f, 0.85f}, {4.1f, 0.75f}, {4.25f, 0.75f}, {4.3f, 0.65f}, {4.5f, 0.65f},
        {4.6f, 0.5f},  {4.75f, 0.5f}, {4.8f, 0.35f}, {100, 0.35f},   {kNaN, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(speedCoefForDistance(c.d), c.want) << c.d;
}

TEST(OwnAvatarCorrection, PutsBackBeyondFiveAndAHalf) {
    WeakConnectionWatch watch;
    OwnAvatarCorrection at55 = correctOwnAvatar({0, 0}, {5.5f, 0, 1000}, 10, watch);
    EXPECT_FALSE(at55.putBack);
    EXPECT_FLOAT_EQ(at55.speedCoef, 0.35f);
    // The gap is 6.6 - 1 = 5.6. The avatar goes back to the first position, with its depth worked
    // out from y: 1000 + 0.01 * 15 = 1000.15.
    OwnAvatarCorrection at56 = correctOwnAvatar({1, 15}, {6.6f, 15, 1000}, 10, watch);
    EXPECT_TRUE(at56.putBack);
    EXPECT_FLOAT_EQ(at56.speedCoef, 0.35f);
    EXPECT_EQ(at56.position, Vec3(1, 15, 1000.15f));
    EXPECT_FALSE(watch.badCon());  // one put-back alone
}

TEST(WeakConnection, TwoPutBacksWithinTwoSeconds) {
    struct Case {
        float first, second;
        bool raised;
    };
    // The pairs that start at 0 and 0.5 make sure a first put-back is not paired with the start of
    // the clock.
    const Case cases[] = {
        {10, 11.9f, true}, {10, 12.1f, false}, {0.5f, 1, true}, {100, 101.99f, true}, {0, 0, true}};
    for (const Case& c : cases) {
        WeakConnectionWatch watch;
        EXPECT_FALSE(watch.notePutBack(c.first));
        EXPECT_FALSE(watch.badCon());  // even in the first two seconds of the clock
        EXPECT_EQ(watch.notePutBack(c.second), c.raised) << c.first << " " << c.second;
        EXPECT_EQ(watch.badCon(), c.raised);
    }
    // Reported once and cleared; the next pair raises it again.
    WeakConnectionWatch watch;
    watch.notePutBack(10);
    watch.notePutBack(11);
    watch.clearBadCon();
    // 14 comes three seconds after 11, so it only opens a new pair, which 15 completes.
    EXPECT_FALSE(watch.notePutBack(14));
    EXPECT_TRUE(watch.notePutBack(15));
}

// ---- facings

TEST(Facing, DirectionTableConversions) {
    // Comparing addresses demands the very same table entry, so no two directions may share a
    // facing, way, run text or travel vector.
    for (const Direction& d : directions()) {
        EXPECT_EQ(directionOfFacing(d.vector), &d);
        EXPECT_EQ(directionOfWay(d.way), &d);
        EXPECT_EQ(directionOfRunText(d.runText), &d);
        EXPECT_EQ(directionOfTravel(d.vectorX, d.vectorY), &d);
    }
    EXPECT_EQ(directionOfWay(4)->vector, 3);
    EXPECT_EQ(directionOfWay(2)->runText, "run-down");
    EXPECT_EQ(directionOfWay(8), nullptr);
    EXPECT_EQ(directionOfWay(-1), nullptr);
    EXPECT_EQ(directionOfFacing(8), nullptr);
    EXPECT_EQ(directionOfTravel(0, 0), nullptr);
    // Travel must match a table vector exactly; a longer vector in the same direction is not
    // scaled down.
    EXPECT_EQ(directionOfTravel(2, 0), nullptr);
    EXPECT_EQ(directionOfRunText("none"), nullptr);
}

TEST(Facing, FromStickAngles) {
    struct Case {
        int angle, facing;
    };
    // The sectors change just after 22, 67, 112 and so on, 45 degrees apart. Angles outside 0 to
    // 360 are not wrapped: -90 gives 6, although 270 gives 0.
    const Case cases[] = {{0, 6},   {22, 6},  {23, 5},  {67, 5},  {68, 4},  {112, 4}, {113, 3},
                          {157, 3}, {158, 2}, {202, 2}, {203, 1}, {247, 1}, {248, 0}, {270, 0},
                          {292, 0}, {293, 7}, {337, 7}, {338, 6}, {360, 6}, {361, 6}, {-90, 6}};
    for (const Case& c : cases) EXPECT_EQ(facingOfStickAngle(c.angle), c.facing) << c.angle;
    EXPECT_EQ(directionOfMotionAngle(22.9f).vector, 6);
    EXPECT_EQ(directionOfMotionAngle(67.9f).vector, 5);
    EXPECT_EQ(directionOfMotionAngle(kNaN).vector, 6);
}

TEST(Facing, SetAnimationAndTick) {
    FacingState s;
    s.setAnimation("run-up-left", 0);
    EXPECT_EQ(s.vector, 0);  // turns on the next tick
    s.tick();
    EXPECT_EQ(s.vector, 3);
    // With "none" the number is a way and turns the avatar at once, without a tick. It also clears
    // the travel vector, which is why the later tick leaves the facing alone.
    s.setAnimation("none", 1);
    EXPECT_EQ(s.vectorX, 0);
    EXPECT_EQ(s.vectorY, 0);
    EXPECT_EQ(s.vector, 6);
    s.setAnimation("none", 4);
    EXPECT_EQ(s.vector, 3);
    s.setAnimation("none", 9);  // keeps the facing
    EXPECT_EQ(s.vector, 3);
    s.tick();  // (0, 0) keeps it too
    EXPECT_EQ(s.vector, 3);
    // Way 2 is a valid way, so the unchanged facing shows that the text is checked before the
    // number is used.
    s.setAnimation("walk", 2);  // unknown text: nothing
    EXPECT_EQ(s.vector, 3);
}

}  // namespace
}  // namespace rot::world
