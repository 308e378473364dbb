// Small value types shared by the UI widgets.
#pragma once

#include <cstdint>

namespace rot::ui {

// Where text sits in its rect, and where a layout group puts its children.
enum class Align : uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// 0 left, 0.5 centre, 1 right.
inline float alignX(Align a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards).
inline float alignYDown(Align a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace rot::ui
