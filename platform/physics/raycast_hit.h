// RaycastHit: one collider found by a ray cast or a point query.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/collider2d.h"

namespace rot {

struct RaycastHit {
    Handle<Collider2D> collider;
    ObjectHandle object;  // the collider's object; its parents are reached through it
    std::string name;     // the object's name at the time of the query
    int layer = 0;
    Vec2 point;          // world point of the hit (the query point for point queries)
    Vec2 normal;         // surface normal at the hit; for a ray that starts inside, -direction;
                         // zero for point queries
    float distance = 0;  // from the ray's origin to point
    float fraction = 0;  // distance / the ray's length (0 for a start inside or a point query)
};

}  // namespace rot
