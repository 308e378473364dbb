// An orthographic 2D camera: pure maths between world units and screen pixels.
//
// World y goes up; screen y goes down from the top-left corner. Viewport coordinates are 0..1
// with (0, 0) at the bottom-left and (1, 1) at the top-right of the screen. The camera looks down
// the z axis; z only orders drawing, so every conversion works at depth 0.
#pragma once

#include <cstdint>

#include "platform/render/render_types.h"

namespace rot::gfx {

struct OrthoCamera {
    // Half the visible height in world units. Values that are not finite and above 0 read as
    // kMinSize when used.
    float size = 5.0f;
    float x = 0, y = 0, z = -10;
    int screenWidth = 1280;  // pixels; values below 1 read as 1
    int screenHeight = 720;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn

    static constexpr float kMinSize = 1.0e-3f;

    // Moves the camera in x and y; z stays as it is.
    void setPosition(float px, float py) {
        x = px;
        y = py;
    }
    // Follows the screen's size in pixels.
    void setScreenSize(int w, int h) {
        screenWidth = w;
        screenHeight = h;
    }

    float effectiveSize() const;
    // Screen width over height.
    float aspect() const;
    // Pixels per world unit.
    float pixelsPerUnit() const;
    // The visible world rectangle: x, y of its bottom-left corner and its size.
    RectF worldBounds() const;
    // True when the culling mask lets layer 0..31 be drawn; other layers are never drawn.
    bool seesLayer(int layer) const;

    Vec2 worldToViewport(Vec2 world) const;
    Vec2 viewportToWorld(Vec2 viewport) const;
    Vec2 viewportToScreen(Vec2 viewport) const;
    Vec2 screenToViewport(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    // The world point at depth 0 under a screen pixel.
    Vec2 screenToWorld(Vec2 screen) const;
};

}  // namespace rot::gfx
