// The server events of the game scene, in the order start-up registers them. A fixed table: an
// event of it that no module binds is logged at start-up; a bound event outside it is logged too.
#pragma once

#include <array>
#include <string_view>

namespace rot::game {

extern const std::array<std::string_view, 78> kServerEvents;

}  // namespace rot::game
