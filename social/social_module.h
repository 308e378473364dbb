// Clans, groups, arena and mail. Their server events are registered here and do nothing until
// their windows land; the arena button, new-mail tip and clan invitation popup run at the task
// tick.
#pragma once

#include "game/game_module.h"

namespace rot::social {

class SocialModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "social"; }
    void bindEvents(game::EventBinder& binder) override;
};

}  // namespace rot::social
