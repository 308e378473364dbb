#include "social/clan_invitations.h"

#include "game/pocket_state.h"
#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/ui/ui_builder.h"

namespace rot::social {

using game::Language;
using ui::Anchor;
using ui::at;

namespace {
constexpr float kPopupSeconds = 2;

constexpr game::Caption kCaptions[] = {
    {"InviteClanTitleText", "Intive to clan?", "Пригласить в клан?"},
    {"InviteClanButtonText", "Invite", "Пригласить"},
    {"InvitationClanTitleText", "Invitation", "Приглашение"},
    {"InvitationClanAcceptButtonText", "Accept", "Принять"},
    {"InvitationClanDeclineButtonText", "Decline", "Отказаться"},
};

// A window of title, text and two buttons; returns the text's handle.
ObjectHandle dialog(GameObject& window, const char* title, const char* text) {
    ui::label(window, title, "", 36, ui::Align::Center, at(Anchor::Top, {0, -16}, {760, 60}));
    return ui::label(window, text, "", 30, ui::Align::Center,
                     at(Anchor::Center, {0, 20}, {760, 220}))
        .gameObject()
        .handle();
}

ObjectHandle button(GameObject& window, const char* name, const char* caption, float x,
                    Color color) {
    ui::Button& b =
        ui::imageButton(window, name, "", at(Anchor::Bottom, {x, 30}, {300, 80}), color);
    ui::label(b.gameObject(), caption, "", 30, ui::Align::Center);
    return b.gameObject().handle();
}
}  // namespace

ClanInvitationPanels::ClanInvitationPanels(game::TestSocketIO& controller)
    : GameModule(controller) {
    controller.provide<game::ClanInvitations>(*this);
}

void ClanInvitationPanels::buildViews(GameObject& panels) {
    GameObject& popup = ui::panel(panels, "invitationClanPanel",
                                  at(Anchor::Top, {0, -120}, {820, 400}), game::palette::kWindow);
    invitationClanText = dialog(popup, "InvitationClanTitleText", "invitationClanText");
    invitationClanAcceptButton =
        button(popup, "invitationClanAcceptButton", "InvitationClanAcceptButtonText", -170,
               game::palette::kAccept);
    invitationClanDeclineButton =
        button(popup, "invitationClanDeclineButton", "InvitationClanDeclineButtonText", 170,
               game::palette::kRefuse);
    popup.setActive(false);
    invitationClanPanel = popup.handle();

    GameObject& invite = ui::panel(panels, "inviteClanPanel",
                                   at(Anchor::Center, {0, 0}, {820, 400}), game::palette::kWindow);
    inviteClanText = dialog(invite, "InviteClanTitleText", "inviteClanText");
    sendInviteClanButton = button(invite, "sendInviteClanButton", "InviteClanButtonText", -170,
                                  game::palette::kAccept);
    inviteClanPanelClose =
        ui::imageButton(invite, "inviteClanPanelClose", "",
                        at(Anchor::TopRight, {-10, -10}, {60, 60}), game::palette::kGold)
            .gameObject()
            .handle();
    ui::label(*inviteClanPanelClose.get(), "inviteClanPanelCloseText", "X", 32, ui::Align::Center);
    invite.setActive(false);
    inviteClanPanel = invite.handle();
}

std::span<const game::Caption> ClanInvitationPanels::captions() const {
    return kCaptions;
}

void ClanInvitationPanels::run(game::Hook hook, float dt) {
    game::TestSocketIO& c = controller();
    if (hook == game::Hook::Countdowns) clanInviteTimer -= dt;
    if (hook == game::Hook::ClanPopup) clanPopup();
    if (hook != game::Hook::Bindings) return;
    // Answers go out at once, connected or not; the popup closes when its time runs out.
    game::onClick(invitationClanAcceptButton, [&c] {
        c.emit("invitationClanAccept", Json::object());
        c.playClickSound();
    });
    game::onClick(invitationClanDeclineButton, [&c] {
        c.emit("invitationClanDecline", Json::object());
        c.playClickSound();
    });
    game::onClick(sendInviteClanButton, [this, &c] {
        sendInviteClan();
        c.playClickSound();
    });
    game::onClick(inviteClanPanelClose, [this, &c] {
        c.playClickSound();
        game::show(inviteClanPanel, false);
    });
}

void ClanInvitationPanels::clanPopup() {
    if (clanInviteTimer > 0 && !clanInviteBool) {
        clanInviteBool = true;
        game::show(invitationClanPanel, true);
    }
    if (clanInviteTimer <= 0 && clanInviteBool) {
        clanInviteBool = false;
        game::show(invitationClanPanel, false);
    }
}

void ClanInvitationPanels::invitedToClan(const std::string* clanName) {
    clanInviteTimer = kPopupSeconds;
    if (!clanName) return;
    const Language l = controller().currentLanguage();
    game::setText(invitationClanText,
                  l == Language::English
                      ? "You are invited to join the clan:\n" + *clanName +
                            "\nWould you like to join the clan?"
                      : "Вас приглашают в клан:\n" + *clanName + "\nЖелаете вступить в клан?");
}

void ClanInvitationPanels::showInviteClanPanel(std::string_view playerName, int64_t playerID) {
    // A copy first: the name may be the window's own field, which is cleared below.
    const std::string name(playerName);
    game::TestSocketIO& c = controller();
    game::show(c.panels.InteractWindow, false);
    c.panels.InteractPlayerID = -1;
    c.panels.InteractPlayerNickname.clear();
    const game::PocketState* pocket = c.find<const game::PocketState>();
    if (c.ownAvatar().clanID == -1 || !pocket || !pocket->isLeader) return;
    game::show(inviteClanPanel, true);
    inviteClanPlayerName = name;
    inviteClanPlayerID = playerID;
    const Language l = c.currentLanguage();
    game::setText(inviteClanText,
                  l == Language::English
                      ? "You are going to send the invite to your clan to the player:\n" +
                            inviteClanPlayerName + "\nWould you like to send the invitation?"
                      : "Вы собираетесь отправить приглашение в клан игроку:\n" +
                            inviteClanPlayerName + "\nОтправить приглашение?");
}

void ClanInvitationPanels::sendInviteClan() {
    if (inviteClanPlayerID != -1)
        controller().emit("clanInvite", game::idMessage(inviteClanPlayerID));
    game::show(inviteClanPanel, false);
}

}  // namespace rot::social
