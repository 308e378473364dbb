// The item windows' building blocks: colours, captioned buttons, cell holders and fixed cells, so
// the inventory, the character sheet and the container panels look and wire alike.
#pragma once

#include <string>

#include "items/item_slot_widget.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_builder.h"

namespace rot::items::kit {

inline const Color kWindow = Color::rgba8(30, 33, 28, 245);
inline const Color kArea = Color::rgba8(44, 48, 40, 255);
inline const Color kButton = Color::rgba8(148, 111, 24);
inline const Color kDark = Color::rgba8(20, 22, 20, 235);
inline const Color kCaption = Color::rgba8(208, 217, 193);
inline const Color kMark = Color::rgba8(40, 140, 60);

inline ObjectHandle h(GameObject& o) {
    return o.handle();
}
template <class C>
ObjectHandle h(C& c) {
    return c.gameObject().handle();
}

GameObject& hidden(GameObject& o);

ui::Label& centred(GameObject& parent, std::string name, std::string text, int size,
                   const ui::Placement& place = ui::fill(4));

// A button with its caption as child 0; returns the button's object.
GameObject& captionButton(GameObject& parent, std::string name, std::string textName,
                          std::string text, const ui::Placement& place, int size = 30,
                          Color color = kButton);

// A holder that lays its cells out in a row or a grid.
GameObject& cellHolder(GameObject& parent, std::string name, const ui::Placement& place,
                       int columns);

// A cell of the layout; its drop target takes its slot number, or is off for a display cell
// (slot -1).
Handle<ItemSlotWidget> newCell(GameObject& holder, std::string name, int slot);

// A number of an event as the windows write it: read as a 32-bit float, truncated (saturating);
// "" when it is absent or no number.
std::string wholeNumber(const Json& d, std::string_view key);
// A list's length as an int (saturating).
int countOf(const Json& list);

}  // namespace rot::items::kit
