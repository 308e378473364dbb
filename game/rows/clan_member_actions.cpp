/*
 * Opens a window of actions for one clan member and turns the chosen action into a confirmation
 * request. buildViews creates the hidden window and run wires its two close buttons. Row tasks
 * arrive in clanRowClicked: "clanOption" goes to openFor, which arms the action buttons with the
 * member's id and nickname and picks the ones to show. A tap on an armed button comes back through
 * clanRowClicked as one of four action tasks, and confirmAction words the question. The views must
 * exist before the first opening, because openFor works through the stored handles.
 */
#include "game/rows/clan_member_actions.h"

#include <string>

#include "game/components/button_with_id.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

// English only: the Russian captions are the panel's own.
constexpr Caption kCaptions[] = {
    {"clanInteractUpText", "Promote", nullptr},
    {"clanInteractDownText", "Demote", nullptr},
    {"clanInteractKickText", "Kick", nullptr},
    {"clanInteractSetLeaderText", "Give leadership", nullptr},
    {"clanInteractCloseText", "Close", nullptr},
};

// An action button with its caption and its list button.
ObjectHandle actionButton(GameObject& window, const char* name, const char* caption,
                          const char* text, float y, Color color) {
    ui::Button& b = ui::imageButton(window, name, "", at(Anchor::Top, {0, y}, {460, 80}), color);
    // buildViews takes child 0 of the kick button as its caption, so this label has to stay the
    // button's first child.
    ui::label(b.gameObject(), caption, text, 30, ui::Align::Center);
    // openFor looks this component up to arm the button and skips a button without it.
    b.gameObject().add<buttonWithID>();
    return b.gameObject().handle();
}

// A level or role code as armed by the member row; anything else reads 0.
int rowNumber(std::string_view text, const char* what) {
    if (std::optional<int32_t> v = parseInt32(text)) return *v;
    log::warningWith([&] {
        return std::string("[clan] member option ") + what + " \"" + std::string(text) +
               "\" is not a whole number; read as 0";
    });
    // Zero fails both comparisons with 2 in openFor: an unreadable level gives no rights by
    // itself, and an unreadable role selects Promote rather than Demote.
    return 0;
}
}  // namespace

ClanMemberActions::ClanMemberActions(TestSocketIO& controller) : GameModule(controller) {
    // Registered under the interface, which is how the dispatcher's find<ClanRowTasks>() reaches
    // this module without knowing its class.
    controller.provide<ClanRowTasks>(*this);
}

void ClanMemberActions::buildViews(GameObject& panels) {
    GameObject& panel = ui::panel(panels, "clanInteractPanel", ui::fill(), palette::kDim);
    clanInteractPanel = panel.handle();
    controller().panels.clanInteractPanel = clanInteractPanel;
    // A fully transparent close button that fills the screen. It is created before the window, so
    // the window comes later among the panel's children.
    clanInteractClose2 = ui::imageButton(panel, "clanInteractClose2", "", ui::fill(), {0, 0, 0, 0})
                             .gameObject()
                             .handle();
    GameObject& window = ui::panel(panel, "clanInteractWindow",
                                   at(Anchor::Center, {0, 0}, {560, 620}), palette::kWindow);
    clanInteractNickname = ui::label(window, "clanInteractNickname", "", 36, ui::Align::Center,
                                     at(Anchor::Top, {0, -20}, {520, 60}))
                               .gameObject()
                               .handle();
    // Promote and Demote share the slot at y -100; openFor hides both and then shows at most one
    // of them.
    clanInteractUpButtonObj = actionButton(window, "clanInteractUpButtonObj", "clanInteractUpText",
                                           "Повысить", -100, palette::kGold);
    clanInteractDownButtonObj =
        actionButton(window, "clanInteractDownButtonObj", "clanInteractDownText", "Понизить", -100,
                     palette::kGold);
    clanInteractSetLeaderButtonObj =
        actionButton(window, "clanInteractSetLeaderButtonObj", "clanInteractSetLeaderText",
                     "Сделать лидером", -200, palette::kGold);
    clanInteractKickButtonObj =
        actionButton(window, "clanInteractKickButtonObj", "clanInteractKickText", "Исключить", -300,
                     palette::kRefuse);
    // Kept apart from the button because openFor rewrites this caption at each opening, as Kick or
    // Leave clan.
    clanInteractKickText = clanInteractKickButtonObj.get()->child(0)->handle();
    ui::Button& close = ui::imageButton(window, "clanInteractClose1", "",
                                        at(Anchor::Bottom, {0, 30}, {300, 80}), palette::kGold);
    ui::label(close.gameObject(), "clanInteractCloseText", "Закрыть", 30, ui::Align::Center);
    clanInteractClose1 = close.gameObject().handle();
    panel.setActive(false);
}

std::span<const Caption> ClanMemberActions::captions() const {
    return kCaptions;
}

void ClanMemberActions::run(Hook hook, float) {
    if (hook != Hook::Bindings) return;
    // Both close buttons get the same handler. It captures only the module, so nothing refers to
    // the loop variable afterwards.
    for (const ObjectHandle* close : {&clanInteractClose1, &clanInteractClose2})
        onClick(*close, [this] {
            show(clanInteractPanel, false);
            controller().playClickSound();
        });
}

// The meaning of the strings depends on the task: for "clanOption" they are level, nickname and
// role, while for an action string2 is the nickname, as openFor armed it. Other tasks fall through
// without effect.
void ClanMemberActions::clanRowClicked(std::string_view task, int64_t id, std::string_view string2,
                                       std::string_view string3, std::string_view string4) {
    if (task == "clanOption") return openFor(id, string2, string3, string4);
    if (task == "upClanMember" || task == "downClanMember" || task == "removeClanMember" ||
        task == "setLeaderClanMember")
        confirmAction(task, id, string2);
}

void ClanMemberActions::openFor(int64_t id, std::string_view level, std::string_view nickname,
                                std::string_view role) {
    TestSocketIO& c = controller();
    const std::string nick(nickname);
    const std::pair<const ObjectHandle*, const char*> actions[] = {
        {&clanInteractUpButtonObj, "upClanMember"},
        {&clanInteractDownButtonObj, "downClanMember"},
        {&clanInteractKickButtonObj, "removeClanMember"},
        {&clanInteractSetLeaderButtonObj, "setLeaderClanMember"},
    };
    // The id and nickname are stored in the buttons themselves, so a later tap needs no memory of
    // which member the panel was opened for. Arming again replaces the previous member's data.
    for (const auto& [button, task] : actions)
        if (GameObject* o = button->get())
            if (auto* row = o->get<buttonWithID>()) row->setID(c, id, task, nick, "", "");

    // On the player's own row the kick button stands for leaving. Its task stays
    // "removeClanMember"; confirmAction repeats this id comparison to choose the wording.
    const bool self = id == c.mode.playerID;
    const Language l = c.currentLanguage();
    setText(clanInteractKickText, self ? byLanguage(l, "Leave clan", "Выйти из клана")
                                       : byLanguage(l, "Kick", "Исключить"));
    // Hidden first, because the panel is reused and would otherwise keep the buttons shown for the
    // previous member. The kick button is left as it is.
    show(clanInteractUpButtonObj, false);
    show(clanInteractDownButtonObj, false);
    show(clanInteractSetLeaderButtonObj, false);
    const int option = rowNumber(level, "level");
    const int roleCode = rowNumber(role, "role");
    const bool canPromote = c.rows.canPromote;
    // Comes down to: level 2, or canPromote on somebody else's row. With canPromote set, another
    // member at level 1 gets the buttons, while the player's own row at level 1 does not and
    // offers just leaving.
    if ((canPromote && (option == 2 || !self)) || (!canPromote && option == 2)) {
        // Role code 2 offers Demote; other codes, including the 0 of an unreadable one, offer
        // Promote.
        show(roleCode == 2 ? clanInteractDownButtonObj : clanInteractUpButtonObj, true);
        show(clanInteractSetLeaderButtonObj, true);
    }
    setText(clanInteractNickname, nick);
    show(clanInteractPanel, true);
}

// Chooses the texts by task and language, with Russian for a language other than English, then
// hands over to the confirm window. Nothing is sent to the server from here.
void ClanMemberActions::confirmAction(std::string_view task, int64_t id,
                                      std::string_view nickname) {
    TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    const bool en = l == Language::English;
    const std::string n(nickname);
    std::string title, text;
    if (task == "upClanMember") {
        title = en ? "Promote player?" : "Повысить игрока?";
        text = en ? "Are you sure, that you want to promote player " + n +
                        "? Player will be able to invite and kick players, excluding the leader."
                  : "Вы уверены, что хотите повысить в звании игрока " + n +
                        "? Игрок сможет приглашать и исключать других игроков, кроме лидера.";
    } else if (task == "downClanMember") {
        title = en ? "Demote player?" : "Понизить игрока?";
        text = en ? "Are you sure, that you want to demote player " + n + "?"
                  : "Вы уверены, что хотите понизить в звании игрока " + n + "?";
    } else if (task == "removeClanMember" && id == c.mode.playerID) {
        // Must be tested before the general kick case, which has the same task name and would
        // otherwise ask the player about kicking themselves.
        title = en ? "Leave the clan?" : "Покинуть клан?";
        text = en ? "Are you sure that you want to leave the clan?"
                  : "Вы уверены, что хотите покинуть клан?";
    } else if (task == "removeClanMember") {
        title = en ? "Kick player?" : "Выгнать игрока?";
        text = en ? "Are you sure that you want to kick " + n + "?"
                  : "Вы уверены, что хотите выгнать игрока " + n + "?";
    } else {
        // clanRowClicked lets just four tasks through, so what remains here is
        // "setLeaderClanMember". A new action task needs its own branch above.
        title = en ? "Give leadership?" : "Сделать лидером клана?";
        text = en ? "Are you sure, that you want to give the leadership to a player " + n +
                        "? After you give the leadership, you won't be a leader of this clan "
                        "anymore. 3500 Grimcoin will be taken from the clan balance. You will "
                        "have 3 days to cancel this process."
                  : "Вы уверены, что хотите передать лидерство игроку " + n +
                        "? Передав лидерство, Вы перестанете быть лидером клана. Со счета клана "
                        "будет списано 3500 Гримкоинов. У Вас будет 3 дня на отмену процесса "
                        "передачи лидерства.";
    }
    // The id travels as text and the task unchanged, since the accepted window uses the task as
    // its event name.
    c.dialogs().CreateConfirmWindow(std::move(title), std::move(text), std::to_string(id),
                                    std::string(task));
}

}  // namespace rot::game
