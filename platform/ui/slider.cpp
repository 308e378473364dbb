/*
 * Keeps a value within a range and shows it through the anchors of the fill and the handle. Press
 * and drag turn the pointer into a fraction of the rect's width, and setNormalizedValue passes it
 * on to setValue, where clamping, rounding, the visual update and the notification happen in that
 * order.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {

void Slider::start() {
    Selectable::start();
    updateVisuals();
}

void Slider::setRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        log::warning("ui: Slider range not finite, ignored");
        return;
    }
    min_ = min;
    max_ = max < min ? min : max;
    setValue(value_);
}

void Slider::setValue(float v, bool notify) {
    if (std::isnan(v)) {
        log::warning("ui: Slider value NaN read as the minimum");
        v = min_;
    }
    v = std::clamp(v, min_, max_);
    // Rounding can leave the range, so the result is clamped again to the whole numbers inside it:
    // with 0.5..3.7, a value of 3.6 rounds to 4 and ends as 3.
    if (wholeNumbers)
        v = std::clamp(std::round(v), std::ceil(min_), std::max(std::ceil(min_), std::floor(max_)));
    const bool changed = v != value_;
    value_ = v;
    // Needed even when the value is unchanged, because a new range moves its fraction.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float n, bool notify) {
    if (std::isnan(n)) n = 0;
    n = std::clamp(n, 0.0f, 1.0f);
    setValue(min_ + (max_ - min_) * n, notify);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    if (GameObject* f = fillRect.get()) {
        RectTransform& r = f->rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {n, 1};
        r.sizeDelta = {0, 0};
        r.anchoredPosition = {0, 0};
    }
    // sizeDelta is left alone here, so the handle keeps its width.
    if (GameObject* h = handleRect.get()) {
        RectTransform& r = h->rect();
        r.anchorMin = {n, 0};
        r.anchorMax = {n, 1};
        r.anchoredPosition = {0, 0};
    }
}

void Slider::setFromPointer(Vec2 screen) {
    const UiSystem* ui = engine().service<UiSystem>();
    if (!ui) return;
    const Rect r = ui->canvasRectOf(gameObject());
    if (!(r.w > 0)) return;
    const Vec2 p = ui->screenToCanvas(gameObject(), screen);
    // A pointer beyond either end gives a fraction outside 0..1, which setNormalizedValue clamps.
    setNormalizedValue((p.x - r.x) / r.w);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isInteractableNow()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractableNow()) setFromPointer(e.position);
}

}  // namespace rot::ui
