// The control pieces of the game scene that arrive with their own features: the HUD snapshot,
// skills, remote shots and the aim step. Their events are registered now and do nothing until each
// feature lands; built now: the skills confirmations, and of the HUD snapshot only its security
// tips ("sec") and moderation rank ("root"), until the snapshot's own window lands.
#pragma once

#include "game/game_module.h"

namespace rot::game {

class ControlModule final : public GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "control"; }
    void bindEvents(EventBinder& binder) override;

  private:
    void hudStandIn(const Json* data);
};

}  // namespace rot::game
