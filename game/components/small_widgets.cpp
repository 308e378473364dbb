/*
 * Fills the labels of a chat row, and swings a button sideways around the position recorded in
 * start().
 */
#include "game/components/small_widgets.h"

#include "game/widgets.h"
#include "platform/core/game_object.h"

namespace rot::game {

void chatMessage::setData(const std::string& nick, const std::string& text) {
    setText(nickname, nick + ":");
    setText(message, text);
}

GameObject* floatingButton::button() const {
    if (GameObject* b = _button.get()) return b;
    return &gameObject();
}

void floatingButton::start() {
    const Vec2 at = button()->rect().anchoredPosition;
    buttonStartCoord = {at.x, at.y, 0};
}

void floatingButton::fixedUpdate() {
    // Checked before the step: at 4 it still moves to 4.5, then turns and is back at 4.
    if (_xOffset > 4 || _xOffset < -12) moveMultiplier = -moveMultiplier;
    _xOffset += 0.5f * moveMultiplier;
    button()->rect().anchoredPosition = {buttonStartCoord.x + _xOffset, buttonStartCoord.y};
}

}  // namespace rot::game
