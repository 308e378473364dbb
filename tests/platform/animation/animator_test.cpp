/*
 * Tests Animator through a running Engine whose clock is stepped by hand in frames of 0.1 seconds.
 * The fixture builds one object with a looping Idle and Walk and a Die that ends, and gathers log
 * output in a vector. Tests switch states, step frames, then read the state name and the
 * normalized time, which is elapsed time divided by state length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot {
namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() : anim(engine.create("Avatar").add<Animator>()) {
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view l) { lines.emplace_back(l); });
        anim.addState("Idle", 1.0f);
        anim.addState("Walk", 0.5f);
        anim.addState("Die", 0.4f, false);
        engine.frame(0.0);  // starts the component
    }
    ~AnimatorTest() override {
        // The sink captures this, and lines is destroyed before engine, so the sink has to go
        // first or a log call during engine teardown would write to a dead vector.
        log::setSink(nullptr);
        log::setStderr(true);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; a quotient just under a whole number would
        // otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) engine.frame(0.1);
    }

    // Declared before anim, which is bound to a component created from it.
    Engine engine;
    Animator& anim;
    std::vector<std::string> lines;
};

TEST_F(AnimatorTest, EntryStateThenPlayDoesNotRestartARunningState) {
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(anim.play("Walk"));
    run(0.2f);
    EXPECT_NEAR(anim.normalizedTime(), 0.4f, 1e-4f);
    EXPECT_TRUE(anim.play("Walk"));  // already playing: keeps going
    EXPECT_NEAR(anim.normalizedTime(), 0.4f, 1e-4f);
    EXPECT_EQ(anim.stateEntries(), 1);
    run(0.5f);  // loops on: one cycle and four tenths
    EXPECT_NEAR(anim.normalizedTime(), 1.4f, 1e-4f);
    EXPECT_TRUE(anim.isInState("Walk"));
    EXPECT_FALSE(anim.isInState("Idle"));
}

TEST_F(AnimatorTest, PlayFromStartSwitchesAtOnceAndRestarts) {
    anim.play("Walk");
    run(0.3f);
    EXPECT_TRUE(anim.playFromStart("Walk"));
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
    EXPECT_EQ(anim.stateEntries(), 2);
    EXPECT_TRUE(anim.playFromStart("Die"));
    EXPECT_EQ(anim.currentState(), "Die");  // no cross-fade: the switch is immediate
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
    run(1.0f);
    EXPECT_EQ(anim.normalizedTime(), 1.0f);  // a state that does not loop holds its end
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndIgnored) {
    anim.play("Walk");
    run(0.1f);
    EXPECT_FALSE(anim.play("Fly"));
    EXPECT_FALSE(anim.playFromStart(""));
    EXPECT_EQ(anim.currentState(), "Walk");
    EXPECT_NEAR(anim.normalizedTime(), 0.2f, 1e-4f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Fly"), std::string::npos);
    EXPECT_FALSE(anim.isInState(""));

    // A NaN length must not leak into the reported time, though the state can still be entered.
    anim.addState("Bad", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(anim.playFromStart("Bad"));
    run(0.1f);
    EXPECT_TRUE(std::isfinite(anim.normalizedTime()));
}

TEST_F(AnimatorTest, FrameHookSeesEntryAndProgress) {
    std::vector<float> seen;
    anim.addState("Attack", 0.4f, true, [&](Animator&, float t) { seen.push_back(t); });
    anim.playFromStart("Attack");
    run(0.5f);
    // Five frames give six calls, because entry reports 0 first. The hook gets the time within the
    // cycle: 0.5 s over 0.4 s is 1.25, passed as 0.25, while normalizedTime keeps counting whole
    // cycles.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_NEAR(seen[2], 0.5f, 1e-4f);
    EXPECT_NEAR(seen[5], 0.25f, 1e-4f);  // the second cycle
}

TEST(AnimatorEmpty, NoStatesMeansNoCurrentState) {
    Engine engine;
    auto& anim = engine.create("o").add<Animator>();
    engine.frame(0.1);
    EXPECT_EQ(anim.currentState(), "");
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
}

}  // namespace
}  // namespace rot
