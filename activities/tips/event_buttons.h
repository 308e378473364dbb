// The HUD buttons that ask the server for a mode or an event window: the plenty mode (over its
// countdown) and the pumpkin event.
#pragma once

#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::activities {

class EventButtons final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "event buttons"; }
    void buildViews(GameObject& panels) override;
    void run(game::Hook hook, float dt) override;

    // The task "openPumpkin".
    void openPumpkin();

    ObjectHandle plentyModeButton, pumpkinEvent;
};

}  // namespace rot::activities
