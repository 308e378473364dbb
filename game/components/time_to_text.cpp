/*
 * Holds a countdown value and its drawing options, and redraws the label after each change.
 * setSecondsLeft() stores both and draws at once; until it has run, fixedUpdate() returns without
 * counting.
 */
#include "game/components/time_to_text.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::game {

void timeToText::setSecondsLeft(int seconds, bool doChangeColors, bool doIgnoreColors,
                                bool isMailTimer, std::string_view type) {
    initiated = true;
    changeColors = doChangeColors;
    ignoreColors = doIgnoreColors;
    mailTimer = isMailTimer;
    secondsLeftValue = static_cast<float>(seconds);
    if (type == "plenty") plentyTimer = true;
    updateSeconds();
}

void timeToText::updateSeconds() {
    // Raised, not only drawn, so the next decrement starts from 0 (NaN reads as 0 too).
    if (!(secondsLeftValue >= 0)) secondsLeftValue = 0;
    const CountdownLook look =
        countdownLook(secondsLeftValue, {changeColors, ignoreColors, mailTimer, plentyTimer});
    ui::Label* l = label();
    // The value was already raised to 0 above, so it keeps counting correctly without a label.
    if (!l) return;
    // Skips setting a text that is already there, as on each tick at 0.
    if (l->text() != look.text) l->setText(look.text);
    if (look.color) l->color = *look.color;
}

void timeToText::fixedUpdate() {
    if (!initiated) return;
    timePassed -= engine().deltaTime();
    if (timePassed >= 0) return;
    // Set to 1, not added to, so one call takes off at most one second.
    timePassed = 1;
    secondsLeftValue -= 1;
    updateSeconds();
}

ui::Label* timeToText::label() const {
    if (ui::Label* l = text.get()) return l;
    return gameObject().get<ui::Label>();
}

}  // namespace rot::game
