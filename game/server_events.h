// The server events of the game scene, in the order start-up registers them.
#pragma once

#include <array>
#include <string_view>

namespace rot::game {

extern const std::array<std::string_view, 78> kServerEvents;

}  // namespace rot::game
