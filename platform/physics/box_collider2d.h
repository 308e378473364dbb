// BoxCollider2D: a box of a size (full width and height) centred on the collider's offset, turned
// with its object.
#pragma once

#include "platform/physics/collider2d.h"

namespace rot {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    // A non-finite size is ignored (logged); negative sizes count by their magnitude.
    void setSize(Vec2 size);

    ColliderShape shape() const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace rot
