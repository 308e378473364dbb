// LineRenderer: a polyline in world coordinates, coloured from its start to its end.
#pragma once

#include <vector>

#include "platform/draw/drawable_component.h"

namespace rot {

class LineRenderer final : public DrawableComponent {
  public:
    std::vector<Vec2> points;  // world space, or the object's own space without useWorldSpace
    bool useWorldSpace = true;
    Color startColor, endColor;
    float width = 0.05f;  // world units
    float z = 1500;       // draw depth of the line

    void addDrawItems(gfx::DrawList& list) const override;
};

}  // namespace rot
