/*
 * Builds the clan chat's button, panel, list and input, and keeps them in handles that the later
 * steps work on, so buildViews has to come before run. A "cChat" event clears the list and draws
 * it anew from the records it brings. Two paths meet in clanChatSendMessage: the send button goes
 * there at once, while ending an edit first asks for a confirmation whose "sendClanMessage" answer
 * leads there. Until then the typed text stays in the input, which is the only place it is read
 * from.
 */
#include "social/clan/clan_chat.h"

#include <string>

#include "game/components/chat_row.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "social/clan/clan_layout.h"

namespace rot::social::clan {

using game::byLanguage;
using game::Language;
using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

// The first string of each entry is also the name of a label that buildViews creates without text,
// so a rename has to be made in both places.
constexpr game::Caption kCaptions[] = {
    {"clanChatPanelOpenTitle", "Clan chat", "Клановый чат"},
    {"ClanChatMessageText", "Tap to enter...", "Сообщение..."},
    {"ClanChatSendMessageText", "Send", "Отправить"},
};

// A record's value at `k`: its text, or "" when short or of another type.
std::string textAt(const Json& record, size_t k) {
    return k < record.size() ? asString(record[k]).value_or("") : std::string();
}

}  // namespace

void ClanChat::buildViews(GameObject& panels) {
    // Without a clan page the button and the chat panel hang directly under `panels`, so the rest
    // of the method needs no null checks.
    GameObject* page = controller().panels.ClanPanel.get();
    GameObject& parent = page ? *page : panels;
    clanChatPanelOpen = captionButton(parent, "clanChatPanelOpen", "clanChatPanelOpenTitle",
                                      bottomRowPlace(5), palette::kAccept)
                            .handle();
    GameObject& chat =
        ui::panel(parent, "clanChatPanel", at(Anchor::TopRight, {-20, -140}, {760, 540}),
                  Color::rgba8(18, 22, 28, 248));
    ui::ScrollList list =
        ui::scrollList(chat, "clanChatRect", at(Anchor::Stretch, {0, 45}, {-30, -120}), 6);
    clanChatRect = list.scroll.gameObject().handle();
    list.content.setName("ClanChatListContent");
    ClanChatListContent = list.content.handle();
    ui::InputField& field = ui::inputField(chat, "ClanChatMessage", "",
                                           at(Anchor::BottomLeft, {15, 15}, {520, 70}), 0, 26);
    if (ui::Label* placeholder = field.placeholder.get())
        placeholder->gameObject().setName("ClanChatMessageText");
    ClanChatMessage = field.gameObject().handle();
    ClanChatSendMessage =
        captionButton(chat, "ClanChatSendMessage", "ClanChatSendMessageText",
                      at(Anchor::BottomRight, {-15, 15}, {200, 70}), palette::kAccept)
            .handle();
    // The panel starts closed, so the first click on its button finds it hidden and opens it.
    chat.setActive(false);
    clanChatPanel = chat.handle();
}

std::span<const game::Caption> ClanChat::captions() const {
    return kCaptions;
}

void ClanChat::bindEvents(game::EventBinder& b) {
    b.bind("cChat", [this](const Json* d) { cMsgsJson(d); });
    b.confirm("sendClanMessage", [this](const game::ConfirmAction&) { clanChatSendMessage(); });
}

void ClanChat::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(clanChatPanelOpen, c.withClickSound([this] {
        // The state is read before it is changed: a hidden panel gives true, and only this opening
        // case scrolls the list.
        const bool open = !game::isShown(clanChatPanel);
        show(clanChatPanel, open);
        if (open) scrollToEnd();
    }));
    game::onClick(ClanChatSendMessage, c.withClickSound([this] { clanChatSendMessage(); }));
    if (GameObject* o = ClanChatMessage.get())
        if (auto* field = o->get<ui::InputField>())
            field->onEndEdit.addListener([&c](const std::string& typed) {
                // Leaving the field empty must not raise a question about sending nothing.
                if (typed.empty()) return;
                // The value is left empty because the text is not passed through the dialog; the
                // type must match the name bound with confirm in bindEvents, or the answer would
                // reach no handler here.
                askConfirm(
                    c,
                    {"Send message?", "Отправить сообщение?", "Do you want to send this message?",
                     "Вы уверены, что хотите отправить сообщение?"},
                    "", "sendClanMessage");
                c.playClickSound();
            });
}

void ClanChat::cMsgsJson(const Json* d) {
    if (!d) return;
    GameObject* content = ClanChatListContent.get();
    if (!content) return;
    Engine& e = content->engine();
    // The old rows go before "l" is checked, so an event without a usable list leaves the chat
    // empty; only an "l" of another type is logged.
    e.destroyChildren(*content);
    const Json* records = getArray(*d, "l");
    if (!records && has(*d, "l"))
        log::warningWith(
            [&] { return "[clan] cChat: \"l\" is not a list: " + previewJson((*d)["l"], 80); });
    const Language l = controller().currentLanguage();
    if (records)
        for (const Json& record : *records) {
            // A record that is no list is treated as an empty one: its row is still drawn, with
            // empty texts and -1 seconds.
            const Json fields = record.is_array() ? record : Json::array();
            int64_t seconds = -1;
            if (fields.size() > 2)
                if (std::optional<int32_t> s = asInt(fields[2])) seconds = *s;
            GameObject* row = e.instantiate(game::kChatRowTemplate, content);
            if (!row) break;
            // Records A, B, C end up as C, B, A from the top down, because each new row is moved
            // in front of the earlier ones.
            row->setAsFirstSibling();
            row->transform().localScale = content->transform().localScale;
            game::fillChatRow(*row, textAt(fields, 0), textAt(fields, 1), seconds, l);
        }
    scrollToEnd();
}

void ClanChat::clanChatSendMessage() {
    controller().emit("sendToClan",
                      Json{{"message", game::takeChatLine(ClanChatMessage, clanChatRect)}});
}

void ClanChat::scrollToEnd() {
    game::scrollChatToEnd(clanChatRect);
}

}  // namespace rot::social::clan
