// The item records of the wishes and the quiz: {"t": type, "a": amount}, drawn with tier 0 in a
// display-only slot.
#pragma once

#include <string_view>

#include "game/components/item_slot.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::game {
class TestSocketIO;
}

namespace rot::activities::tips {

// Draws `item` into the slot on `slotObject`; a record without a text "t" or a number "a" leaves
// the slot as it was (logged under `where`).
void drawTypeAndAmount(game::TestSocketIO& c, const ObjectHandle& slotObject, const Json* item,
                       std::string_view where);

}  // namespace rot::activities::tips
