/*
 * Turns pointer events into widget state: handlers update the pressed set and hover count,
 * applyTint derives the tint from them, and clicks fire a Button's listeners or flip a Toggle.
 */
#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {

void Selectable::start() {
    if (!targetGraphic) targetGraphic = gameObject().get<Image>();
    applyTint();
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Forgets held pointers, so re-enabling mid-press does not show the pressed tint; their later
    // up events erase nothing.
    if (!on) pressedBy_.clear();
    applyTint();
}

bool Selectable::isInteractableNow() const {
    if (!interactable_) return false;
    const UiSystem* ui = engine().service<UiSystem>();
    return !ui || ui->groupsAllowInteraction(gameObject());
}

void Selectable::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The order sets the priority: disabled beats pressed, and pressed beats hovered.
    if (!isInteractableNow())
        g->stateTint = disabledTint;
    else if (isPressed())
        g->stateTint = pressedTint;
    else if (isHovered())
        g->stateTint = hoveredTint;
    else
        g->stateTint = normalTint;
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!isInteractableNow()) return;
    pressedBy_.insert(e.pointerId);
    applyTint();
}

void Selectable::onPointerUp(const PointerEvent& e) {
    // Not gated on interactability, so a press begun before a group was disabled is still
    // released.
    pressedBy_.erase(e.pointerId);
    applyTint();
}

void Selectable::onPointerEnter(const PointerEvent&) {
    ++hovered_;
    applyTint();
}

void Selectable::onPointerExit(const PointerEvent&) {
    // With two pointers over it, one exit takes the count from 2 to 1 and it stays hovered; an
    // unmatched exit stops at 0.
    if (hovered_ > 0) --hovered_;
    applyTint();
}

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractableNow()) onClick.invoke();
}

void Toggle::start() {
    Selectable::start();
    showCheckmark();
}

void Toggle::setIsOn(bool on, bool notify) {
    // An unchanged value ends here, so a listener setting the same state again does not recurse.
    if (on == on_) return;
    on_ = on;
    showCheckmark();
    if (notify) onValueChanged.invoke(on_);
}

void Toggle::showCheckmark() {
    if (Graphic* g = checkmark.get()) g->setEnabled(on_);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractableNow()) setIsOn(!on_);
}

}  // namespace rot::ui
