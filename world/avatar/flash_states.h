// The muzzle flash animator's states: "none", and "pistol" or "gun" followed by the facing's
// suffix ("-down", "-down-left", "-left", "-up-left", "-up", "-up-right", "-right",
// "-down-right" for facings 0..7).
#pragma once

#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace rot::world {

struct FlashState {
    std::string_view name;  // "pistol-down", ...
    Vec2 direction;         // where the flash stands from the avatar (unit length)
};

// The 16 flash states, pistol ones first, each type in facing order.
std::span<const FlashState, 16> flashStates();

// The state of `type` ("pistol", "gun") at a facing; "" for another type or facing.
std::string_view flashState(std::string_view type, int vector);

}  // namespace rot::world
