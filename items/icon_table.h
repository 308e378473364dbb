// The item pictures: which picture an item type draws in a slot, at what size in icon units, and
// the few extras (three guns drawn turned, two overlays, the emotes). Looked up by the first row
// whose type is equal; a type with no row draws no picture.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace rot::items {

struct IconRow {
    std::string_view type;
    Vec2 size{16, 16};
    // The picture; "" draws the picture named like the type.
    std::string_view picture;
    float rotation = 0;  // degrees about z
    Vec2 offset;         // the picture's local position, icon units
    std::string_view overlay;
    Vec2 overlaySize;
    // n > 0: the controller's emote picture n - 1 instead of a picture of its own.
    int smile = 0;

    std::string_view pictureName() const { return picture.empty() ? type : picture; }
};

// Every row, in lookup order.
std::span<const IconRow> iconTable();
// The first row of `type`, or nullptr.
const IconRow* findIcon(std::string_view type);

}  // namespace rot::items
