// The invitation to a group: "party" with "p" shows who invites the player, with their
// character's portrait, and the Accept and Decline buttons that answer the server; the panel
// goes when a "party" without "p", or a "HUD" snapshot without a pending invitation, says so.
#pragma once

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social::group {

class GroupInvitation final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "group invitation"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "party": the invitation's part of it.
    void party(const Json* data);
    // The answers, as tasks (only while connected).
    void partyAccept();
    void partyDecline();

    ObjectHandle partySystemInvitePanel, partySystemInviteChar, partySystemInviteText;
    ObjectHandle partySystemInviteAcceptButton, partySystemInviteAcceptText;
    ObjectHandle partySystemInviteDeclineButton, partySystemInviteDeclineText;
    bool partySystemInviteExists = false;

  private:
    void showInvitation(bool shown);
};

}  // namespace rot::social::group
