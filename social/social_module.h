// Groups, arena, leaderboards and mail. Their server events are registered here and do nothing
// until their windows land; built now: the countdown of the new-mail tip, and the confirm types of
// the chat rules and the report. The clan windows are modules of their own (social/clan).
#pragma once

#include <cstdint>

#include "game/game_module.h"

namespace rot::social {

class SocialModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "social"; }
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The display time the mail windows set.
    float newMailTipTimer = 0;

    // "report" {"id": playerId}, connected or not.
    void report(int64_t playerId);
};

}  // namespace rot::social
