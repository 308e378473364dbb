// The timed event shops (mileage, pumpkin, arena) and the laboratory store: one panel each, drawn
// whole from its server event. Each offer shows a reward (an item, or a character on its card's
// colour), a title, a price and what is left, and its buy button is a list row armed with the
// offer's id and the shop's buy type. Balances, prices, stock and timing are the server's.
//
// One class, four modules: the shops differ only in the points of EventShopSpec.
#pragma once

#include <array>
#include <climits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/arena_shop.h"
#include "game/components/time_to_text.h"
#include "game/game_module.h"
#include "game/views/menu_rows.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::items {

struct EventShopSpec {
    const char* name;   // the module's name
    const char* panel;  // the panel (a full-screen holder)
    const char* title;  // the panel's title text; nullptr: none
    const char* list1;
    const char* list2;                       // nullptr: one list
    const char* rowTemplate;                 // the offer row's template
    std::array<const char*, 3> balances;     // the balance texts; nullptr: fewer
    std::array<const char*, 3> balanceKeys;  // their keys
    std::array<const char*, 3> balanceIcons;
    const char* timer;  // nullptr: no countdown
    const char* openButton;
    std::array<const char*, 2> closeButtons;  // nullptr: one
    const char* openTask;
    const char* event;
    const char* buyType;
    int split;          // offers from this index on go to the second list
    bool drawF;         // the item reward's "f" is drawn (else 0)
    bool coinPerOffer;  // "c" picks the buy button's coin icon
    bool labStore;      // the laboratory's rules: "r" as text, "r2" 0 unavailable, a title by
                        // the event, a close that keeps the rows
    const char* priceIcon;
    const char* openCaption;  // the opening button's caption
    const char* openIcon;
    std::span<const game::Caption> captionTable;
    // Where its opening button stands in the main menu; none for the laboratory store.
    std::optional<game::views::MenuRow> menuRow;
};

extern const EventShopSpec kMileageShop, kPumpkinShop, kArenaShop, kLabStore;

// The coin icons of the arena shop, coin1..coin3 in order.
inline constexpr std::array<const char*, 3> arenaShopCurrency = {"coin1", "coin2", "coin3"};

// A row's parts, by the template's order: under child 0 the title, the item holder, the
// character holder, the buy button (child 0 its price, child 1 its coin), the unavailable marker;
// child 1 the remaining text.
struct OfferRow {
    ObjectHandle row, title, itemHolder, charHolder, charFrame, buy, price, coin, unavailable,
        remaining;
    static OfferRow of(GameObject& row);
};

class EventShop final : public game::GameModule, public game::ArenaShop {
  public:
    EventShop(game::TestSocketIO& controller, const EventShopSpec& spec);
    std::string_view name() const override { return spec_.name; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The shop's event: shows the panel and draws it whole. Without data nothing happens.
    void draw(const Json* data);
    // The close buttons: the timed shops' also empty both lists.
    void close();
    void closeArenaShop() override { close(); }
    // The offer rows, first list then second, in order.
    std::vector<OfferRow> rows() const;
    const EventShopSpec& spec() const { return spec_; }

    ObjectHandle panel, title, list1, list2, timer, openButton;
    std::array<ObjectHandle, 3> balances;
    std::array<ObjectHandle, 2> closeButtons;
    // The laboratory's info button (laboratory store only), beside the laboratory's store button.
    ObjectHandle pumpInfo;

  private:
    Handle<game::timeToText> countdown_;
    ObjectHandle opener_;  // the opening button's holder, moved into the main menu
    // The laboratory store opens from the laboratory window's button; its info button goes there.
    void placeInLaboratory();
    void drawOffer(const Json& offer, size_t index);
    void drawReward(const OfferRow& row, const Json& reward, const std::string& where);
    void drawRemaining(const OfferRow& row, const Json& offer, const std::string& where);

    const EventShopSpec& spec_;
};

}  // namespace rot::items
