// The colours the windows share, so one look stays one value.
#pragma once

#include "platform/core/math.h"

namespace rot::game::palette {

// A window's background.
inline constexpr Color kWindow = Color::rgba8(24, 28, 34, 240);
// The plain buttons.
inline constexpr Color kGold = Color::rgba8(148, 111, 24);
// The screen behind a window that closes when tapped.
inline constexpr Color kDim = Color::rgba8(0, 0, 0, 150);
// Buttons that accept, and those that remove or refuse.
inline constexpr Color kAccept = Color::rgba8(60, 140, 70);
inline constexpr Color kRefuse = Color::rgba8(150, 45, 40);
// Tap areas laid over other pictures, drawing nothing themselves.
inline constexpr Color kClear = Color::rgba8(0, 0, 0, 0);

}  // namespace rot::game::palette
