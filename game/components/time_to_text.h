// timeToText: a countdown label. Armed with a number of seconds, it counts down once a second on
// its own fixed step and redraws its text (and, unless told not to, its colour) through
// countdownLook(). It needs no controller: any window of either scene can carry one.
//
// It counts only while its object is active, as every fixed step does: a label in a hidden panel
// stands still until the panel shows again. Re-arming changes the value and options at once and
// keeps the phase of the one-second tick; a label armed for the first time loses its first second
// at the first fixed step. At 0 it keeps drawing 00:00 once a second; it never hides itself.
#pragma once

#include <string_view>

#include "game/components/time_text.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"

namespace rot::game {

class timeToText final : public Component {
  public:
    // The label it draws into; when empty, the label on its own object.
    Handle<ui::Label> text;
    float secondsLeftValue = 0;
    float timePassed = 0;  // time left until the next one-second decrement
    bool changeColors = true;
    bool ignoreColors = false;
    bool initiated = false;
    bool mailTimer = false;
    bool plentyTimer = false;  // once set, stays set

    // Arms or re-arms the label. A type "plenty" turns the hours format on for good.
    void setSecondsLeft(int seconds, bool doChangeColors, bool doIgnoreColors, bool isMailTimer,
                        std::string_view type);
    float getSecondsLeft() const { return secondsLeftValue; }
    // Redraws the text (and colour) from secondsLeftValue, first raising a negative value to 0.
    void updateSeconds();

  protected:
    void fixedUpdate() override;

  private:
    ui::Label* label() const;
};

}  // namespace rot::game
