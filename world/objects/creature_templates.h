// The parts of creature, pet, turret and tile visuals that their components drive: the way
// sprites, shadows, name tags and sound sources, wired onto the children the shapes build.
#pragma once

#include <string_view>

#include "world/objects/object_templates.h"

namespace rot::world {

// Adds and wires the parts of a visual of `kind` built from the template `name`.
void addCreatureParts(Engine& engine, GameObject& root, std::string_view name, VisualRoot kind);

}  // namespace rot::world
