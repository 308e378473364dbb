// The chat row of the clan and group chats: the template both lists instantiate, and the relative
// time its `timeago` text shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/captions.h"
#include "platform/core/handle.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::game {

// The name the chat row's template is registered under. A row is a chatMessage on its root,
// with the nickname, message and time labels as its children.
inline constexpr std::string_view kChatRowTemplate = "ClanChat";
void registerChatRowTemplate(Engine& engine);

// How long ago a message was sent: -1 "...", under 5 s "just now" (so any other negative value
// too), then seconds, minutes, hours and days, from 30 days "a long time ago".
std::string timeAgoText(int64_t seconds, Language language);

// Fills a row made from the template: the sender, the message and the time.
void fillChatRow(GameObject& row, const std::string& nickname, const std::string& message,
                 int64_t seconds, Language language);

// Scrolls a chat's scroll view to its last row.
void scrollChatToEnd(const ObjectHandle& scrollView);
// Sending a chat's line: the view scrolls to its end, and the input's text (also nothing) is
// taken and the input emptied.
std::string takeChatLine(const ObjectHandle& input, const ObjectHandle& scrollView);

}  // namespace rot::game
