/*
 * Draws the group window, its member portraits and its chat from "party" payloads, and sends the
 * chat lines typed there. A payload counts here when it has a leader "l"; with "o" it also opens
 * the window, and without "o" it refreshes the lists and leaves the visibility alone. Both lists
 * are rebuilt whole from the payload instead of being patched. The opener shows nothing by itself,
 * it asks the server with a "party" task. A "HUD" snapshot without "p" closes the window.
 */
#include "social/group/group_window.h"

#include <string>

#include "game/components/chat_row.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "social/group/group_portrait.h"

namespace rot::social::group {

using game::byLanguage;
using game::Language;
using game::setText;
using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;
namespace views = game::views;

namespace {

// The key is the name of the text object that buildViews creates, so the two must be renamed
// together.
constexpr game::Caption kCaptions[] = {
    {"partyPanelInfo",
     "Information:\n\nThe group is linked to the location where it was formed.\n\nIf you leave the "
     "location with the Traveler, you automatically leave the group.\n\nGroup members cannot "
     "attack each other.\n\nMaximum number of group members: 4\n\nAll group members can invite "
     "others into a group.\n\nExperience for killing monsters is divided among the closest "
     "members of the group.",
     "Информация:\n\nГруппа привязана к локации, на которой была сформирована.\n\nЕсли покинуть "
     "локацию с помощью Проводника, вы автоматически покидаете группу.\n\nУчастники группы не "
     "могут атаковать друг друга.\n\nМаксимальное число участников в группе: 4\n\nПриглашать в "
     "группу могут все участники группы.\n\nОпыт за убийство монстров делится между ближайшими "
     "участниками группы."},
};

// The records of a list key: the list, or none (an absent key draws an empty list; a key of
// another type is logged and leaves the list as drawn).
const Json* listOf(const Json& d, const char* key, bool& bad) {
    // A null result has two meanings, and `bad` tells them apart: false for an absent key, where
    // the caller clears its list, true for a wrong type, where the caller must keep what is drawn.
    // Callers have to test it before they destroy anything.
    bad = false;
    if (!has(d, key)) return nullptr;
    if (const Json* list = getArray(d, key)) return list;
    bad = true;
    log::warningWith([&] {
        return std::string("[group] party: \"") + key +
               "\" is not a list: " + previewJson(d[key], 80) + "; it stays as drawn";
    });
    return nullptr;
}

// A whole number of a record ("s", "r", "t"), read as a float and truncated; `fallback` when
// missing or not a number.
int32_t wholeOr(const Json& record, const char* key, int32_t fallback) {
    return getInt(record, key).value_or(fallback);
}

// A name or message that cannot be read becomes an empty text, so its record is still drawn.
std::string textOr(const Json& record, const char* key) {
    return getString(record, key).value_or("");
}

}  // namespace

void GroupWindow::buildViews(GameObject& panels) {
    // Comes first because drawMembers instantiates this template for each member.
    registerMemberTemplate(panels.engine());
    // The opener sits with the HUD, in the corner under the preview; the window over the HUD.
    GameObject* normal = panels.findDeep("normalModeCanvas");
    // If the HUD canvas is not found, the opener goes on the panels' root, so the window can still
    // be reached.
    partyPanelOpen = ui::imageButton(normal ? *normal : panels, "partyPanelOpen", "partyPanelOpen",
                                     at(Anchor::BottomLeft, {20, 20}, {100, 100}))
                         .gameObject()
                         .handle();

    GameObject& window = ui::panel(panels, "partyPanelObj", at(Anchor::Center, {0, 0}, {1500, 820}),
                                   palette::kWindow);
    partyPanelObj = window.handle();
    partyPanelCloseButton = ui::imageButton(window, "partyPanelCloseButton", "close",
                                            at(Anchor::TopRight, {-15, -15}, {70, 70}))
                                .gameObject()
                                .handle();
    partyPanelMembersContentTitle =
        views::text(window, "partyPanelMembersContentTitle", "", 36, ui::Align::Left,
                    at(Anchor::TopLeft, {40, -25}, {600, 50}));
    // Sized for a full group: four portraits of 170 with three gaps of 10 take 710, and the height
    // of 330 is that of a portrait. A change to kPortraitSize or to the spacing needs a change
    // here.
    GameObject& members =
        ui::panel(window, "partyPanelMembersContent", at(Anchor::TopLeft, {30, -85}, {710, 330}));
    auto& row = members.add<ui::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childForceExpandHeight = false;
    partyPanelMembersContent = members.handle();
    partyPanelInfo = views::text(window, "partyPanelInfo", "", 19, ui::Align::TopLeft,
                                 at(Anchor::BottomLeft, {40, 25}, {690, 370}));

    partyPanelChatTitle = views::text(window, "partyPanelChatTitle", "", 36, ui::Align::Left,
                                      at(Anchor::TopLeft, {780, -25}, {500, 50}));
    // The window is 1500 wide, so with 30 free on the right and a width of 690 the chat starts at
    // 780, under its title and clear of the members, which end at 740.
    GameObject& chat =
        ui::panel(window, "partyPanelChat", at(Anchor::TopRight, {-30, -85}, {690, 710}),
                  Color::rgba8(18, 22, 28, 248));
    ui::ScrollList list =
        ui::scrollList(chat, "partyPanelChatRect", at(Anchor::Stretch, {0, 45}, {-20, -110}), 6);
    partyPanelChatRect = list.scroll.gameObject().handle();
    list.content.setName("partyPanelChatContent");
    partyPanelChatContent = list.content.handle();
    // The field ends at 490 and the send button starts at 500 of the chat's 690, so widening
    // either one makes them overlap.
    ui::InputField& field = ui::inputField(chat, "partySystemChatInput", "",
                                           at(Anchor::BottomLeft, {10, 10}, {480, 70}), 0, 26);
    // party() writes the placeholder in the current language, so its handle is kept apart from the
    // field's own.
    if (ui::Label* placeholder = field.placeholder.get()) {
        placeholder->gameObject().setName("partyPanelChatEnterMessageText");
        partyPanelChatEnterMessageText = placeholder->gameObject().handle();
    }
    partySystemChatInput = field.gameObject().handle();
    ui::Button& send =
        ui::imageButton(chat, "partySystemChatMessageButton", "",
                        at(Anchor::BottomRight, {-10, 10}, {180, 70}), palette::kAccept);
    // The icon lies over the button and must not take the tap meant for it.
    ui::image(send.gameObject(), "partySystemChatMessageIcon", "chatSend",
              at(Anchor::Center, {0, 0}, {54, 54}))
        .raycastTarget = false;
    partySystemChatMessageButton = send.gameObject().handle();
    window.setActive(false);
}

std::span<const game::Caption> GroupWindow::captions() const {
    // The array has static storage, so the returned span stays valid for as long as the program
    // runs.
    return kCaptions;
}

void GroupWindow::bindEvents(game::EventBinder& b) {
    // GroupInvitation listens to "party" too. Each module reads its own keys, so one payload can
    // serve both.
    b.bind("party", [this](const Json* d) { party(d); });
    b.bind("HUD", [this](const Json* d) { hudSnapshot(d); });
}

void GroupWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(partyPanelOpen, c.withClickSound([&c] { c.callTask("party"); }));
    // Closing is local and tells the server nothing; later "party" payloads go on filling the
    // hidden window.
    game::onClick(partyPanelCloseButton, c.withClickSound([this] { show(partyPanelObj, false); }));
    game::onClick(partySystemChatMessageButton, c.withClickSound([this] { sendPartyMessage(); }));
}

void GroupWindow::party(const Json* d) {
    if (!d || !d->is_object()) return;  // the invitation panel logs a payload of another shape
    // Without a leader the payload is not about the window's content, for example when it brings
    // just an invitation.
    if (!has(*d, "l")) return;
    // Read before anything is touched, so a bad leader neither opens the window nor clears a list.
    const std::optional<int64_t> leader = getId(*d, "l");
    if (!leader) {
        log::warningWith([&] {
            return "[group] party: the leader \"l\" is not an id: " + previewJson((*d)["l"], 60) +
                   "; the group window stays as drawn";
        });
        return;
    }
    // The titles are set on opening only, so a language changed while the window is open reaches
    // them at the next "o". The texts on portraits and chat rows follow with each redraw.
    if (has(*d, "o")) {
        const Language l = controller().currentLanguage();
        setText(partyPanelMembersContentTitle, byLanguage(l, "Members", "Участники"));
        setText(partyPanelChatTitle, byLanguage(l, "Group Chat", "Чат Группы"));
        setText(partyPanelChatEnterMessageText, byLanguage(l, "Tap to enter...", "Сообщение..."));
        // Over the HUD's panels and the windows opened before it.
        if (GameObject* w = partyPanelObj.get()) w->setAsLastSibling();
        show(partyPanelObj, true);
    }
    drawMembers(*d, *leader);
    drawChat(*d);
    // Comes after drawChat so that the end it scrolls to is that of the new rows.
    game::scrollChatToEnd(partyPanelChatRect);
}

void GroupWindow::drawMembers(const Json& d, int64_t leader) {
    bool bad = false;
    const Json* records = listOf(d, "m", bad);
    GameObject* content = partyPanelMembersContent.get();
    // Leaves before destroyChildren, so a malformed "m" keeps the portraits already drawn.
    if (bad || !content) return;
    Engine& e = content->engine();
    // Clearing comes before the test for records: a payload without "m" therefore empties the row.
    e.destroyChildren(*content);
    if (!records) return;
    for (const Json& record : *records) {
        // The id is the one field a member cannot do without: the buttons send it, and it decides
        // which of them are shown. The other fields have fallbacks.
        const std::optional<int64_t> id = record.is_object() ? getId(record, "id") : std::nullopt;
        if (!id) {
            log::warningWith([&] {
                return "[group] party: a member without an id is skipped: " +
                       previewJson(record, 80);
            });
            continue;
        }
        GameObject* portrait = e.instantiate(kMemberTemplate, content);
        // Without an instance the loop ends, and the remaining members are not tried.
        if (!portrait) break;
        // A missing "r" becomes rank 0, for which rankBadge gives nothing, so the new portrait
        // keeps the first badge it was built with and an empty number.
        if (auto* p = portrait->get<charportrait>())
            p->setSock(controller(), *id, leader, wholeOr(record, "s", 0), wholeOr(record, "r", 0),
                       textOr(record, "n"));
    }
}

void GroupWindow::drawChat(const Json& d) {
    bool bad = false;
    const Json* records = listOf(d, "chat", bad);
    GameObject* content = partyPanelChatContent.get();
    if (bad || !content) return;
    Engine& e = content->engine();
    // Same order as for the members: a malformed "chat" has already returned, an absent one
    // empties the list.
    e.destroyChildren(*content);
    if (!records) return;
    const Language l = controller().currentLanguage();
    for (const Json& record : *records) {
        // A record that is no object is replaced by an empty one, so it still takes a row, with no
        // name, no message and -1 for "t". Members differ: there a bad record is skipped.
        const Json fields = record.is_object() ? record : Json::object();
        if (!record.is_object())
            log::warningWith([&] {
                return "[group] party: a chat record is no object: " + previewJson(record, 60);
            });
        GameObject* row = e.instantiate(game::kChatRowTemplate, content);
        if (!row) break;
        game::fillChatRow(*row, textOr(fields, "n"), textOr(fields, "m"), wholeOr(fields, "t", -1),
                          l);
    }
}

void GroupWindow::hudSnapshot(const Json* d) {
    // Out of a group: the window goes. A "p" of another type is the HUD's to report.
    if (!d || !d->is_object() || has(*d, "p")) return;
    // Hides the window but leaves its portraits and rows in place until the next "party" with a
    // leader redraws them. The test spares a call on each snapshot that comes while the window is
    // closed.
    if (game::isShown(partyPanelObj)) show(partyPanelObj, false);
}

// Adds no row itself: drawChat is what fills the list, from the "chat" of a later "party" payload.
void GroupWindow::sendPartyMessage() {
    controller().emit(
        "sendPartyMessage",
        Json{{"message", game::takeChatLine(partySystemChatInput, partyPanelChatRect)}});
}

}  // namespace rot::social::group
