// Drag and drop between item cells. Every cell carries a Draggable (the drag source) and a DropZone
// (the drop target) beside its item_slot. A drag lifts the cell onto the drag layer (the object
// tagged "DraggableSlot", above the windows) and leaves an invisible placeholder at its place in
// its list; a release over another cell sends one "stack" request naming both slot numbers; the
// cell then always goes back where it was. The client never moves an item itself: the server's
// next "inventory" redraws the cells.
//
// Who writes it: the UI system calls the handlers; the windows switch the components on and off
// and write DropZone::slotID whenever they draw a cell.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/ui/pointer_events.h"

namespace rot::items {

// The drag layer's tag and the tag of objects whose layout element rests during a drag.
inline constexpr std::string_view kDragLayerTag = "DraggableSlot";
inline constexpr std::string_view kDragRestTag = "Drag";

class Draggable final : public Component,
                        public ui::BeginDragHandler,
                        public ui::DragHandler,
                        public ui::EndDragHandler {
  public:
    void onBeginDrag(const ui::PointerEvent& e) override;
    void onDrag(const ui::PointerEvent& e) override;
    void onEndDrag(const ui::PointerEvent& e) override;

    // True from drag start to drag end.
    bool dragging() const { return dragging_; }
    // The window no longer lists this cell (its grid was rebuilt during the drag): the drag end
    // destroys it instead of putting it back with a number that names another cell now.
    void retire() { retired_ = true; }
    bool retired() const { return retired_; }

    ObjectHandle placeHolder;
    ObjectHandle parentToReturnTo;
    ObjectHandle placeHolderParent;
    int siblingIndex = 0;
    // The cell's rect when the drag started.
    RectTransform positionToReturn;

  protected:
    // Switched off mid-drag (its cell was redrawn empty): the cell goes back at once, since the UI
    // delivers no drag end to a disabled component.
    void onDisable() override;
    void onDestroy() override;

  private:
    void finishDrag();
    void moveTo(Vec2 screen);
    bool dragging_ = false;
    bool retired_ = false;
};

class DropZone final : public Component,
                       public ui::PointerEnterHandler,
                       public ui::PointerExitHandler,
                       public ui::DropHandler {
  public:
    void setSlotID(int n) { slotID = n; }
    void onPointerEnter(const ui::PointerEvent& e) override;
    void onPointerExit(const ui::PointerEvent& e) override;
    void onDrop(const ui::PointerEvent& e) override;

    // The slot number of its cell; 0 until a window draws the cell.
    int slotID = 0;
};

// True while the drag layer holds a cell.
bool dragInProgress(const Engine& engine);

}  // namespace rot::items
