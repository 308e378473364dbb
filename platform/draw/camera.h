// Camera: the orthographic view of the world; its object's position is where it looks.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace rot {

class Camera final : public Component {
  public:
    float orthographicSize = 5.0f;  // half the view height in world units
    Color background = Color::rgba8(30, 34, 40);
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn

    // The main camera: the first enabled camera of the scene, or nullptr ("main camera exists").
    static Camera* main(const Engine& engine);

    // Conversions for the current screen size (y of screen points goes down).
    gfx::OrthoCamera view() const;
    Vec2 worldToViewport(Vec2 world) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace rot
