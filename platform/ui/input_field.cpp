/*
 * Edits one line of text while the field is focused, with focus following the UI system's
 * selection. onSelect() starts text input, update() applies the frame's typing and keys, and
 * endEdit() closes the edit. Typed, deleted and code-set text all pass through setText(), which
 * applies the limit, refreshes the labels and reports the change.
 */
#include "platform/ui/input_field.h"

#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/utf8.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {

std::string InputField::cutToLimit(std::string s) const {
    if (characterLimit <= 0) return s;
    if (codePointCount(s) <= static_cast<size_t>(characterLimit)) return s;
    return gfx::utf8Prefix(s, static_cast<size_t>(characterLimit));
}

void InputField::setText(std::string text) {
    text = cutToLimit(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    refresh();
    onValueChanged.invoke(text_);
}

void InputField::setMasked(bool masked) {
    masked_ = masked;
    refresh();
}

// Shows the current text or its mask, and shows the placeholder object only while the text is
// empty.
void InputField::refresh() {
    if (Label* l = textComponent.get()) {
        l->setRichText(false);  // player-typed text is shown as typed
        l->setText(masked_ ? std::string(codePointCount(text_), '*') : text_);
    }
    if (Label* p = placeholder.get()) p->gameObject().setActive(text_.empty());
}

void InputField::activate() {
    // A field that is already selected, or has no UI system, takes focus directly. This lets a
    // field that is still selected after its edit ended start again.
    if (UiSystem* ui = engine().service<UiSystem>(); ui && ui->selected() != &gameObject())
        ui->setSelected(&gameObject());
    else
        onSelect();
}

void InputField::deactivate() {
    UiSystem* ui = engine().service<UiSystem>();
    if (ui && ui->selected() == &gameObject()) ui->setSelected(nullptr);  // calls onDeselect
    endEdit();  // also when onDeselect could not reach an object being deactivated
}

void InputField::onSelect() {
    if (!interactable || focused_) return;
    if (const UiSystem* ui = engine().service<UiSystem>();
        ui && !ui->groupsAllowInteraction(gameObject()))
        return;
    focused_ = true;
    if (Input* in = engine().service<Input>()) in->startTextInput();
}

void InputField::onDeselect() {
    endEdit();
}

// Gives up the selection and text input too, so a disabled field does not go on holding them.
void InputField::onDisable() {
    if (focused_) deactivate();
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that calls deactivate() does not raise
    // onEndEdit a second time.
    focused_ = false;
    if (Input* in = engine().service<Input>()) in->stopTextInput();
    onEndEdit.invoke(text_);
}

void InputField::typeText(const std::string& utf8) {
    // Collected first and set once, so a burst of typing raises onValueChanged at most once. The
    // loop has no step of its own and relies on decodeUtf8 to advance pos.
    std::string add;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = gfx::decodeUtf8(utf8, pos);
        if (cp < 0x20 || cp == 0x7F) continue;
        gfx::appendUtf8(add, cp);
    }
    if (!add.empty()) setText(text_ + add);
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Continuation bytes have the form 10xxxxxx. For a two-byte character C3 A9, end starts on A9,
    // steps back to C3, and both bytes go.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    setText(text_.substr(0, end));
}

void InputField::update() {
    if (!focused_) return;
    const Input* in = engine().service<Input>();
    if (!in) return;
    // Typing is applied before the keys, so characters that arrive in the same frame as Enter are
    // part of what is submitted.
    if (!in->text().empty()) typeText(in->text());
    if (in->keyPressed(Key::Backspace)) backspace();
    if (in->keyPressed(Key::Enter)) {
        // A copy, because a listener may call setText() and change text_ while others still read
        // the argument.
        const std::string submitted = text_;
        onSubmit.invoke(submitted);
        if (!focused_) return;  // a listener ended the edit
        deactivate();
    } else if (in->keyPressed(Key::Escape)) {
        deactivate();
    }
}

}  // namespace rot::ui
