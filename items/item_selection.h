// ItemSelection: the one selection of item cells in the game scene, and the requests a cell makes
// itself (a tap, a drop). The inventory module provides it to the controller; slots and drop
// targets find it there, so a slot with no inventory in its scene does nothing on a tap.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

#include <string_view>

namespace rot::items {

class ItemSlotWidget;

class ItemSelection {
  public:
    virtual ~ItemSelection() = default;
    // A tap on a selectable cell with a number: selects it, or clears the selection when it is
    // the selected cell or an empty one.
    virtual void slotTapped(ItemSlotWidget& slot) = 0;
    // "ItemDesc" {"name": type}: the description of an item type.
    virtual void ItemDesc(std::string_view type) = 0;
    // A cell dropped on another: "stack" {"s1": target, "s2": dragged}.
    virtual void stackSlots(int slotID, int draggedSlotID) = 0;
};

}  // namespace rot::items
