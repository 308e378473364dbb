// The surprise quiz: how many resources lie in the slot, with four numbered answers. The answer
// sent is the button's number (1 to 4), not the number shown on it; only a sent answer closes the
// window. The answer buttons are bound with the first "captcha" of the scene.
#pragma once

#include <array>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

class QuizWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "quiz"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;

    // "captcha" {"1".."4": numbers, each optional; "i": {"t", "a"}}.
    void captchaJson(const Json* data);
    // Answer k (1..4): sent only while connected, and then the window closes.
    void answer(int k);

    bool captchaButtonsInit = false;
    ObjectHandle newCaptchaPanel, newCaptchaTitle, newCaptchaText1, newCaptchaText2,
        newCaptchaItemSlot;
    std::array<ObjectHandle, 4> newCaptchaButton, newCaptchaButtonText;
};

}  // namespace rot::activities
