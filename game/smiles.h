// The game scene's emote pictures: `smiles`, 28 entries, emote number n at entry n - 1. Chat
// smiles and the emote items draw from it.
#pragma once

#include <string>

namespace rot::game {

inline constexpr int kSmileCount = 28;

// The picture of entry `index` (0-based), "" outside 0..27.
inline std::string smilePicture(int index) {
    if (index < 0 || index >= kSmileCount) return "";
    return "smile" + std::to_string(index + 1);
}

}  // namespace rot::game
