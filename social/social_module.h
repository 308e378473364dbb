// Clans, groups and arena. Their server events are registered here and do nothing until their
// windows land; built now: the confirm types of the clan chat, the clan description, the clan
// top-up, the chat rules and the report.
#pragma once

#include <cstdint>

#include "game/game_module.h"

namespace rot::social {

class SocialModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "social"; }
    void bindEvents(game::EventBinder& binder) override;
    void buildViews(GameObject& panels) override;

    // The requests of the confirmations; they come with their windows.
    void clanChatSendMessage() {}
    void saveDescription() {}
    // "report" {"id": playerId}, connected or not.
    void report(int64_t playerId);
};

}  // namespace rot::social
