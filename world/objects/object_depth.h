// Where world objects lie: the draw depth by type and position (a larger z is drawn behind), and
// the cells of the dark-tile block. All arithmetic is in 32-bit floats.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace rot::world {

// The draw depth of an object of `type` at (x, y). "hb" takes its depth from `controllerY`, the
// y of the controller's own position, not from the object.
float getZbyType(std::string_view type, float x, float y, float controllerY);

// The size of one dark-tile cell in world units.
inline constexpr float kTileX = 10.22f;
inline constexpr float kTileY = 10.22f / 1.5f;  // 6.8133335

// The position of a dark tile on cell (i, j).
Vec3 darkTilePosition(float i, float j);
// The cell of a coordinate: v / size rounded to the nearest integer, halves to even; a value that
// is not finite, or beyond the int range, gives cell 0.
int tileCell(float v, float size);

}  // namespace rot::world
