// Player trade: the invitation's notification and its confirmation window, and the trade panel's
// buttons in the inventory. The server holds the trade; its progress ("at", "l1", "l2") comes
// with every "inventory", which the inventory window draws. The client keeps no trade state: the
// notification and the window are shown and hidden by their buttons.
#pragma once

#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

class TradeWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "trade"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "tradeInvitation" {"nickname"}: the notification shows; the window's texts name the latest
    // inviter. An event without data, or without a text nickname (logged), changes nothing.
    void tradeInvitation(const Json* data);
    // The trade's tasks (task messages: sent only while connected).
    void acceptTradeInvite();
    void tradeReady();
    void tradeNotReady();
    void tradeComplete();
    void tradeCancel();

    ObjectHandle newTradeNotification, newTradeNotificationTitle, newTradeNotificationButton;
    ObjectHandle TradeConfirmWindow, TradeConfirmWindowTitleText, TradeConfirmWindowBodyText,
        TradeConfirmWindowAcceptText, TradeConfirmWindowDeclineText, TradeConfirmWindowAcceptButton,
        TradeConfirmWindowDeclineButton, TradeConfirmWindowDeclineBackground;
};

}  // namespace rot::items
