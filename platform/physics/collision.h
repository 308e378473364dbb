// Collision: what a component's onCollisionEnter/Exit and onTriggerEnter/Exit receive.
//
// Contacts are gathered while the world steps and handed out after the step, so a handler may
// move, add, switch off or destroy anything. The other side is described by handles (empty once it
// is gone) and by its name and layer as they were when the contact began or ended.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/collider2d.h"

namespace rot {

struct Collision {
    ObjectHandle otherObject;  // the object that holds the other collider
    std::string otherName;
    int otherLayer = 0;
    Handle<Collider2D> otherCollider;
    Handle<Collider2D> collider;  // this side's collider
    // A world point of the contact: the first manifold point when the shapes touch, else (triggers,
    // ended contacts) the midpoint of the two colliders' centres.
    Vec2 point;
    bool isTrigger = false;  // either side is a trigger
};

}  // namespace rot
