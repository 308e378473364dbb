// The social confirm types that belong to no window: the chat rules and the report. The clan
// windows, the leaderboards, the group, the arena lobby, the public chat and the mailbox are
// modules of their own.
#pragma once

#include <cstdint>

#include "game/game_module.h"

namespace rot::social {

class SocialModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "social"; }
    void bindEvents(game::EventBinder& binder) override;

    // "report" {"id": playerId}, connected or not.
    void report(int64_t playerId);
};

}  // namespace rot::social
