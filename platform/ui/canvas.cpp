/*
 * Reduces a window size to one scale factor by averaging the width and height ratios on a log
 * scale.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace rot::ui {

float Canvas::scaleFor(float screenW, float screenH) const {
    const float rw = referenceResolution.x, rh = referenceResolution.y;
    if (!(screenW > 0) || !(screenH > 0) || !(rw > 0) || !(rh > 0) || !std::isfinite(screenW) ||
        !std::isfinite(screenH) || !std::isfinite(rw) || !std::isfinite(rh))
        return 1.0f;
    const float m =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    const float logW = std::log2(screenW / rw), logH = std::log2(screenH / rh);
    // Ratios of 2 and 0.5 with m 0.5 have logs 1 and -1, so s is 1.
    const float s = std::exp2(logW + (logH - logW) * m);
    return std::isfinite(s) && s > 0 ? s : 1.0f;
}

}  // namespace rot::ui
