// The control pieces of the game scene that arrive with their own features: the pocket
// snapshot, the notices, skills, remote shots and the aim step. Their events are registered now
// and do nothing until each feature lands; built now: the notice object's timer and the skills
// confirmations. Its fields are its own; the notices will set the timer.
#pragma once

#include "game/game_module.h"

namespace rot::game {

class ControlModule final : public GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "control"; }
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;

    // The notice object `alertObj` shows while its timer runs (the notices set it).
    float alertObjTimer = 0;
    bool alertObjBool = false;

  private:
    void noticeObject();
};

}  // namespace rot::game
