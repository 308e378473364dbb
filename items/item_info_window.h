// The item information window: the answers to the description requests. "ItemDescription" carries
// the title and text in both languages, "ItemDescription2" plain texts and a wide layout; both may
// add a details block and the review button, which opens the store page (game::StorePage). OK and
// Close act only once the window has been shown 0.3 s (the click guard it shares with the confirm
// window).
#pragma once

#include "game/game_module.h"
#include "game/item_info_notice.h"
#include "game/server_text.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

class ItemInfoWindow final : public game::GameModule, public game::ItemInfoNotice {
  public:
    explicit ItemInfoWindow(game::TestSocketIO& controller);
    std::string_view name() const override { return "item info"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "ItemDescription" and "ItemDescription2"; an event without data does nothing.
    void ItemDescriptionStruct(const Json* data);
    void ItemDescriptionStructNew(const Json* data);
    void showNotice(std::string title, std::string text) override;

    ObjectHandle ItemDescriptionWindow, itemDescriptionStructNormal, ItemDescriptionTitle,
        ItemDescriptionDescription, itemDescriptionStructWide, itemDescriptionStructWideTitle,
        itemDescriptionStructWideAbout, dopItemDetailsPanel, dopItemDetailsTitle,
        dopItemDetailsText, reviewButtonObj, ItemDescriptionOkButton, ItemDescriptionCloseButton;

  private:
    // The steps both handlers end with: the review button, the details, the window and its guard.
    void finish(const Json& d);
};

using game::withLineBreaks;

}  // namespace rot::items
