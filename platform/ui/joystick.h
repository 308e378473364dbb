// Joystick: an on-screen stick read as two axes in -1..1.
//
// The Joystick component sits on the touch area (its object needs a ray-cast target graphic, which
// may be fully transparent); `background` is a child of it with a centred pivot and `handle` a
// child of the background. The pointer that presses the area owns the stick until it is released;
// other pointers pass it by.
//   Fixed:    the background stays where it was built.
//   Floating: the background jumps to the press point and returns to its rest place on release.
//   Dynamic:  as floating, and the background follows the finger when it goes past the range.
// Axes: the offset from the background's centre divided by (background radius x handleRange),
// clamped to length 1; a length under deadZone reads as 0. The handle is drawn at the axes times
// that radius.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace rot::ui {

enum class JoystickType { Fixed, Floating, Dynamic };

class Joystick : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public BeginDragHandler,
                 public DragHandler {
  public:
    JoystickType type = JoystickType::Fixed;
    ObjectHandle background;
    ObjectHandle handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    // Dynamic: how far (in axis units) the finger may go before the background follows.
    float moveThreshold = 1.0f;
    // Called after the virtual hooks.
    std::function<void(const PointerEvent&)> onPressed;
    std::function<void(const PointerEvent&)> onReleased;

    float horizontal() const { return input_.x; }
    float vertical() const { return input_.y; }
    Vec2 direction() const { return input_; }
    bool isHeld() const { return held_; }
    // The pointer holding the stick (meaningful while held).
    int pointerId() const { return pointerId_; }
    // Screen position (pixels, y down) of the last press and release.
    Vec2 pressScreenPosition() const { return pressPos_; }
    Vec2 releaseScreenPosition() const { return releasePos_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent&) override {}
    bool useDragThreshold() const override { return false; }
    void onDrag(const PointerEvent& e) override;

  protected:
    // Game code extends these by subclassing; they run before onPressed / onReleased.
    virtual void onPress(const PointerEvent&) {}
    virtual void onRelease(const PointerEvent&) {}
    void onDisable() override;

  private:
    void follow(Vec2 screen);
    void placeHandle(float radius);

    Vec2 input_;
    bool held_ = false;
    int pointerId_ = 0;
    Vec2 pressPos_, releasePos_;
    Vec2 restPosition_;
    bool restKnown_ = false;
};

}  // namespace rot::ui
