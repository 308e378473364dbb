/*
 * Advances the caption one stage each time half a second of fixed steps has built up, and
 * decorates the stored plain text anew for every draw, so brackets do not pile up.
 */
#include "menu/beauty_button.h"

#include "platform/core/engine.h"

namespace rot::menu {

std::string BeautyButton::decorate(const std::string& text, int stage) {
    switch (stage) {
        case 0:
            return "> " + text + " <";
        case 2:
            return ">>> " + text + " <<<";
        default:
            return ">> " + text + " <<";
    }
}

void BeautyButton::setText(std::string newText) {
    text = std::move(newText);
    draw(">> " + text + " <<");
}

void BeautyButton::fixedUpdate() {
    if (t < 0.5f) {
        t += engine().deltaTime();
        return;
    }
    t = 0;
    // Stage 3 wraps to 0; stages 1 and 3 both fall to the two-bracket default.
    textStage = (textStage + 1) % 4;
    draw(decorate(text, textStage));
}

void BeautyButton::draw(const std::string& shown) {
    if (auto* label = textElem.get()) label->setText(shown);
}

}  // namespace rot::menu
