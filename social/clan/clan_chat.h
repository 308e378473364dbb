// The clan chat: "cChat" redraws the list (the last message on top, each with how long ago it was
// sent); the panel opens and closes with its button on the clan page, and a typed message is sent
// after a confirmation.
#pragma once

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social::clan {

class ClanChat final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "clan chat"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    void cMsgsJson(const Json* data);
    // Sends what the input holds (also nothing), then empties it.
    void clanChatSendMessage();

    ObjectHandle clanChatPanelOpen, clanChatPanel, clanChatRect, ClanChatListContent;
    ObjectHandle ClanChatMessage, ClanChatSendMessage;

  private:
    void scrollToEnd();
};

}  // namespace rot::social::clan
