// The rank badge pictures, one per rank 1..29, shared by the avatars' name plates and the
// inventory's rank badge.
#pragma once

#include <string>

namespace rot::game {

inline constexpr int kRankPictures = 29;

// The picture of badge n (1..29).
inline std::string rankPicture(int n) {
    return "rank" + std::to_string(n);
}

}  // namespace rot::game
