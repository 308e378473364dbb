// SpriteRenderer: draws a sprite by name at its object's world position, rotation and scale.
#pragma once

#include <string>

#include "platform/draw/drawable_component.h"

namespace rot {

class SpriteRenderer final : public DrawableComponent {
  public:
    std::string sprite;  // a name under assets/sprites/; empty draws nothing
    Color color;         // tint, alpha included
    bool flipX = false, flipY = false;
    Vec2 size;  // drawing size in world units; (0, 0): the sprite's own size

    void addDrawItems(gfx::DrawList& list) const override;
};

}  // namespace rot
