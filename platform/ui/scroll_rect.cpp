/*
 * Scrolls by writing the content's anchoredPosition: x runs from 0 down to minus the spare width,
 * y from 0 at the top up to the spare height. placeContent, run by the layout pass, records the
 * view and content sizes that the other methods rely on. Positions set by code stay pending and
 * are applied again at each pass until a drag begins or the wheel turns. Moves by code, drag,
 * wheel and layout end in clampAndNotify, which holds the range.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {

namespace {
bool finite(float v) {
    return std::isfinite(v);
}
float clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}
}  // namespace

RectTransform* ScrollRect::contentRect() const {
    GameObject* c = content.get();
    return c ? &c->rect() : nullptr;
}

Vec2 ScrollRect::scrollable() const {
    return {std::max(0.0f, contentSize_.x - viewSize_.x),
            std::max(0.0f, contentSize_.y - viewSize_.y)};
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* r = contentRect();
    if (!r || !sized_) return {pendingX_.value_or(0), pendingY_.value_or(0)};
    const Vec2 s = scrollable();
    Vec2 n;
    n.x = s.x > 0 ? clamp01(-r->anchoredPosition.x / s.x) : 0;
    // Content 500 high in a view of 200 leaves 300 to scroll, so y = 75 reads 1 - 75 / 300 = 0.75.
    n.y = s.y > 0 ? clamp01(1 - r->anchoredPosition.y / s.y) : 0;
    return n;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    if (!finite(p.x) || !finite(p.y)) {
        log::warning("ui: ScrollRect normalized position not finite, ignored");
        return;
    }
    pendingX_ = clamp01(p.x);
    pendingY_ = clamp01(p.y);
    if (RectTransform* r = contentRect(); r && sized_) {
        const Vec2 s = scrollable();
        r->anchoredPosition = {-*pendingX_ * s.x, (1 - *pendingY_) * s.y};
        clampAndNotify(*r, true);
    }
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    // Passing the current x through makes it pending as well, so later layout passes hold both
    // axes.
    setNormalizedPosition({normalizedPosition().x, v});
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
    setNormalizedPosition({v, normalizedPosition().y});
}

// Anchors and pivot come first because the rect is measured with them. The sizes are recorded
// next, since scrollable() needs them to turn a pending fraction into canvas units. Listeners are
// not called from here.
void ScrollRect::placeContent(RectTransform& r, const RectTransform::Rect& view) {
    if (vertical) {
        r.anchorMin.y = r.anchorMax.y = 1;
        r.pivot.y = 1;
    }
    if (horizontal) {
        r.anchorMin.x = r.anchorMax.x = 0;
        r.pivot.x = 0;
    }
    viewSize_ = {view.w, view.h};
    const RectTransform::Rect c = r.rectIn(view);
    contentSize_ = {c.w, c.h};
    sized_ = true;
    const Vec2 s = scrollable();
    if (pendingX_) r.anchoredPosition.x = -*pendingX_ * s.x;
    if (pendingY_) r.anchoredPosition.y = (1 - *pendingY_) * s.y;
    clampAndNotify(r, false);
}

void ScrollRect::clampAndNotify(RectTransform& r, bool notify) {
    const Vec2 s = scrollable();
    const Vec2 before = r.anchoredPosition;
    // An axis that is switched off keeps its position. A non-finite position reads as 0, because
    // std::clamp would let NaN through.
    r.anchoredPosition.x =
        horizontal ? std::clamp(finite(r.anchoredPosition.x) ? r.anchoredPosition.x : 0, -s.x, 0.0f)
                   : r.anchoredPosition.x;
    r.anchoredPosition.y =
        vertical ? std::clamp(finite(r.anchoredPosition.y) ? r.anchoredPosition.y : 0, 0.0f, s.y)
                 : r.anchoredPosition.y;
    if ((notify || !(before == r.anchoredPosition)) && onValueChanged && notify)
        onValueChanged(normalizedPosition());
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
    // Dragging takes over from any position set by code.
    pendingX_.reset();
    pendingY_.reset();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* r = contentRect();
    UiSystem* ui = engine().service<UiSystem>();
    if (!r || !ui) return;
    const float scale = ui->canvasScale(gameObject());
    // Written this way round to reject NaN too. At scale 2 a drag of 30 pixels moves the content
    // 15 units.
    if (!(scale > 0)) return;
    if (horizontal) r->anchoredPosition.x += e.delta.x / scale;
    if (vertical) r->anchoredPosition.y -= e.delta.y / scale;  // screen y runs down
    clampAndNotify(*r, true);
}

void ScrollRect::onScroll(const PointerEvent& e) {
    RectTransform* r = contentRect();
    if (!r) return;
    pendingX_.reset();
    pendingY_.reset();
    // A wheel step up lowers y, towards the top. A horizontal-only view uses the same wheel axis
    // to move towards its left end.
    if (vertical)
        r->anchoredPosition.y -= e.delta.y * scrollSensitivity;
    else if (horizontal)
        r->anchoredPosition.x += e.delta.y * scrollSensitivity;
    if (vertical && horizontal) r->anchoredPosition.x -= e.delta.x * scrollSensitivity;
    clampAndNotify(*r, true);
}

}  // namespace rot::ui
