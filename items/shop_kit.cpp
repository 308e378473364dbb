/*
 * Small helpers that build, fill and empty parts of the shop windows, as free functions with no
 * state of their own. Callers use them to clear a list before drawing it again, to draw item
 * records into cells that only show them, and to report data they pass over. An empty list handle
 * or a null cell makes the helper return without doing anything.
 */
#include "items/shop_kit.h"

#include "game/views/palette.h"
#include "items/item_slot_widget.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

std::string priceText(float price) {
    return formatFloatShortest(price);
}

void destroyRows(const ObjectHandle& list) {
    if (GameObject* o = list.get()) o->engine().destroyChildren(*o);
}

void drawDisplayItem(game::TestSocketIO& sock, ItemSlotWidget* cell, const game::ItemRecord& record,
                     const Json* ups) {
    if (!cell) return;
    // The slot becomes -1 on a copy, so the caller's record keeps its own slot.
    game::ItemRecord r = record;
    r.slot = -1;
    cell->setData(sock, r, ups);
    cell->setDragAndDrop(false);
}

ObjectHandle closeButton(GameObject& parent, const std::string& name, float side) {
    return ui::imageButton(parent, name, "close",
                           ui::at(ui::Anchor::TopRight, {-10, -10}, {side, side}),
                           game::palette::kRefuse)
        .gameObject()
        .handle();
}

void logSkipped(std::string_view where, std::string_view what, const Json& value) {
    log::warningWith([&] {
        return "[shops] " + std::string(where) + ": " + std::string(what) + ": " +
               previewJson(value, 120);
    });
}

}  // namespace rot::items
