// The colliders the own shots are tested against, on the visuals of world objects. A hittable
// visual has a child "objCol" with a trigger box on the layer "Barrier", so the shot report finds
// the object's container two levels up; a built part (the walls) has a child "buildPart" holding
// the box "buildCol", three levels below the container. Both are added after the visual's other
// children, so the indices the updates address stay as they are.
#pragma once

#include <string_view>

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::world {

enum class ShotCollider { None, Object, Built };

// The kind of collider the visual of template `name` carries.
ShotCollider shotColliderOf(std::string_view name);

// Adds the collider of its kind to a visual made from template `name`.
void addShotCollider(Engine& engine, GameObject& visual, std::string_view name);

}  // namespace rot::world
