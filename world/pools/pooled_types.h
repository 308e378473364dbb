// The world object types whose visuals are pooled by type instead of being destroyed.
#pragma once

#include <array>
#include <string_view>

namespace rot::world {

inline constexpr std::array<std::string_view, 27> kPooledObjectTypes = {
    "tile",     "sandTile",   "waterTile",      "grassTile",     "safeTile", "redTile",
    "tree1",    "tree2",      "tree3",          "tree4",         "tree5",    "tree6",
    "grave",    "anomalyPit", "anomalyTornado", "anomalyBubble", "eBush",    "rBush",
    "bBush",    "yBush",      "bullet",         "cDmg",          "boom",     "nade",
    "rockmine", "oremine",    "goldmine",
};

// True for one of the 27 pooled types (names compared exactly).
constexpr bool isPooledObjectType(std::string_view type) {
    for (std::string_view t : kPooledObjectTypes)
        if (t == type) return true;
    return false;
}

}  // namespace rot::world
