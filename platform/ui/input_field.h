// InputField: a one-line text entry. A press focuses it (it becomes the selected object and
// starts text input); typed UTF-8 text is appended up to characterLimit code points, Backspace
// removes the last code point, Enter submits, and losing focus ends the edit.
//
// On Enter: onSubmit(text), then onEndEdit(text), then the field loses focus. On losing focus any
// other way (a press elsewhere, Escape, deactivate()): onEndEdit(text). Line breaks, tabs and other
// control characters in typed text are dropped.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace rot::ui {

class InputField : public Component, public SelectHandler, public PointerDownHandler {
  public:
    // The label that shows the text (rich text is turned off on it) and the one shown while the
    // text is empty.
    Handle<Label> textComponent;
    Handle<Label> placeholder;
    // At most this many code points; 0: no limit. Lowering it does not cut text already there.
    int characterLimit = 0;
    bool interactable = true;
    // A secret's field (a password, a key): it shows one '*' per code point, never the text.
    bool masked() const { return masked_; }
    void setMasked(bool masked);

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onSubmit;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text from code (cut to the limit); calls onValueChanged when it changes.
    void setText(std::string text);
    bool isFocused() const { return focused_; }
    // Focuses (selects) the field or ends the edit, as a press would.
    void activate();
    void deactivate();

    void onSelect() override;
    void onDeselect() override;
    void onPointerDown(const PointerEvent&) override {}

  protected:
    void start() override { refresh(); }
    void update() override;
    void onDisable() override;

  private:
    void typeText(const std::string& utf8);
    void backspace();
    void refresh();
    void endEdit();
    std::string cutToLimit(std::string s) const;

    std::string text_;
    bool focused_ = false;
    bool masked_ = false;
};

}  // namespace rot::ui
