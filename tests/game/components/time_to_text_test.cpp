// The countdown label on its own fixed step: the lost first second, the kept phase, the sticky
// plenty form, its colours, and that it stands still while hidden.
#include <gtest/gtest.h>

#include "game/components/time_to_text.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

namespace rot::game {
namespace {

// The timer and its label sit on one object, so the timer draws into that label unless a test
// gives it another. Time moves only through steps().
class CountdownLabelTest : public ::testing::Test {
  protected:
    CountdownLabelTest() {
        GameObject& o = engine.create("timer");
        label = &o.add<ui::Label>();
        timer = &o.add<timeToText>();
    }
    void steps(int n) {
        // One fixed step per frame, 0.02 s each, so 50 steps make a second.
        for (int i = 0; i < n; ++i) engine.frame(engine.fixedStep());
    }
    Engine engine;
    ui::Label* label = nullptr;
    timeToText* timer = nullptr;
};

TEST_F(CountdownLabelTest, IdleUntilArmedThenLosesItsFirstSecondAtTheFirstStep) {
    label->setText("kept");
    // More than a second passes, so a timer that ran without being armed would have overwritten
    // the text.
    steps(60);
    EXPECT_EQ(label->text(), "kept");
    // Arming draws the full value at once. The one-second wait is already over at that moment, so
    // the very first step takes a second off.
    timer->setSecondsLeft(65, false, true, false, "");
    EXPECT_EQ(label->text(), "01:05");
    steps(1);
    EXPECT_EQ(label->text(), "01:04");
    // Step 49 is 0.96 s after the first decrement and step 52 is 1.02 s after it. Checking on both
    // sides of the border keeps float rounding at exactly one second out of the test.
    steps(48);
    EXPECT_EQ(label->text(), "01:04");
    steps(3);  // one second after the first decrement
    EXPECT_EQ(label->text(), "01:03");
    EXPECT_FLOAT_EQ(timer->getSecondsLeft(), 63);
}

TEST_F(CountdownLabelTest, ReArmingKeepsThePhaseOfTheTick) {
    timer->setSecondsLeft(100, false, true, false, "");
    steps(26);  // the first decrement, then half a second
    // Arming replaces the value but not the time already waited. After 23 more steps 0.96 s have
    // passed since the last decrement, after 26 steps 1.02 s, so 10 becomes 9 then.
    timer->setSecondsLeft(10, false, true, false, "");
    EXPECT_EQ(label->text(), "00:10");
    steps(23);
    EXPECT_EQ(label->text(), "00:10");
    steps(3);  // the tick comes half a second after re-arming, not a second
    EXPECT_EQ(label->text(), "00:09");
}

TEST_F(CountdownLabelTest, StaysAtZeroAndRaisesANegativeValue) {
    timer->setSecondsLeft(-30, false, true, false, "");
    EXPECT_EQ(label->text(), "00:00");
    EXPECT_FLOAT_EQ(timer->getSecondsLeft(), 0);
    // Four seconds at zero must not take the value below it.
    steps(200);
    EXPECT_EQ(label->text(), "00:00");
    EXPECT_FLOAT_EQ(timer->getSecondsLeft(), 0);
}

TEST_F(CountdownLabelTest, ThePlentyFormStaysOnceArmed) {
    timer->setSecondsLeft(90061, false, true, true, "plenty");
    EXPECT_EQ(label->text(), "25:01:01");
    // Without the word "plenty" and with the mail flag set, a fresh timer would show "1d
    // 01:01:01"; the earlier arming keeps the plenty form in force.
    timer->setSecondsLeft(90061, false, true, true, "");
    EXPECT_EQ(label->text(), "25:01:01");
}

TEST_F(CountdownLabelTest, ColoursTheLabelUnlessToldToIgnoreColours) {
    // A colour that neither scheme uses, so any write by the timer would show.
    label->color = Color::rgba8(1, 2, 3);
    timer->setSecondsLeft(181, true, true, false, "");
    EXPECT_EQ(label->color, Color::rgba8(1, 2, 3));
    timer->setSecondsLeft(181, true, false, false, "");
    EXPECT_EQ(label->color, Color::rgba8(0, 0, 0, 166));
    // The first step brings 181 to 180, the last dark value; the next decrement gives 179 and
    // turns the label red.
    steps(1);
    EXPECT_EQ(label->text(), "03:00");
    EXPECT_EQ(label->color, Color::rgba8(0, 0, 0, 166));
    steps(52);
    EXPECT_EQ(label->text(), "02:59");
    EXPECT_EQ(label->color, Color::rgba8(221, 0, 0, 166));
}

TEST_F(CountdownLabelTest, CountsOnlyWhileActive) {
    timer->setSecondsLeft(30, false, true, false, "");
    timer->gameObject().setActive(false);
    // The hidden time is not caught up afterwards: after four seconds only the pending first
    // decrement happens, giving 29 and not 26.
    steps(200);
    EXPECT_EQ(label->text(), "00:30");
    EXPECT_FLOAT_EQ(timer->getSecondsLeft(), 30);
    timer->gameObject().setActive(true);
    steps(1);
    EXPECT_EQ(label->text(), "00:29");
}

TEST_F(CountdownLabelTest, DrawsIntoTheLabelItIsGivenElseItsOwn) {
    GameObject& other = engine.create("other");
    ui::Label& elsewhere = other.add<ui::Label>();
    // A label set here takes the place of the timer's own one, which must stay empty.
    timer->text = &elsewhere;
    timer->setSecondsLeft(5, false, true, false, "");
    EXPECT_EQ(elsewhere.text(), "00:05");
    EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace rot::game
