// The clan invitations: the popup of an invitation received (shown for about 2 s after the last
// "snd" notice that brings one; accept and decline answer it) and the panel that sends one to the
// player the actions window was opened on, which only a clan leader gets.
#pragma once

#include <cstdint>
#include <string>

#include "game/clan_invitations.h"
#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::social {

class ClanInvitationPanels final : public game::GameModule, public game::ClanInvitations {
  public:
    explicit ClanInvitationPanels(game::TestSocketIO& controller);
    std::string_view name() const override { return "clan invitations"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void run(game::Hook hook, float dt) override;

    void invitedToClan(const std::string* clanName) override;
    void showInviteClanPanel(std::string_view playerName, int64_t playerID) override;
    // Sends the invitation to the remembered player, then closes the panel.
    void sendInviteClan();

    float clanInviteTimer = 0;
    bool clanInviteBool = false;
    int64_t inviteClanPlayerID = -1;
    std::string inviteClanPlayerName;

    ObjectHandle invitationClanPanel, invitationClanText, invitationClanAcceptButton,
        invitationClanDeclineButton;
    ObjectHandle inviteClanPanel, inviteClanText, sendInviteClanButton, inviteClanPanelClose;

  private:
    void clanPopup();
};

}  // namespace rot::social
