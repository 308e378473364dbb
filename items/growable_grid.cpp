/*
 * Fills a grid's two containers in step, one frame and one cell per entry, and keeps list and
 * count matching the cells really made.
 */
#include "items/growable_grid.h"

#include "items/drag_and_drop.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

void registerGridTemplates(Engine& engine) {
    engine.registerTemplate(std::string(kGridFrameTemplate), [](Engine& e) -> GameObject& {
        GameObject& frame = e.create("cellFrame");
        frame.rect().sizeDelta = {kCellSize, kCellSize};
        auto& image = frame.add<ui::Image>();
        image.color = Color::rgba8(90, 96, 82, 255);
        image.raycastTarget = false;
        return frame;
    });
}

// A changed s0 with an unchanged n renumbers nothing.
bool GrowableGrid::fit(game::TestSocketIO& sock, int n, int s0) {
    if (count == n) return false;
    GameObject* frameHolder = frames.get();
    GameObject* cellHolder = cells.get();
    if (!frameHolder || !cellHolder) return false;
    Engine& e = cellHolder->engine();
    // Counted up again per finished cell: if cell 12 of 30 cannot be made, count stays at the
    // number made and the next fit tries again.
    count = 0;
    // Must precede the clearing below: a dragged cell hangs on the drag layer, so destroyChildren
    // would miss it, and list holds the handles needed to find it.
    for (const Handle<ItemSlotWidget>& h : list)
        if (ItemSlotWidget* w = h.get())
            if (auto* drag = w->gameObject().get<Draggable>(); drag && drag->dragging())
                drag->retire();
    list.clear();
    e.destroyChildren(*frameHolder);
    e.destroyChildren(*cellHolder);
    for (int k = 0; k < n; ++k) {
        e.instantiate(frameTemplate, frameHolder);
        GameObject* made = e.instantiate(cellTemplate, cellHolder);
        ItemSlotWidget* cell = made ? made->get<ItemSlotWidget>() : nullptr;
        if (!cell) break;
        list.emplace_back(cell);
        made->rect().sizeDelta = {kCellSize, kCellSize};
        const int slot = s0 + k;
        cell->setData(sock, game::ItemRecord::only("empty", slot));
        if (auto* zone = made->get<DropZone>()) zone->setSlotID(slot);
        ++count;
    }
    return true;
}

}  // namespace rot::items
