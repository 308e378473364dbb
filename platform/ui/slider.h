// Slider: a value between min and max set by pressing or dragging along the slider's rect.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace rot::ui {

class Slider : public Selectable, public BeginDragHandler, public DragHandler {
  public:
    // The fill's rect is stretched from the left to the value; the handle's anchors follow it.
    ObjectHandle fillRect;
    ObjectHandle handleRect;
    bool wholeNumbers = false;
    // Called with the new value on every change (drag, press, or setValue with notify).
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range (a max below min reads as min; non-finite bounds are ignored with a log
    // line) and re-clamps the value, notifying when it changes.
    void setRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range and rounded with wholeNumbers; NaN reads as min (with a log line).
    void setValue(float value, bool notify = true);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n, bool notify = true);

    void onPointerDown(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent&) override {}
    bool useDragThreshold() const override { return false; }
    void onDrag(const PointerEvent& e) override;

  protected:
    void start() override;

  private:
    void setFromPointer(Vec2 screen);
    void updateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace rot::ui
