/*
 * Turns seconds into clock texts and, for countdown labels, a colour. Each public text function
 * cuts its input to whole seconds through wholeSeconds() before splitting it into clock fields, so
 * the arithmetic only meets values from 0 to the bound.
 */
#include "game/components/time_text.h"

#include "platform/base/format.h"

namespace rot::game {

namespace {
// A hundred thousand years: far beyond any timer, far inside int64.
constexpr double kMaxSeconds = 3.2e12;

std::string two(int64_t v) {
    return formatPadded(v, 2);
}

std::string clock(int64_t h, int64_t m, int64_t s) {
    return two(h) + ":" + two(m) + ":" + two(s);
}
}  // namespace

int64_t wholeSeconds(double seconds) {
    if (!(seconds > 0)) return 0;  // negative, zero and NaN
    // The bound comes before the cast, because casting a double outside the int64 range is
    // undefined. Infinity ends here too.
    if (seconds > kMaxSeconds) seconds = kMaxSeconds;
    return static_cast<int64_t>(seconds);
}

CountdownLook countdownLook(float secondsLeft, const CountdownStyle& style) {
    const float left = secondsLeft > 0 ? secondsLeft : 0.0f;  // NaN draws as 0 too
    const int64_t s = wholeSeconds(left);
    // 90061 s splits into 1 day, 1 hour, 1 minute and 1 second.
    const int64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, sec = s % 60;
    CountdownLook look;
    if (style.plentyTimer) {
        look.text = std::to_string(s / 3600) + ":" + two(minutes) + ":" + two(sec);
        return look;
    }
    if (s >= 86400) {
        look.text = style.mailTimer ? std::to_string(days) + "d " + clock(hours, minutes, sec)
                                    : two(days) + "D\n" + clock(hours, minutes, sec);
    } else if (s >= 3600) {
        look.text = clock(hours, minutes, sec);
    } else {
        look.text = two(minutes) + ":" + two(sec);
    }
    if (!style.ignoreColors) {
        // Colours compare the uncut value: 179.5 s is already red while the text reads 02:59.
        if (style.changeColors)
            look.color = left < 180 ? Color::rgba8(221, 0, 0, 166) : Color::rgba8(0, 0, 0, 166);
        else
            look.color =
                left < 3600 ? Color::rgba8(255, 109, 114, 255) : Color::rgba8(136, 139, 115, 255);
    }
    return look;
}

std::string offerTimeText(double seconds) {
    // 90061 s reads 01:01:01, the whole day dropped.
    const int64_t s = wholeSeconds(seconds);
    return clock(s / 3600 % 24, s / 60 % 60, s % 60);
}

std::string minutesSecondsText(double seconds) {
    const int64_t s = wholeSeconds(seconds);
    return two(s / 60 % 60) + ":" + two(s % 60);
}

}  // namespace rot::game
