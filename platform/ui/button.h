// Buttons and toggles: pointer widgets that call listeners on a click.
#pragma once

#include <set>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_event.h"

namespace rot::ui {

// Shared state of the pointer widgets: the interactable flag (also off under a CanvasGroup that
// is not interactable) and a tint of the target graphic for the normal, hovered, pressed and
// disabled looks.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    // The graphic tinted by the state; when empty, the object's own Image (if any) at start.
    Handle<Graphic> targetGraphic;
    Color normalTint = theme::kButtonNormal;
    Color hoveredTint = theme::kButtonHovered;
    Color pressedTint = theme::kButtonPressed;
    Color disabledTint = theme::kButtonDisabled;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable and not turned off by a canvas group.
    bool isInteractableNow() const;
    // True while at least one pointer that went down on it is held.
    bool isPressed() const { return !pressedBy_.empty(); }
    bool isHovered() const { return hovered_ > 0; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

  protected:
    void start() override;
    void lateUpdate() override { applyTint(); }
    void applyTint();

  private:
    bool interactable_ = true;
    std::set<int> pressedBy_;
    int hovered_ = 0;
};

// Calls its onClick listeners when clicked (down and up on it without a drag) while interactable.
class Button : public Selectable, public PointerClickHandler {
  public:
    UiEvent<> onClick;
    // Clicks it from code (also when not interactable, as a script would).
    void click() { onClick.invoke(); }
    void onPointerClick(const PointerEvent& e) override;
};

// An on/off switch: a click flips it; the check mark graphic is shown while on.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    Handle<Graphic> checkmark;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return on_; }
    // Sets the state; listeners are called when it changes and notify is true.
    void setIsOn(bool on, bool notify = true);
    void onPointerClick(const PointerEvent& e) override;

  protected:
    void start() override;

  private:
    void showCheckmark();
    bool on_ = false;
};

}  // namespace rot::ui
