// What accepting a confirm window does for the types that belong to other subsystems. Each
// module fills its own; an empty one does nothing.
#pragma once

#include <functional>
#include <string_view>

namespace rot::game {

struct ConfirmSeams {
    std::function<void()> clanChatSendMessage;
    std::function<void()> saveDescription;
    std::function<void(int element, std::string_view action)> buildElemTask;
    std::function<void(int playerId)> report;
    std::function<void(int itemId, int amount)> craftItem;
    std::function<void(int itemId, int amount)> buyItem;
};

}  // namespace rot::game
