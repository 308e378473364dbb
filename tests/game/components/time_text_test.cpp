// The countdown texts and colours: every format at its borders, bad seconds, the colour schemes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/components/time_text.h"

namespace rot::game {
namespace {

// The four flags are, in order: the warning colour scheme, leave colours alone, the mail form of
// the day line, and the plenty form. These three styles leave colours alone, so only the text
// matters in the cases that use them.
constexpr CountdownStyle kPlain{false, true, false, false};
constexpr CountdownStyle kMail{false, true, true, false};
constexpr CountdownStyle kPlenty{false, true, true, true};

// Below an hour the text is minutes and seconds, from 3600 s hours are added, and from 86400 s a
// day line. 90061 s is one day, one hour, one minute and one second, which makes every part
// visible; the plenty form folds the day into the hours and shows 25.
TEST(CountdownText, FormatsAtTheirBorders) {
    struct Case {
        float seconds;
        CountdownStyle style;
        const char* text;
    } cases[] = {
        {0, kPlain, "00:00"},
        {59, kPlain, "00:59"},
        {59.9f, kPlain, "00:59"},  // whole seconds, truncated
        {3599, kPlain, "59:59"},
        {3600, kPlain, "01:00:00"},
        {86399, kPlain, "23:59:59"},
        {86400, kPlain, "01D\n00:00:00"},
        {86400, kMail, "1d 00:00:00"},
        {90061, kPlain, "01D\n01:01:01"},
        {90061, kMail, "1d 01:01:01"},
        {3599, kMail, "59:59"},  // the mail form changes only the day line
        {864000, kPlain, "10D\n00:00:00"},
        // The plenty form: hours unbounded and unpadded, whatever the mail flag says.
        {90061, kPlenty, "25:01:01"},
        {59, kPlenty, "0:00:59"},
        {3600, kPlenty, "1:00:00"},
        // Negative and broken values draw as 0.
        {-5, kPlain, "00:00"},
        {-5, kPlenty, "0:00:00"},
        {std::numeric_limits<float>::quiet_NaN(), kPlain, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countdownLook(c.seconds, c.style).text, c.text) << c.seconds;
}

// Converting a float beyond the integer's range is undefined in C++, so the value has to be
// limited before the conversion. Infinity and 1e30 must meet the same limit and give the same
// text. The limit itself is left open here.
TEST(CountdownText, HugeValuesAreHeldAtABound) {
    const CountdownLook look = countdownLook(std::numeric_limits<float>::infinity(), kPlain);
    EXPECT_FALSE(look.text.empty());
    EXPECT_EQ(countdownLook(1e30f, kPlain).text, look.text);
    EXPECT_EQ(wholeSeconds(-1e300), 0);
    EXPECT_EQ(wholeSeconds(std::nan("")), 0);
}

// The warning scheme is dark from 180 s and red below; the plain one is grey from 3600 s and light
// below. A negative value takes the colour of zero.
TEST(CountdownText, ColoursFollowTheSchemeAndItsBorder) {
    const Color dark = Color::rgba8(0, 0, 0, 166), red = Color::rgba8(221, 0, 0, 166);
    const Color grey = Color::rgba8(136, 139, 115, 255), light = Color::rgba8(255, 109, 114, 255);
    const CountdownStyle warning{true, false, false, false};
    const CountdownStyle plain{false, false, false, false};
    struct Case {
        float seconds;
        CountdownStyle style;
        Color color;
    } cases[] = {
        {180, warning, dark}, {179, warning, red},  {0, warning, red},  {90000, warning, dark},
        {3600, plain, grey},  {3599, plain, light}, {-3, plain, light},
    };
    for (const Case& c : cases) {
        const CountdownLook look = countdownLook(c.seconds, c.style);
        // Must stop the test here, since reading an empty optional in the next line is undefined.
        ASSERT_TRUE(look.color.has_value()) << c.seconds;
        EXPECT_EQ(*look.color, c.color) << c.seconds;
    }
    // An empty colour tells the caller to leave the label's colour as it is. Both the ignore flag
    // and the plenty form win over the warning scheme.
    EXPECT_FALSE(countdownLook(10, {true, true, false, false}).color.has_value());  // ignored
    EXPECT_FALSE(countdownLook(10, {true, false, false, true}).color.has_value());  // plenty
}

// 3725 s is 1 h 2 min 5 s; the minutes form drops the hour and shows 02:05. 90000 s is 25 h, so
// the offer form shows hour 1. Fractions are cut off and negative values count as zero in both
// forms.
TEST(CountdownText, OfferAndMinutesForms) {
    struct Case {
        double seconds;
        const char* offer;
        const char* minutes;
    } cases[] = {
        // 90000 s: the offer's hours wrap at a day.
        {3725, "01:02:05", "02:05"}, {90000, "01:00:00", "00:00"}, {0, "00:00:00", "00:00"},
        {59.7, "00:00:59", "00:59"}, {-40, "00:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offerTimeText(c.seconds), c.offer) << c.seconds;
        EXPECT_EQ(minutesSecondsText(c.seconds), c.minutes) << c.seconds;
    }
}

}  // namespace
}  // namespace rot::game
