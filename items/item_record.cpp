/*
 * Turns one JSON item record into a game::ItemRecord and draws it into a cell. decodeItem insists
 * on a text "t", while a bad number falls back to 0, so one wrong field does not lose the item.
 * fillCell decodes first and touches the cell only once that has succeeded, so a malformed record
 * leaves the old drawing in place.
 */
#include "items/item_record.h"

#include <string>

#include "items/drag_and_drop.h"
#include "items/item_slot_widget.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace rot::items {

namespace {

int number(const Json& record, std::string_view key, std::string_view where) {
    if (const std::optional<int> v = getInt(record, key)) return *v;
    if (has(record, key))
        log::warningWith([&] {
            return "[items] " + std::string(where) + ": \"" + std::string(key) +
                   "\" is not a number: " + previewJson(record[std::string(key)], 80);
        });
    return 0;
}

}  // namespace

std::optional<DecodedItem> decodeItem(const Json& value, int slot, std::string_view where) {
    const std::optional<std::string> type = getString(value, "t");
    if (!type) {
        log::warningWith([&] {
            return "[items] " + std::string(where) + ": not an item record (" +
                   (value.is_object() ? "\"t\" is no text" : "no object") +
                   "), its cell is left: " + previewJson(value, 120);
        });
        return std::nullopt;
    }
    DecodedItem d;
    game::ItemRecord& r = d.record;
    r.type = *type;
    r.slot = slot;
    r.tier = number(value, "tier", where);
    r.s = number(value, "s", where);
    r.a = number(value, "a", where);
    r.w = number(value, "w", where);
    r.p = number(value, "p", where);
    r.f = number(value, "f", where);
    r.b = number(value, "b", where);
    auto u = value.find("u");
    // Points into `value` and copies nothing, so the Json must outlive the DecodedItem that is
    // returned.
    d.ups = u == value.end() ? nullptr : &*u;
    d.empty = r.type == "empty";
    return d;
}

std::optional<DecodedItem> fillCell(game::TestSocketIO& sock, ItemSlotWidget* cell,
                                    const Json* record, int slot, std::string_view emptyPicture,
                                    DragSource drag, std::string_view where,
                                    bool numberDropTarget) {
    if (!record || !cell) return std::nullopt;
    std::optional<DecodedItem> d = decodeItem(*record, slot, where);
    if (!d) return std::nullopt;
    if (d->empty) {
        // The cell's type becomes `emptyPicture`, so a later getType gives that name and not
        // "empty".
        cell->setData(sock, game::ItemRecord::only(std::string(emptyPicture), slot));
    } else {
        cell->setData(sock, d->record, d->ups);
    }
    // With DragSource::Kept the drag source stays as the window set it, even when the cell turns
    // empty.
    if (drag == DragSource::Switched) cell->setDraggable(!d->empty);
    // Runs for empty cells too, so their drop target also carries the slot number.
    if (numberDropTarget)
        if (auto* zone = cell->gameObject().get<DropZone>()) zone->setSlotID(slot);
    return d;
}

}  // namespace rot::items
