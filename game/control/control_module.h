// The control pieces of the game scene that arrive with their own features: remote shots and the
// aim step. Their events are registered now and do nothing until each feature lands; built now:
// the skills confirmations (the skills pages are game/skills).
#pragma once

#include "game/game_module.h"

namespace rot::game {

class ControlModule final : public GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "control"; }
    void bindEvents(EventBinder& binder) override;
};

}  // namespace rot::game
