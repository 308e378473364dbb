/*
 * Recolours the dots on each update, with alpha falling evenly from 1 at the leading dot to 0.2 at
 * the last.
 */
#include "platform/ui/spinner.h"

#include <cmath>

#include "platform/core/engine.h"

namespace rot::ui {

float Spinner::dotAlpha(int k, double time) {
    if (!std::isfinite(time)) time = 0;
    const double turn = time / kTurnSeconds - std::floor(time / kTurnSeconds);
    const int lead = static_cast<int>(turn * kDots) % kDots;
    // At 0.25 s dot 2 leads, and dot 3 is 7 behind, giving alpha 0.2.
    const int behind = ((lead - k) % kDots + kDots) % kDots;  // 0 for the leading dot
    return 1.0f - 0.8f * static_cast<float>(behind) / (kDots - 1);
}

void Spinner::update() {
    const double t = engine().time();
    for (int k = 0; k < static_cast<int>(dots.size()); ++k)
        if (Graphic* g = dots[static_cast<size_t>(k)].get())
            g->color = {color.r, color.g, color.b, color.a * dotAlpha(k, t)};
}

}  // namespace rot::ui
