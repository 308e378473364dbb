// ScrollRect: a view that moves its content under a viewport by drag and wheel.
//
// The content object is a child of the viewport (which normally has a RectMask, clipping rows
// scrolled out). The layout pass anchors the content to the viewport's top (vertical) and left
// (horizontal) and keeps its position inside the scrollable range. Normalized positions run 0..1:
// vertical 0 = bottom end of the content, 1 = top; horizontal 0 = left, 1 = right. When the content
// fits in the viewport the position reads 0.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/ui/pointer_events.h"

namespace rot::ui {

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    ObjectHandle content;
    ObjectHandle viewport;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units moved per wheel step.
    float scrollSensitivity = 40.0f;
    // Called with the normalized position whenever drag, wheel or code moves the content.
    std::function<void(Vec2)> onValueChanged;

    Vec2 normalizedPosition() const;
    // Values are clamped to 0..1; NaN is ignored (with a log line). Applied at once when the sizes
    // are known, and again at the next layout pass (so a position set before content is added
    // still holds once it is laid out).
    void setNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);

    // Layout pass hook: anchors the content, applies a pending position and clamps it.
    void placeContent(RectTransform& contentRect, const RectTransform::Rect& viewRect);

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent&) override {}
    void onScroll(const PointerEvent& e) override;

  private:
    RectTransform* contentRect() const;
    Vec2 scrollable() const;  // content size minus view size, at least 0
    void clampAndNotify(RectTransform& r, bool notify);

    Vec2 viewSize_, contentSize_;
    bool sized_ = false;
    std::optional<float> pendingX_, pendingY_;
};

}  // namespace rot::ui
