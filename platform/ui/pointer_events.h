// Pointer events and the handler interfaces a UI component implements to receive them.
//
// The UI system delivers each event to the hit object or, when that object has no handler of the
// event's kind, to its nearest ancestor that has one (searched separately for every kind). Only
// components that are enabled on an object active in the hierarchy receive events.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::ui {

struct PointerEvent {
    int pointerId = -1;    // -1: mouse; touches: finger id
    Vec2 position;         // screen pixels, y down
    Vec2 delta;            // movement since the previous event of this pointer
    Vec2 pressPosition;    // where the pointer went down
    ObjectHandle hovered;  // the top-most ray-cast target under the pointer (may be empty)
    ObjectHandle pressed;  // the object that took the down event (may be empty)
    ObjectHandle dragged;  // the object that took the begin-drag event (may be empty)
    bool dragging = false;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    // Sent to the object that took the down event, wherever the pointer is released.
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEvent& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(const PointerEvent& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
    // False: the drag begins at the first movement instead of past the drag threshold
    // (joysticks, sliders).
    virtual bool useDragThreshold() const { return true; }
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    // Always sent once per begun drag (release, pointer lost), unless the dragged object was
    // destroyed meanwhile.
    virtual void onEndDrag(const PointerEvent& e) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    // Sent to the target under the pointer at the release of a drag, before the source's end drag.
    virtual void onDrop(const PointerEvent& e) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    // Wheel movement over the object; `delta` holds the wheel steps (y > 0: scroll up).
    virtual void onScroll(const PointerEvent& e) = 0;
};
// The selected object (the last one pressed that has a SelectHandler) gets onSelect; it gets
// onDeselect when a press lands elsewhere or it is deselected by code.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
    virtual void onDeselect() = 0;
};

}  // namespace rot::ui
