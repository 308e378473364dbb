/*
 * Wraps the ui builder so that window parts are created under a parent the caller gives and come
 * back for further wiring. Caption buttons go through the centred label, and cells come from the
 * game's slot factory and are then set up as this module's own widget. Nothing here keeps state
 * between calls.
 */
#include "items/window_kit.h"

#include "game/components/item_slot.h"
#include "items/drag_and_drop.h"

namespace rot::items::kit {

using ui::Anchor;
using ui::at;

// The same object comes back, so the call can wrap the expression that builds it.
GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

ui::Label& centred(GameObject& parent, std::string name, std::string text, int size,
                   const ui::Placement& place) {
    return ui::label(parent, std::move(name), std::move(text), size, ui::Align::Center, place);
}

GameObject& captionButton(GameObject& parent, std::string name, std::string textName,
                          std::string text, const ui::Placement& place, int size, Color color) {
    ui::Button& b = ui::imageButton(parent, std::move(name), "", place, color);
    centred(b.gameObject(), std::move(textName), std::move(text), size).color = kCaption;
    return b.gameObject();
}

GameObject& cellHolder(GameObject& parent, std::string name, const ui::Placement& place,
                       int columns) {
    GameObject& o = ui::panel(parent, std::move(name), place);
    auto& grid = o.add<ui::GridLayoutGroup>();
    grid.cellSize = {kCellSize, kCellSize};
    grid.spacing = {6, 6};
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    return o;
}

Handle<ItemSlotWidget> newCell(GameObject& holder, std::string name, int slot) {
    game::ItemSlot* made = game::makeItemSlot(holder, std::move(name),
                                              at(Anchor::Center, {0, 0}, {kCellSize, kCellSize}));
    // The factory returns the base slot type. If the made object is another kind of slot, the
    // caller gets an empty handle, so test it before use.
    auto* cell = dynamic_cast<ItemSlotWidget*>(made);
    if (!cell) return {};
    if (slot < 0) {
        cell->setDragAndDrop(false);
    } else if (auto* zone = cell->gameObject().get<DropZone>()) {
        zone->setSlotID(slot);
    }
    return cell;
}

std::string wholeNumber(const Json& d, std::string_view key) {
    const std::optional<int> v = getInt(d, key);
    return v ? std::to_string(*v) : std::string();
}

int countOf(const Json& list) {
    // Compared as size_t before the cast, because a longer length would not fit an int.
    return list.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(list.size());
}

}  // namespace rot::items::kit
