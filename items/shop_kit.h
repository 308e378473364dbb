// What the shop windows share: a price as its number's text, emptying a list of rows, and an item
// record drawn into a display-only cell.
#pragma once

#include <string>
#include <string_view>

#include "game/components/item_slot.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot {
class GameObject;
}

namespace rot::items {

class ItemSlotWidget;

// A number as its shortest text: 15 reads "15", 2.5 reads "2.5".
std::string priceText(float price);

// Destroys every row under `list` (at the end of the frame, as every destroy).
void destroyRows(const ObjectHandle& list);

// Draws `record` into a display-only cell: no drag source, no drop target, slot -1.
void drawDisplayItem(game::TestSocketIO& sock, ItemSlotWidget* cell, const game::ItemRecord& record,
                     const Json* ups = nullptr);

// The windows' round close button in the top right corner of `parent`.
ObjectHandle closeButton(GameObject& parent, const std::string& name, float side = 70);

// A text of `where` for log lines: what it is and a short preview.
void logSkipped(std::string_view where, std::string_view what, const Json& value);

}  // namespace rot::items
