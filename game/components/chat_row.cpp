/*
 * Builds the chat row, fills rows made from it, and serves the scroll view and input field around
 * them. The builder stores handles to the three labels in the row's chatMessage, and fillChatRow()
 * later reaches the texts through that component. A row, view or input that lacks the needed
 * component is passed over without an error.
 */
#include "game/components/chat_row.h"

#include "game/components/small_widgets.h"
#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

// Used for both the row's own size and its preferred height, so a list layout gives the row the
// height its labels are placed for.
constexpr float kRowHeight = 96;

GameObject& buildChatRow(Engine& e) {
    GameObject& row = e.create(std::string(kChatRowTemplate));
    row.rect().sizeDelta = {640, kRowHeight};
    auto& layout = row.add<ui::LayoutElement>();
    layout.preferredHeight = kRowHeight;
    auto& chat = row.add<chatMessage>();
    chat.nickname = ui::label(row, "nickname", "", 26, ui::Align::TopLeft,
                              at(Anchor::TopLeft, {12, -6}, {400, 34}))
                        .gameObject()
                        .handle();
    chat.timeago = ui::label(row, "timeago", "", 22, ui::Align::TopRight,
                             at(Anchor::TopRight, {-12, -8}, {220, 30}))
                       .gameObject()
                       .handle();
    // The size is relative to the row: 96 - 44 leaves a height of 52, moved down by 20 to keep the
    // top free for the nickname and time.
    ui::Label& message = ui::label(row, "message", "", 26, ui::Align::TopLeft,
                                   at(Anchor::Stretch, {0, -20}, {-24, -44}));
    message.color = Color::rgba8(225, 225, 215);
    chat.message = message.gameObject().handle();
    return row;
}
}  // namespace

void registerChatRowTemplate(Engine& engine) {
    engine.registerTemplate(std::string(kChatRowTemplate), buildChatRow);
}

std::string timeAgoText(int64_t s, Language l) {
    const bool en = l == Language::English;
    auto count = [en](int64_t n, const char* unitEn, const char* unitRu) {
        return std::to_string(n) + (en ? unitEn : unitRu);
    };
    // Has to come before the "under 5" test, which would otherwise turn -1 into "just now".
    if (s == -1) return "...";
    if (s < 5) return en ? "just now" : "только что";
    if (s < 60) return count(s, " seconds ago", " секунд назад");
    // The divisions drop the remainder: 179 s is 2 minutes and 86399 s is 23 hours. Each limit is
    // the next unit's length, so a count never reaches 60 minutes, 24 hours or 30 days.
    if (s < 3600) return count(s / 60, " minutes ago", " минут назад");
    if (s < 86400) return count(s / 3600, " hours ago", " часов назад");
    if (s < 2592000) return count(s / 86400, " days ago", " дней назад");
    return en ? "a long time ago" : "очень давно";
}

void fillChatRow(GameObject& row, const std::string& nickname, const std::string& message,
                 int64_t seconds, Language language) {
    chatMessage* chat = row.get<chatMessage>();
    // A row without the component is left as it was, not activated either.
    if (!chat) return;
    chat->setData(nickname, message);
    setText(chat->timeago, timeAgoText(seconds, language));
    // Activated last, so the row appears with its texts already set.
    row.setActive(true);
}

void scrollChatToEnd(const ObjectHandle& scrollView) {
    if (GameObject* o = scrollView.get())
        if (auto* scroll = o->get<ui::ScrollRect>()) scroll->setVerticalNormalizedPosition(0);
}

std::string takeChatLine(const ObjectHandle& input, const ObjectHandle& scrollView) {
    // Scrolls even when the input is missing or empty. Both cases return "", so the caller cannot
    // tell them apart.
    scrollChatToEnd(scrollView);
    GameObject* o = input.get();
    auto* field = o ? o->get<ui::InputField>() : nullptr;
    if (!field) return {};
    // Taken as a copy before the field is cleared, or the typed line would be lost.
    std::string typed = field->text();
    field->setText("");
    return typed;
}

}  // namespace rot::game
