// The texts and colours of the countdown labels, as pure functions: a label, the offer button and
// the snapshot timers all draw their seconds through these, so one rule gives one text.
//
// Seconds arrive from servers: a negative value draws as 0, NaN as 0, and a value beyond a hundred
// thousand years is held there, so no input reaches an undefined conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace rot::game {

// How a countdown label draws its seconds.
struct CountdownStyle {
    bool changeColors = true;   // the warning scheme: dark, red in the last 180 s
    bool ignoreColors = false;  // leave the label's colour alone
    bool mailTimer = false;     // one line with days: "1d 00:00:00"
    bool plentyTimer = false;   // whole hours, unbounded and unpadded: "25:01:01"
};

struct CountdownLook {
    std::string text;
    std::optional<Color> color;  // none: the label keeps its colour
};

// The whole seconds of a server's value: truncated, never below 0, NaN 0, held at a bound.
int64_t wholeSeconds(double seconds);

// A countdown label's text and colour for `secondsLeft`:
//   plenty:      H:MM:SS with the hours unbounded (never a colour);
//   >= 1 day:    "DDD\nHH:MM:SS", or "Dd HH:MM:SS" as a mail timer;
//   >= 1 hour:   HH:MM:SS;
//   otherwise:   MM:SS.
// Colours (unless ignored): warning scheme (221,0,0,166) below 180 s, else (0,0,0,166); default
// scheme (255,109,114,255) below an hour, else (136,139,115,255).
CountdownLook countdownLook(float secondsLeft, const CountdownStyle& style);

// The offer timer: always HH:MM:SS, the hours of the day (they wrap at 24).
std::string offerTimeText(double seconds);

// Minutes and seconds only, MM:SS, the hours dropped (3725 s reads 02:05).
std::string minutesSecondsText(double seconds);

}  // namespace rot::game
