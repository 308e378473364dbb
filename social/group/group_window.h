// The group window: "party" with a leader redraws one portrait per member and the group chat,
// and opens the window when it says so; a "HUD" snapshot without a group closes it. The opener
// on the HUD asks the server for the window; the chat line is sent as typed.
#pragma once

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social::group {

class GroupWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "group window"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "party": the window's part of it (the invitation is the invitation panel's).
    void party(const Json* data);
    // Sends what the input holds (also nothing), then empties it.
    void sendPartyMessage();

    ObjectHandle partyPanelObj, partyPanelOpen, partyPanelCloseButton, partyPanelInfo;
    ObjectHandle partyPanelMembersContentTitle, partyPanelMembersContent;
    ObjectHandle partyPanelChatTitle, partyPanelChatRect, partyPanelChatContent;
    ObjectHandle partySystemChatInput, partyPanelChatEnterMessageText, partySystemChatMessageButton;

  private:
    void drawMembers(const Json& data, int64_t leader);
    void drawChat(const Json& data);
    void hudSnapshot(const Json* data);
};

}  // namespace rot::social::group
