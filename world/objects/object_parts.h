// The components of object visuals that the registry and the updates address: the hp bars, the
// creatures, pets, turrets and flags (creatures.h); the house tile's is game/house_tile.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "world/objects/creatures.h"
#include "world/objects/hp_bars.h"

namespace rot::world {

// Writes `number` truncated toward zero, in decimal digits, on `text` (nothing for a null text).
void setNumberText(TextMesh* text, float number);

}  // namespace rot::world
