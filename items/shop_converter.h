// The converter between gold and the second currency ("znConv" {"gold", "zn"}): the two balances
// and an amount field; each direction sends the amount while connected, when it is a whole number.
#pragma once

#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

class ConverterWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "converter"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    void znConvJson(const Json* data);
    // "znToGold" or "goldToZn" {"s": amount}; nothing unless connected and the field holds a
    // whole number.
    void convert(std::string_view event);

    ObjectHandle ticketConvertPanel, ticketConvertTitle, ticketConvertGold, ticketConvertTicket,
        ticketConvertInput, ticketConvertZnToGold, ticketConvertGoldToZn, ticketConvertClose;
};

}  // namespace rot::items
