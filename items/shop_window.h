// The trader's shop: its page of the tabbed panel ("shop": the credits and one row per good, each
// bought by its row number), the sell block beside the inventory's cells ("gcp": the trader's
// price of the selected item; the sell button sells it), and the services page's nickname reset,
// paid in either currency behind one confirmation. Every price and balance is the server's.
//
// The item selection and the slot offered for sale (ItemToSell) stay the inventory's; the sell
// block is the inventory's sellToNpcObj, which this module fills.
#pragma once

#include <span>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

// The shop row's template: child 0 the item cell, child 1 the buy button (a list button) whose
// child 2 is the price text.
inline constexpr std::string_view kShopRowTemplate = "shopItemPrefab";

class ShopWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "shop"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "shop" {"cr", "items"?}: opens the shop page and draws the credits; with "items" the rows
    // are made again, numbered from 1 in the list's order.
    void shop(const Json* data);
    // "gcp" {"p"}: a price whose whole value is not 0 shows the sell block, 0 hides it.
    void gcp(const Json* data);
    // The task "shop".
    void openShop();
    // "sell" {"s": ItemToSell}, unless nothing was asked (-1).
    void sellToNpcTask();
    // The nickname reset's confirmation, of the confirm type "resetNicknameZ" or "resetNicknameG".
    void askNicknameReset(const char* type);

    ObjectHandle shopPage, listOfShopItemsContent, npcShopCreditValue, npcShopCreditTitle,
        shopDetails, npcShop;
    ObjectHandle sellToNpc, sellToNpcText, sellToNpcPriceText;
    ObjectHandle ServicesTabElemTitle1, ServicesTabElemDesc1, ServicesTabElemOr1,
        ServicesTabElemGrimcoinButton1, ServicesTabElemGemsButton1;

  private:
    void drawRow(const Json& entry, int number);
};

}  // namespace rot::items
