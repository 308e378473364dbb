// The player actions window: a touch on a joystick that ends over another player's avatar opens
// it with that player's name and last chat message; its buttons invite the player to a trade, a
// group or the clan, report them, or (for moderators) ask for the control panel.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_module.h"
#include "game/interact_panel.h"
#include "platform/core/handle.h"

namespace rot::game {

class PlayerActionsWindow final : public GameModule, public InteractPanel {
  public:
    explicit PlayerActionsWindow(TestSocketIO& controller);
    std::string_view name() const override { return "player actions"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void run(Hook hook, float dt) override;

    void showInteractPanel(std::string_view playerName, int64_t playerID, int64_t clanID,
                           std::string_view chatMessage) override;
    // The moderation request, "showAdminPanel" {"id": value}, connected or not.
    void showAdminPanel(int64_t value);
    // "sendTradeInvite" and "partyInvite" {"id": value}, connected or not.
    void sendTradeInvite(int64_t value);
    void partyInvite(int64_t value);

    ObjectHandle InteractWindow, InteractWindowTitleText, interactChatMessage,
        interactChatMessageText;
    ObjectHandle InteractWindowClanInviteButtonObj, InteractWindowTradeInviteButtonObj,
        InteractWindowAdminButtonObj;
    ObjectHandle InteractWindowClanInviteText, InteractWindowTradeInviteText,
        InteractWindowCloseButtonText, InteractWindowAdminText, InteractWindowReportButtonText,
        interactWindowPartyInviteText;
    ObjectHandle InteractWindowCloseButton, InteractWindowCloseBackground,
        InteractWindowReportButton, interactWindowPartyInvite;

  private:
    void close();
    void report();
};

}  // namespace rot::game
