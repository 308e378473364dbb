/*
 * Converts points between world units, a 0..1 viewport and screen pixels, working everything out
 * from the camera's fields on each call. World and viewport meet through worldBounds(), viewport
 * and screen through the pixel size, and the direct world/screen pair chains the two steps.
 * Unusable sizes and positions are replaced as they are read, which keeps every divisor here above
 * zero.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

namespace rot::gfx {

namespace {
float screenW(const OrthoCamera& c) {
    return static_cast<float>(std::max(1, c.screenWidth));
}
float screenH(const OrthoCamera& c) {
    return static_cast<float>(std::max(1, c.screenHeight));
}
float finiteOr0(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

float OrthoCamera::effectiveSize() const {
    return std::isfinite(size) && size > kMinSize ? size : kMinSize;
}

float OrthoCamera::aspect() const {
    return screenW(*this) / screenH(*this);
}

// Height alone sets the scale, and it serves both axes: size 5 on a 720-pixel-high screen gives
// 720 / 10 = 72.
float OrthoCamera::pixelsPerUnit() const {
    return screenH(*this) / (2.0f * effectiveSize());
}

RectF OrthoCamera::worldBounds() const {
    const float h = 2.0f * effectiveSize();
    const float w = h * aspect();
    return {finiteOr0(x) - w / 2, finiteOr0(y) - h / 2, w, h};
}

bool OrthoCamera::seesLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
}

Vec2 OrthoCamera::worldToViewport(Vec2 world) const {
    const RectF b = worldBounds();
    return {(world.x - b.x) / b.w, (world.y - b.y) / b.h};
}

Vec2 OrthoCamera::viewportToWorld(Vec2 viewport) const {
    const RectF b = worldBounds();
    return {b.x + viewport.x * b.w, b.y + viewport.y * b.h};
}

// The 1 - y flip turns y-up into y-down, so viewport (0, 1) becomes pixel (0, 0).
Vec2 OrthoCamera::viewportToScreen(Vec2 viewport) const {
    return {viewport.x * screenW(*this), (1.0f - viewport.y) * screenH(*this)};
}

Vec2 OrthoCamera::screenToViewport(Vec2 screen) const {
    return {screen.x / screenW(*this), 1.0f - screen.y / screenH(*this)};
}

Vec2 OrthoCamera::worldToScreen(Vec2 world) const {
    return viewportToScreen(worldToViewport(world));
}

Vec2 OrthoCamera::screenToWorld(Vec2 screen) const {
    return viewportToWorld(screenToViewport(screen));
}

}  // namespace rot::gfx
