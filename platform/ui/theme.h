// The look of the UI toolkit in one place: how flat panels and buttons are drawn (corner radius,
// border, the tints of a button's states) and the loading screens' title size.
#pragma once

#include "platform/core/math.h"
#include "platform/render/render_backend.h"

namespace rot::ui::theme {

// Flat-colour rectangles (panels, cells, bars, buttons) get rounded corners and a border of their
// own colour, darker; small ones (side under kMinRoundedSide screen pixels) stay plain.
inline constexpr float kCornerRadius = 10;  // canvas units, at most a third of the shorter side
inline constexpr float kBorderWidth = 2;    // canvas units
inline constexpr float kBorderShade = 0.55f;
inline constexpr float kMinRoundedSide = 12;  // screen pixels
inline constexpr int kCornerSegments = 4;

// A button's target graphic, multiplied by its state.
inline constexpr Color kButtonNormal{1, 1, 1, 1};
inline constexpr Color kButtonHovered{1.0f, 0.97f, 0.9f, 1};
inline constexpr Color kButtonPressed{0.68f, 0.68f, 0.68f, 1};
inline constexpr Color kButtonDisabled{0.6f, 0.6f, 0.6f, 0.45f};

// The game's name on the loading screens, in canvas units.
inline constexpr int kLoadingTitleSize = 120;

// Fills `rect` (screen pixels) in `color` with the theme's corners and border; `scale` turns
// canvas units into pixels.
void drawPanel(gfx::RenderBackend& backend, const gfx::RectF& rect, gfx::Color color, float scale);

}  // namespace rot::ui::theme
