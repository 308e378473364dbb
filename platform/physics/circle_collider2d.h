// CircleCollider2D: a circle of a radius around the collider's offset. With a non-uniform scale
// the radius takes the larger of |scale.x| and |scale.y|.
#pragma once

#include "platform/physics/collider2d.h"

namespace rot {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    // A non-finite radius is ignored (logged); the physics clamps it to the allowed extents.
    void setRadius(float radius);

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace rot
