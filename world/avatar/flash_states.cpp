/*
 * Looks up the name and offset direction of a muzzle flash in one table that both functions read.
 */
#include "world/avatar/flash_states.h"

#include <array>
#include <cstddef>

namespace rot::world {

namespace {

// Half the square root of two, which gives the diagonals unit length: 0.7071 squared twice is
// about 1.
constexpr float kD = 0.7071f;
constexpr std::array<FlashState, 16> kStates = {{
    {"pistol-down", {0, -1}},
    {"pistol-down-left", {-kD, -kD}},
    {"pistol-left", {-1, 0}},
    {"pistol-up-left", {-kD, kD}},
    {"pistol-up", {0, 1}},
    {"pistol-up-right", {kD, kD}},
    {"pistol-right", {1, 0}},
    {"pistol-down-right", {kD, -kD}},
    {"gun-down", {0, -1}},
    {"gun-down-left", {-kD, -kD}},
    {"gun-left", {-1, 0}},
    {"gun-up-left", {-kD, kD}},
    {"gun-up", {0, 1}},
    {"gun-up-right", {kD, kD}},
    {"gun-right", {1, 0}},
    {"gun-down-right", {kD, -kD}},
}};

}  // namespace

std::span<const FlashState, 16> flashStates() {
    return kStates;
}

std::string_view flashState(std::string_view type, int vector) {
    if (vector < 0 || vector > 7) return {};
    const auto facing = static_cast<std::size_t>(vector);
    // The facing is the index: 3 gives pistol-up-left, and for a gun 8 + 3 = 11 gives gun-up-left,
    // so the table's order matters.
    if (type == "pistol") return kStates[facing].name;
    if (type == "gun") return kStates[8 + facing].name;
    return {};
}

}  // namespace rot::world
