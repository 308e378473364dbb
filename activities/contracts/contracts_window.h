// Contracts: how the player gets characters. The contracts panel offers one contract or five; the
// server decides the outcome and answers "openCards", which fills the card screen with one card per
// contract. The cards turn over one after another (0.5 s, then every 0.7 s); the screen closes on a
// tap once the last card has turned, and a hint that says so fades in.
//
// Who writes what: this module owns every field below; the cards own their own turning
// (openCard). The contracts step runs at its place in the controller's fixed step.
#pragma once

#include <span>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// The child of the cards' holder that every clean-up keeps.
inline constexpr const char* kCardsFrame = "frame";
inline constexpr int kHintAlphaMax = 170;

class ContractsWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "contracts"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "openCards": opens the card screen with the cards of "l"; an event without data is ignored.
    void openCards(const Json* data);
    // The screen's tap: closes it once it may be closed.
    void closeCards();

    ObjectHandle openContractPanel, openContract1Button, openContract5Button, openContractChars,
        openContractChances, openContractChancesList, openContractClose;
    ObjectHandle menuButtonOpenChars;
    ObjectHandle cardsOpenObj, cardsOpenList, cardsOpenText, cardsOpenClose;
    bool openCardsCloseCan = false;
    float openCardsCloseTimer = 0;
    int closeOpenCardsTitleAplha = 0;

  private:
    void step(float dt);
    void bindButtons();
    ObjectHandle openerHolder_;
};

}  // namespace rot::activities
