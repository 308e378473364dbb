// The colour of a clan's sign by its level: four ramps, the clan page and the clan leaderboard
// paint their signs with it.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::game {

// Level 1 pink; 2..4 (and 0 or below) the green rises; 5..11 blue with rising green; from 12 on
// the blue falls, never below 1. Computed in floats, so any level is safe; a channel never leaves
// 0..255.
Color guildSignColor(int level);
// Paints the image on `sign` (alpha 1).
void setColorToGuildSign(const ObjectHandle& sign, int level);

}  // namespace rot::game
