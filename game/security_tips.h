// SecurityTips: the security tips window as the HUD snapshot drives it. The tips window provides
// it.
#pragma once

namespace rot::game {

class SecurityTips {
  public:
    virtual ~SecurityTips() = default;
    // The snapshot's "sec": present opens the window at stage 1 when it is hidden (its "Next"
    // unlocking 6 s later); absent hides it when it is shown.
    virtual void hudSecurity(bool present) = 0;
    // Draws stage `value` (1..9; another value keeps the text) and the stage label of the current
    // stage.
    virtual void updateSecurityText(int value) = 0;
    // Shows or hides the window; nothing else changes.
    virtual void securityRules(bool on) = 0;
};

}  // namespace rot::game
