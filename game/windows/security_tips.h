// The security tips window: nine stages of account-safety advice. The HUD snapshot opens it at
// stage 1 and closes it; "Next" unlocks 5 s after each stage (the controller's fixed step counts
// it) and moves on, and on the last stage it tells the server the player read them all
// ("securityEnd"). Stage 4 names the support address of this build.
#pragma once

#include "game/game_module.h"
#include "game/security_tips.h"
#include "platform/core/handle.h"

namespace rot::game {

class SecurityTipsWindow final : public GameModule, public SecurityTips {
  public:
    explicit SecurityTipsWindow(TestSocketIO& controller);
    std::string_view name() const override { return "security tips"; }
    void buildViews(GameObject& panels) override;
    void run(Hook hook, float dt) override;

    void hudSecurity(bool present) override;
    void updateSecurityText(int value) override;
    void securityRules(bool on) override;
    // The "Next" button.
    void next();

    int securityStageValue = 1;
    ObjectHandle securityTitle, securityInformation, securityStage, securityHeaderImages1,
        securityHeaderImages2;
};

}  // namespace rot::game
