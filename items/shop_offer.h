// The limited offer: a bundle of up to three items for one price ("offerV"), opened from the HUD's
// offer button or the sale button, bought with the task "offerBuy". The panel, its timer and its
// buy button are the pocket's (its snapshot counts the offer down); this module fills the panel.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/game_module.h"
#include "items/item_slot_widget.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

class OfferWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "limited offer"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "offerV" {"items", "price"}: shows the panel with the bundle's cells, title and price.
    void offerV(const Json* data);
    void offerView();
    void offerBuy();

    std::array<Handle<ItemSlotWidget>, 3> OfferDealItems;
    ObjectHandle OfferDealTitle, OfferDealPrice, OfferDealPanelClose, OfferDealPanelCloseBackground;
    // The opening buttons: the pocket's offer button and the HUD's sale timer.
    ObjectHandle OfferDeal, saleButton;
};

}  // namespace rot::items
