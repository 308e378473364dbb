/*
 * Shows what one player can do about another: trade, group and clan invitations, a report and the
 * admin panel. buildViews creates the window hidden, run attaches the listeners, and
 * showInteractPanel fills it for one player and opens it. The chosen player's id and nickname live
 * in the controller's shared panels, and the listeners read them at the click, so the buttons are
 * bound once and serve whichever player was opened last. Three of the actions send a request at
 * once; the report goes through a confirmation and the clan invitation through another module.
 */
#include "game/windows/player_actions.h"

#include <string>

#include "game/clan_invitations.h"
#include "game/own_motion.h"
#include "game/pocket_state.h"
#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

const Color kChat = Color::rgba8(44, 50, 60, 255);

// These labels are the two whose rows in buildViews start with an empty text. Each entry names its
// label exactly as the row's captionName does, then gives English and Russian.
constexpr Caption kCaptions[] = {
    {"InteractWindowReportButtonText", "Send a report", "Пожаловаться"},
    {"interactWindowPartyInviteText", "Invite to group", "Пригласить в группу"},
};

// The report confirmation's text: the chat rules, then the question.
constexpr const char* kReportEn =
    "<color=#A2E230>Allowed:</color>\n-casual conversation\n- trade and clan "
    "messages\n\n<color=#E23046>Prohibited:</color>\n- insulting relatives, religion, race, "
    "nationality, gender, etc.\n- spamming.\n\nDo you want to report this player for "
    "inappropriate behaviour?";
constexpr const char* kReportRu =
    "<color=#A2E230>Разрешено:</color>\n-нормальное общение\n- торговые и клановые "
    "объявления\n\n<color=#E23046>Запрещено:</color>\n- грубые оскорбления родственников, "
    "религии, расы, национальности, пола и т.д.\n- длинные сообщения, не несущие никакого смысла "
    "(спам).\n\nВы уверены, что хотите отправить жалобу на этого игрока?";

// A button of the window with its caption; returns the button, `caption` gets the label.
ObjectHandle actionButton(GameObject& parent, const char* name, const char* captionName,
                          const char* text, float y, ObjectHandle& caption) {
    ui::Button& b =
        ui::imageButton(parent, name, "", at(Anchor::Top, {0, y}, {520, 78}), palette::kGold);
    caption =
        ui::label(b.gameObject(), captionName, text, 30, ui::Align::Center).gameObject().handle();
    return b.gameObject().handle();
}
}  // namespace

PlayerActionsWindow::PlayerActionsWindow(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<InteractPanel>(*this);
}

void PlayerActionsWindow::buildViews(GameObject& panels) {
    GameObject& window = ui::panel(panels, "InteractWindow", ui::fill());
    InteractWindow = window.handle();
    controller().panels.InteractWindow = InteractWindow;
    // A button over the whole window, so that a click beside the box closes it. It is built before
    // the box because later siblings lie on top; the other way round it would cover the actions.
    InteractWindowCloseBackground =
        ui::imageButton(window, "InteractWindowCloseBackground", "", ui::fill(), palette::kDim)
            .gameObject()
            .handle();
    GameObject& box = ui::panel(window, "InteractWindowBox", at(Anchor::Center, {0, 0}, {600, 760}),
                                palette::kWindow);
    InteractWindowTitleText = ui::label(box, "InteractWindowTitleText", "", 38, ui::Align::Center,
                                        at(Anchor::Top, {0, -16}, {560, 60}))
                                  .gameObject()
                                  .handle();
    GameObject& chat =
        ui::panel(box, "interactChatMessage", at(Anchor::Top, {0, -84}, {560, 70}), kChat);
    interactChatMessageText =
        ui::label(chat, "interactChatMessageText", "", 24, ui::Align::Center, ui::fill(6))
            .gameObject()
            .handle();
    interactChatMessage = chat.handle();

    using W = PlayerActionsWindow;
    struct Row {
        // Pointers to members let one loop store each button and caption in its own named handle
        // of this class.
        ObjectHandle W::*button;
        ObjectHandle W::*caption;
        const char *name, *captionName, *text;  // the Russian default; English is set on opening
    };
    const Row rows[] = {
        {&W::InteractWindowTradeInviteButtonObj, &W::InteractWindowTradeInviteText,
         "InteractWindowTradeInviteButton", "InteractWindowTradeInviteText", "Пригласить к обмену"},
        {&W::interactWindowPartyInvite, &W::interactWindowPartyInviteText,
         "interactWindowPartyInvite", "interactWindowPartyInviteText", ""},
        {&W::InteractWindowClanInviteButtonObj, &W::InteractWindowClanInviteText,
         "InteractWindowClanInviteButton", "InteractWindowClanInviteText", "Пригласить в клан"},
        {&W::InteractWindowReportButton, &W::InteractWindowReportButtonText,
         "InteractWindowReportButton", "InteractWindowReportButtonText", ""},
        {&W::InteractWindowAdminButtonObj, &W::InteractWindowAdminText, "InteractWindowAdminButton",
         "InteractWindowAdminText", "Панель управления"},
        {&W::InteractWindowCloseButton, &W::InteractWindowCloseButtonText,
         "InteractWindowCloseButton", "InteractWindowCloseButtonText", "Закрыть"},
    };
    // Each step of 88 is the button height of 78 plus a gap of 10, so the rows lie at -170, -258,
    // -346, -434, -522 and -610. The offsets are fixed: a row hidden on opening leaves its place
    // empty.
    float y = -170;
    for (const Row& r : rows) {
        this->*r.button = actionButton(box, r.name, r.captionName, r.text, y, this->*r.caption);
        y -= 88;
    }
    window.setActive(false);
}

std::span<const Caption> PlayerActionsWindow::captions() const {
    return kCaptions;
}

void PlayerActionsWindow::run(Hook hook, float) {
    if (hook != Hook::Bindings) return;
    TestSocketIO& c = controller();
    TestSocketIO::Panels& p = c.panels;
    // The Close button and the background do the same thing. `c` and `p` refer to the controller
    // and its panels, not to locals of run, so the listeners may hold them by reference after run
    // returns.
    for (const ObjectHandle* closer : {&InteractWindowCloseButton, &InteractWindowCloseBackground})
        onClick(*closer, [this, &c] {
            close();
            c.playClickSound();
        });
    // The buttons that send a request about the player, then close the window.
    const std::pair<ObjectHandle*, void (PlayerActionsWindow::*)(int64_t)> requests[] = {
        {&InteractWindowAdminButtonObj, &PlayerActionsWindow::showAdminPanel},
        {&interactWindowPartyInvite, &PlayerActionsWindow::partyInvite},
        {&InteractWindowTradeInviteButtonObj, &PlayerActionsWindow::sendTradeInvite},
    };
    // `send` is copied into the listener because the table is a local that ends with run. `button`
    // is needed just while binding.
    for (const auto& [button, send] : requests)
        onClick(*button, [this, &c, &p, send = send] {
            (this->*send)(p.InteractPlayerID);
            // Hides the window without calling close(), so the chosen player's id and nickname
            // keep their values.
            show(InteractWindow, false);
            c.playClickSound();
        });
    onClick(InteractWindowReportButton, [this] { report(); });
    // The window stays open behind the invitation panel. If no module provides ClanInvitations,
    // the click just makes its sound.
    onClick(InteractWindowClanInviteButtonObj, [&c, &p] {
        if (ClanInvitations* invitations = c.find<ClanInvitations>())
            invitations->showInviteClanPanel(p.InteractPlayerNickname, p.InteractPlayerID);
        c.playClickSound();
    });
}

void PlayerActionsWindow::showInteractPanel(std::string_view playerName, int64_t playerID,
                                            int64_t clanID, std::string_view chatMessage) {
    TestSocketIO& c = controller();
    const OwnMotion* motion = c.find<const OwnMotion>();
    // Refuses the player's own id, and any opening while the own character runs; without an
    // OwnMotion module the character counts as not running. Returning here, before anything is
    // written, keeps the previously chosen player and the window as they were.
    if (playerID == c.mode.playerID || (motion && motion->playerRunning())) return;
    // The chat line is shown just when a message was passed in. Hiding it otherwise keeps an
    // earlier player's message from staying on screen.
    if (chatMessage.empty()) {
        show(interactChatMessage, false);
    } else {
        show(interactChatMessage, true);
        setText(interactChatMessageText, std::string(chatMessage));
    }
    c.panels.InteractPlayerNickname = std::string(playerName);
    c.panels.InteractPlayerID = playerID;
    show(InteractWindow, true);
    show(InteractWindowTradeInviteButtonObj, true);
    // The Russian texts were set when the rows were built, so only English needs writing here.
    if (c.currentLanguage() == Language::English) {
        setText(InteractWindowClanInviteText, "Invite to clan");
        setText(InteractWindowCloseButtonText, "Close");
        setText(InteractWindowTradeInviteText, "Invite to trade");
        setText(InteractWindowAdminText, "Control panel");
    }
    setText(InteractWindowTitleText, std::string(playerName));
    const PocketState* pocket = c.find<const PocketState>();
    // An invitation makes sense when the own player leads a clan and the other has none, with -1
    // standing for no clan. A leader in clan 7 sees the button for a player with -1 but not for
    // one in clan 12. Without a PocketState the button stays hidden.
    show(InteractWindowClanInviteButtonObj,
         c.ownAvatar().clanID != -1 && clanID == -1 && pocket && pocket->isLeader);
    show(InteractWindowAdminButtonObj, c.mode.adminValue > 0);
}

void PlayerActionsWindow::close() {
    TestSocketIO::Panels& p = controller().panels;
    show(InteractWindow, false);
    // Clears the choice along with the window: -1 and an empty nickname mean that no player is
    // chosen.
    p.InteractPlayerID = -1;
    p.InteractPlayerNickname.clear();
}

void PlayerActionsWindow::report() {
    TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    // Sends nothing itself: the dialog receives the action name "reportPlayer" and the id as text,
    // 42 becoming "42". The text is made now, so choosing another player later does not change
    // whom this confirmation concerns.
    c.dialogs().CreateConfirmWindow(byLanguage(l, "Report player?", "Пожаловаться на игрока?"),
                                    byLanguage(l, kReportEn, kReportRu),
                                    std::to_string(c.panels.InteractPlayerID), "reportPlayer");
    c.playClickSound();
}

// This and the two senders below share one signature, a player id in and nothing back, which lets
// run keep them in a table of member pointers.
void PlayerActionsWindow::showAdminPanel(int64_t value) {
    controller().emit("showAdminPanel", idMessage(value));
}

void PlayerActionsWindow::sendTradeInvite(int64_t value) {
    controller().emit("sendTradeInvite", idMessage(value));
}

void PlayerActionsWindow::partyInvite(int64_t value) {
    controller().emit("partyInvite", idMessage(value));
}

}  // namespace rot::game
