// The chat bubble: the player's current chat text over the avatar, with the hidden-message rule
// ("1:" before the text hides it from others) and a background fitted to the text's width.
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/render_system.h"
#include "platform/render/font.h"
#include "platform/render/utf8.h"
#include "world/avatar/player_control3.h"
#include "world/avatar/record_values.h"

namespace rot::world {

namespace {

void setShown(const ObjectHandle& h, bool shown) {
    if (GameObject* o = h.get()) o->setActive(shown);
}

// A text split at ":" whose first piece is exactly "1": hidden from other players.
bool marksHidden(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && text.substr(0, colon) == "1";
}

}  // namespace

void Player_control3::applyChat(const DecodedRecord& record) {
    if (!_sock) return;
    if (const std::string* msg = recordText(record, PlayerKey::msg)) showChat(*msg);
}

void Player_control3::showChat(const std::string& text) {
    if (text.empty() || !chatSeeRank) {
        setShown(ChatMessage, false);
        return;
    }
    if (!hideMessages) setShown(ChatMessage, true);
    // The shown text alone does not tell "abc" from a hidden "1:abc": compare what arrived too.
    const bool sameText = chatMsg == text;
    chatMsg = text;
    chatMsg2 = text;
    if (text.size() >= 2 && text[1] == ':') chatMsg2.erase(0, 2);
    TextMesh* label = ChatMessageText.get();
    if (sameText && label && label->text == chatMsg2) return;

    const game::AvatarScene* sock = _sock.get();
    const bool hidden = marksHidden(text) && !isClient && !(sock && sock->getShowHiddenMessages());
    if (hidden) {
        setShown(ChatMessageBackground, false);
        setShown(ChatMessageHiddenObj, true);
        if (label) label->text.clear();
        if (TextMesh* sign = ChatMessageHiddenText.get())
            sign->text = sock && sock->getLang() == "EN" ? "Message hidden" : "Сообщение скрыто";
        return;
    }
    setShown(ChatMessageBackground, true);
    setShown(ChatMessageHiddenObj, false);
    if (label) label->text = chatMsg2;
    fitChatBackground();
}

void Player_control3::fitChatBackground() {
    const TextMesh* label = ChatMessageText.get();
    GameObject* background = ChatMessageBackground.get();
    if (!label || !background) return;
    gfx::FontMetrics* metrics = chatMetrics;
    if (!metrics)
        if (RenderSystem* render = engine().service<RenderSystem>()) metrics = &render->fonts();
    float advances = 0;
    if (metrics) {
        const std::string& text = label->text;
        for (std::size_t pos = 0; pos < text.size();)
            advances += metrics->advance(gfx::decodeUtf8(text, pos), label->fontSize, {});
    }
    const float width = 8 + 4 * (advances * label->characterSize * 0.1f) + 12;
    background->transform().localScale = {width, 22, 1};
}

}  // namespace rot::world
