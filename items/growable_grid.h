// A grid of item cells made at run time (the classic backpack, the sleeping bag, the storage): a
// container of frames and one of cells, both filled from templates, a list of the cells in order
// and their count. A grid is made again only when the number of entries changes; otherwise its
// cells are refilled in place.
#pragma once

#include <string>
#include <vector>

#include "items/item_slot_widget.h"
#include "platform/core/handle.h"

namespace rot::items {

// The frame behind each cell of a grid.
inline constexpr std::string_view kGridFrameTemplate = "classicInventoryEmptyPrefab";

struct GrowableGrid {
    ObjectHandle frames, cells;
    std::string frameTemplate{kGridFrameTemplate};
    std::string cellTemplate{game::kItemSlotTemplate};
    std::vector<Handle<ItemSlotWidget>> list;
    int count = 0;

    // Makes the grid again for n entries numbered from s0 when count differs from n; the new
    // cells are drawn empty. A cell being dragged meanwhile is retired, not put back. Returns
    // true when it was made again.
    bool fit(game::TestSocketIO& sock, int n, int s0);
    // Cell k, or nullptr.
    ItemSlotWidget* cell(size_t k) const { return k < list.size() ? list[k].get() : nullptr; }
};

// Registers the frame template.
void registerGridTemplates(Engine& engine);

}  // namespace rot::items
