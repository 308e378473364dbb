// Reading one item record of a server event ({"t", "tier", "s", "a", "w", "p", "f", "b", "u"})
// for a slot, and drawing it into a cell by the windows' one filling rule.
#pragma once

#include <optional>
#include <string_view>

#include "game/components/item_slot.h"
#include "platform/base/json.h"

namespace rot::items {

class ItemSlotWidget;

struct DecodedItem {
    game::ItemRecord record;
    const Json* ups = nullptr;  // "u" when present (any type: setUps reads lists only)
    bool empty = false;         // "t" is "empty"
};

// The record for `slot`. nullopt, with a log line naming `where`, when it is not an object or its
// "t" is not a text; a number key that is absent or not a number reads 0 (a wrong type is logged).
// Numbers are read as 32-bit floats and truncated, saturating.
std::optional<DecodedItem> decodeItem(const Json& value, int slot, std::string_view where);

// Whether a filling step switches the cell's drag source with its content.
enum class DragSource { Kept, Switched };

// Draws a record into a cell: an empty record as `emptyPicture` with every number 0 and no
// upgrades, any other as it stands; a switched drag source is on exactly while the cell holds an
// item; then the drop target takes the slot number unless `numberDropTarget` is false. `record`
// nullptr (the key is absent) leaves the cell as it was. Returns the record read, or nullopt when
// the cell was left.
std::optional<DecodedItem> fillCell(game::TestSocketIO& sock, ItemSlotWidget* cell,
                                    const Json* record, int slot, std::string_view emptyPicture,
                                    DragSource drag, std::string_view where,
                                    bool numberDropTarget = true);

}  // namespace rot::items
