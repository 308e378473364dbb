// The avatar part templates (62: 17 heads, 3 chests, 3 boots, 8 skins, 8 roll figures, 14
// weapons, the bike body and 8 riders) and the aura templates "fireAura", "iceAura", "toxicAura",
// "smokeAura".
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::world {

void registerPartTemplates(Engine& engine);

// Fills `group` with eight hidden drawings of `sprite`, one per facing (the boat's shape).
void fillFacingGroup(Engine& engine, GameObject& group, std::string_view sprite, Vec2 size,
                     Vec2 at);

}  // namespace rot::world
