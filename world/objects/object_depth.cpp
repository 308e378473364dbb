/*
 * Maps a type name to a base depth and adds a hundredth per unit of y, so within a layer an object
 * further up lies behind one further down. The names are tested in order and the first match wins;
 * an unknown name falls through to the base 1000. Dark tiles sit near 1500, between those objects
 * and the ground layers from 1800 up.
 */
#include "world/objects/object_depth.h"

#include <algorithm>
#include <cmath>

namespace rot::world {

namespace {

// x weighs a tenth of y: base 2000 at (10, 5) gives 2000.06.
float ground(float base, float x, float y) {
    return base + 0.01f * (y + 0.1f * x);
}
float atLeast0(float z) {
    return std::max(z, 0.0f);
}

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), type) != names.end();
}

}  // namespace

float getZbyType(std::string_view type, float x, float y, float controllerY) {
    if (isOneOf(type, {"sandTile", "waterTile", "stoneTile", "tile"})) return ground(2000, x, y);
    if (type == "redTile") return ground(1900, x, y);
    if (type == "grassTile") return ground(1925, x, y);
    if (type == "safeTile") return ground(1950, x, y);
    if (type == "cDmg") return ground(1800, x, y);
    if (type == "anomalyPit") return std::max(1800.0f + 0.01f * y, 1000.0f);
    if (type == "dot") return -5;
    if (type == "hb") return atLeast0(1000.0f + 0.01f * (controllerY - 1.02f));
    if (isOneOf(type, {"ShopHouse", "PipeHouse", "DumbHouse"}))
        return atLeast0(1000.0f + 0.01f * (y - 2.5f));
    if (type == "BigHouse") return atLeast0((1000.0f + 0.01f * y) - 0.027f);
    if (type == "CampHouse") return atLeast0(1000.0f + 0.01f * (y - 0.7f));
    if (type == "RuinedHouse") return atLeast0(1000.0f + 0.01f * (y - 1.5f));
    if (type == "territoryBase") return atLeast0(1900.0f + 0.01f * (y - 1.6f));
    return atLeast0(1000.0f + 0.01f * y);
}

// Here x counts against y: cell (1, 1) lies at (10.22, 6.8133) with z near 1500.058.
Vec3 darkTilePosition(float i, float j) {
    const float x = kTileX * i;
    const float y = kTileY * j;
    return {x, y, 1500.0f + 0.01f * (y - 0.1f * x)};
}

// A zero `size` also ends in cell 0, since the division gives infinity or NaN; the bound keeps the
// cast to int defined.
int tileCell(float v, float size) {
    const float cell = std::nearbyint(v / size);
    if (!std::isfinite(cell) || std::fabs(cell) > 2.0e9f) return 0;
    return static_cast<int>(cell);
}

}  // namespace rot::world
