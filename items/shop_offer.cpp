/*
 * Shows a bundle of items and its price in a panel taken from the controller. Either opening
 * button only sends a task; the panel appears when the event "offerV" arrives and its handler
 * fills the cells and texts. Buying sends another task and hides the panel without waiting for an
 * answer. The views have to exist before the Bindings hook, which finds the opening buttons by
 * name and joins the taps to their actions.
 */
#include "items/shop_offer.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "items/item_record.h"
#include "items/shop_kit.h"
#include "items/window_kit.h"

namespace rot::items {

namespace {

using game::show;
using kit::h;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

// A tap area over an object the HUD or the pocket built; empty when that object is missing.
ObjectHandle tapAreaOver(GameObject* target, const char* name) {
    if (!target) return {};
    return h(ui::imageButton(*target, name, "", ui::fill(), palette::kClear));
}

}  // namespace

// The argument goes unused because the panel is the controller's. Without that panel the handles
// stay empty, and drawDisplayItem passes over the empty cells.
void OfferWindow::buildViews(GameObject&) {
    GameObject* panel = controller().panels.OfferDealPanel.get();
    if (!panel) return;
    // The dim screen behind the panel closes it; it stands first, under the panel's parts.
    GameObject& back = ui::imageButton(*panel, "OfferDealPanelCloseBackground", "",
                                       at(Anchor::Center, {0, 0}, {4000, 3000}), palette::kDim)
                           .gameObject();
    back.setAsFirstSibling();
    OfferDealPanelCloseBackground = h(back);
    GameObject& box = ui::panel(*panel, "OfferDealBox", ui::fill(), palette::kWindow);
    // Index 1 puts the box over the dim screen at index 0 but under the parts the panel already
    // holds; added last, it would cover them.
    box.setSiblingIndex(1);
    OfferDealTitle = h(ui::label(*panel, "OfferDealTitle", "", 40, ui::Align::Center,
                                 at(Anchor::Top, {0, -20}, {700, 60})));
    GameObject& cells = kit::cellHolder(*panel, "OfferDealItems",
                                        at(Anchor::Top, {0, -110}, {3 * kCellSize + 80, 140}), 3);
    // Cell k shows item k of the offer. The array's size, this count and the holder's three
    // columns have to change together.
    for (int k = 0; k < 3; ++k)
        OfferDealItems[k] = kit::newCell(cells, "OfferDealItem" + std::to_string(k), -1);
    OfferDealPrice = h(ui::label(*panel, "OfferDealPrice", "", 38, ui::Align::Center,
                                 at(Anchor::Bottom, {40, 200}, {300, 60})));
    ui::image(*panel, "OfferDealPriceIcon", "gems", at(Anchor::Bottom, {-110, 200}, {56, 56}));
    OfferDealPanelClose = closeButton(*panel, "OfferDealPanelClose", 70);
}

void OfferWindow::bindEvents(game::EventBinder& b) {
    b.bind("offerV", [this](const Json* d) { offerV(d); });
}

void OfferWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    GameObject* canvas = c.objects().canvas.get();
    if (GameObject* button = canvas ? canvas->findDeep("OfferDealButtonObj") : nullptr)
        OfferDeal = h(*button);
    if (GameObject* sale = canvas ? canvas->findDeep("saleObj") : nullptr)
        saleButton = tapAreaOver(sale, "saleButton");
    // The click actions take a copy of this handle, since the local is gone by the time a tap
    // comes.
    const ObjectHandle panel = c.panels.OfferDealPanel;
    for (const ObjectHandle* open : {&OfferDeal, &saleButton})
        game::onClick(*open, c.withClickSound([this] { offerView(); }));
    for (const ObjectHandle* close : {&OfferDealPanelClose, &OfferDealPanelCloseBackground})
        game::onClick(*close, c.withClickSound([panel] { show(panel, false); }));
    game::onClick(c.panels.OfferDealBuy, c.withClickSound([this, panel] {
        offerBuy();
        show(panel, false);
    }));
}

void OfferWindow::offerView() {
    controller().callTask("offerView");
}

void OfferWindow::offerBuy() {
    controller().callTask("offerBuy");
}

void OfferWindow::offerV(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    if (!d.is_object()) return logSkipped("offerV", "not an object", d);
    game::TestSocketIO& c = controller();
    show(c.panels.OfferDealPanel, true);
    c.dialogs().closeMenu();
    // The cells are emptied first: when an offer of two follows an offer of three, the last cell
    // is left empty instead of keeping the old item.
    for (const Handle<ItemSlotWidget>& cell : OfferDealItems)
        drawDisplayItem(c, cell.get(), game::ItemRecord::only("empty", -1));
    if (const Json* items = getArray(d, "items")) {
        for (size_t k = 0; k < items->size() && k < OfferDealItems.size(); ++k) {
            // An item that can't be decoded leaves its own cell empty and doesn't move the others:
            // with item 1 broken, items 0 and 2 still go to cells 0 and 2.
            std::optional<DecodedItem> item =
                decodeItem((*items)[k], -1, "offer item " + std::to_string(k));
            if (!item) continue;
            // The bundle's cells draw no "f" and no untradable mark.
            item->record.f = item->record.b = 0;
            drawDisplayItem(c, OfferDealItems[k].get(), item->record, item->ups);
        }
        if (items->size() > OfferDealItems.size())
            logSkipped("offerV", "more than three items, the rest not drawn", d["items"]);
    } else if (has(d, "items")) {
        logSkipped("offerV", "\"items\" is not a list", d["items"]);
    }
    const game::Language l = c.currentLanguage();
    game::setText(OfferDealTitle, game::byLanguage(l, "Limited offer!", "Ограниченная акция!"));
    game::setText(OfferDealPrice, kit::wholeNumber(d, "price"));
}

}  // namespace rot::items
