/*
 * Builds, opens, draws and closes one shop panel per instance, with the differences between shops
 * read from a constant spec held by reference. buildViews makes the hidden panel and stores the
 * handles that the later steps share, bindEvents routes the spec's event into draw, and run wires
 * the clicks at the Bindings hook, so the views have to exist by then. The opening button just
 * calls the spec's task; the panel appears when the event reaches draw, which refreshes balances
 * and countdown and then makes the offer rows anew from a template. Row parts are found by child
 * position, so registerRow and OfferRow::of must keep the same order.
 */
#include "items/event_shop.h"

#include <string>

#include "game/characters/char_table.h"
#include "game/components/button_with_id.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "items/item_record.h"
#include "items/item_slot_widget.h"
#include "items/shop_kit.h"
#include "items/window_kit.h"
#include "platform/core/engine.h"

namespace rot::items {

namespace {

using game::byLanguage;
using game::show;
using kit::h;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

// Five rows fit the 1520 wide list: 5 * 280 plus four gaps of 14 is 1456. A sixth would need 1750,
// which is why the specs split their offers over two lists.
constexpr Vec2 kRowSize{280, 310};
// The frame of a character no table row names.
const Color kUnknownFrame = Color::rgba8(159, 159, 159, 60);

// The first field repeats the object name used when the label is built, so a rename has to be made
// in both places.
constexpr game::Caption kMileageCaptions[] = {
    {"mileageShopTitle", "Mileage Shop", "Распродажа"},
    {"mileageShopOpenTitle", "Mileage Shop", "Распродажа"},
    {"mileageShopAbout", "By opening contracts, you earn golden coins",
     "Открывайте контракты, чтобы заработать"},
};
constexpr game::Caption kPumpkinCaptions[] = {
    {"pumpkinEventShopTitle", "Pumpkin Shop", "Тыквенный Магазин"},
    {"pumpkinEventShopOpenTitle", "Pumpkin Shop", "Тыквенный Магазин"},
};
// The arena panel has no title text, so the opening button's caption is its single entry.
constexpr game::Caption kArenaCaptions[] = {
    {"openArenaShopTitle", "Arena Shop", "Магазин"},
};
// The panel's own title, pumpShopText, is absent here because draw writes it in the current
// language.
constexpr game::Caption kLabCaptions[] = {
    {"pumpShopOpenTitle", "Store", "Магазин"},
};

// Registers the row template once per name; a second call with the same name keeps the first. The
// callback owns copies of the name and icon because it runs later, at each instantiate. The order
// in which children are added is a contract with OfferRow::of: inserting a part in the middle
// shifts the parts after it.
void registerRow(Engine& engine, const EventShopSpec& spec) {
    if (engine.hasTemplate(spec.rowTemplate)) return;
    const std::string name = spec.rowTemplate;
    const std::string icon = spec.priceIcon;
    engine.registerTemplate(name, [name, icon](Engine& e) -> GameObject& {
        GameObject& row = e.create(name);
        ui::place(row, at(Anchor::TopLeft, {0, 0}, kRowSize));
        row.add<ui::Image>().color = kit::kArea;
        // The list lays its rows out horizontally, so the row states its preferred size here as
        // well as in its rect.
        auto& le = row.add<ui::LayoutElement>();
        le.preferredWidth = kRowSize.x;
        le.preferredHeight = kRowSize.y;
        GameObject& content = ui::panel(row, "content", ui::fill());
        ui::label(content, "title", "", 24, ui::Align::Center, at(Anchor::Top, {0, -6}, {266, 60}));
        GameObject& item = ui::panel(content, "itemHolder", at(Anchor::Top, {0, -66}, {130, 130}));
        // Without the item slot template the holder stays empty, and the lookup of its child 0 in
        // drawReward gives an empty handle.
        if (e.hasTemplate(game::kItemSlotTemplate))
            game::makeItemSlot(item, "itemSlot",
                               at(Anchor::Center, {0, 0}, {kCellSize, kCellSize}));
        // Occupies the same square as itemHolder and starts hidden; drawReward swaps the two for a
        // character reward.
        GameObject& chars =
            kit::hidden(ui::panel(content, "charHolder", at(Anchor::Top, {0, -66}, {130, 130})));
        GameObject& card = ui::panel(chars, "charCard", ui::fill());
        ui::panel(card, "charFrame", ui::fill(), kUnknownFrame);
        // The caption is the button's child 0 and the coin image added below becomes child 1;
        // OfferRow::of reads price and coin by these positions.
        GameObject& buy = kit::captionButton(content, "buyButton", "price", "",
                                             at(Anchor::Bottom, {0, 48}, {240, 60}), 30);
        buy.add<game::buttonWithID>();
        // Moves the price to the right to leave room for the coin: in the 240 wide button the coin
        // covers 16 to 64 and the price 78 to 228.
        if (GameObject* price = buy.child(0))
            ui::place(*price, at(Anchor::Right, {-12, 0}, {150, 56}));
        ui::image(buy, "coin", icon, at(Anchor::Left, {16, 0}, {48, 48}));
        // Added after both holders and over the same square, so once shown it covers whichever
        // reward is visible.
        GameObject& marker = kit::hidden(
            ui::panel(content, "unavailable", at(Anchor::Top, {0, -66}, {130, 130}), kit::kDark));
        kit::centred(marker, "unavailableMark", "✕", 80).color = Color::rgba8(200, 60, 50);
        // Belongs to the row, not to content, which makes it child 1 of the row.
        ui::label(row, "remaining", "", 22, ui::Align::Center,
                  at(Anchor::Bottom, {0, 6}, {266, 40}));
        return row;
    });
}

// The holder of one list: offers side by side.
GameObject& offerList(GameObject& parent, const char* name, float y) {
    GameObject& list = ui::panel(parent, name, at(Anchor::Top, {0, y}, {1520, kRowSize.y}));
    auto& row = list.add<ui::HorizontalLayoutGroup>();
    row.spacing = 14;
    row.childAlignment = ui::Align::Center;
    return list;
}

// A missing parent or child gives an empty handle, so the chained lookups in OfferRow::of can pass
// through a gap without dereferencing null.
ObjectHandle child(GameObject* o, long long k) {
    GameObject* c = o ? o->child(k) : nullptr;
    return c ? c->handle() : ObjectHandle();
}

}  // namespace

// One balance is named, and the rest of each array is nullptr, which ends the balance loops. With
// a split of 4, offers 0 to 3 go to the first list and offer 4 starts the second.
const EventShopSpec kMileageShop{.name = "mileage shop",
                                 .panel = "mileageShopPanel",
                                 .title = "mileageShopTitle",
                                 .list1 = "mileageShopList1",
                                 .list2 = "mileageShopList2",
                                 .rowTemplate = "mileageShopElemPrefab",
                                 .balances = {"mileageShopBalance"},
                                 .balanceKeys = {"m"},
                                 .balanceIcons = {"coin3"},
                                 .timer = "mileageShopTimer",
                                 .openButton = "mileageShopOpen",
                                 .closeButtons = {"mileageShopClose"},
                                 .openTask = "mileage",
                                 .event = "mileage",
                                 .buyType = "mileageBuy",
                                 .split = 4,
                                 .drawF = true,
                                 .coinPerOffer = false,
                                 .labStore = false,
                                 .priceIcon = "coin3",
                                 .openCaption = "mileageShopOpenTitle",
                                 .openIcon = "coin3",
                                 .captionTable = kMileageCaptions,
                                 .menuRow = game::views::MenuRow::MileageShop};
// The one spec with two close buttons. As drawF is false, drawReward sets the item's f to 0 before
// drawing it.
const EventShopSpec kPumpkinShop{
    .name = "pumpkin shop",
    .panel = "pumpkinEventShopPanel",
    .title = "pumpkinEventShopTitle",
    .list1 = "pumpkinEventShopList1",
    .list2 = "pumpkinEventShopList2",
    .rowTemplate = "pumpkinEventShopElemPrefab",
    .balances = {"pumpkinEventShopBalance"},
    .balanceKeys = {"m"},
    .balanceIcons = {"pumpkinKioskOpen"},
    .timer = "pumpkinEventShopTimer",
    .openButton = "pumpkinEventShopOpen",
    .closeButtons = {"pumpkinEventShopClose1", "pumpkinEventShopClose2"},
    .openTask = "pumpkinShop",
    .event = "pES",
    .buyType = "pumpkinShopBuy",
    .split = 4,
    .drawF = false,
    .coinPerOffer = false,
    .labStore = false,
    .priceIcon = "pumpkinKioskOpen",
    .openCaption = "pumpkinEventShopOpenTitle",
    .openIcon = "pumpkinKioskOpen",
    .captionTable = kPumpkinCaptions,
    .menuRow = game::views::MenuRow::PumpkinShop};
// Rows start with the first coin icon from the template, and coinPerOffer lets an offer's "c"
// replace it.
const EventShopSpec kArenaShop{
    .name = "arena shop",
    .panel = "arenaShopPanel",
    .title = nullptr,
    .list1 = "arenaShopList1",
    .list2 = "arenaShopList2",
    .rowTemplate = "arenaShopElemPrefab",
    .balances = {"arenaShopT1", "arenaShopT2", "arenaShopT3"},
    .balanceKeys = {"c1", "c2", "c3"},
    .balanceIcons = {arenaShopCurrency[0], arenaShopCurrency[1], arenaShopCurrency[2]},
    .timer = "arenaShopTimer",
    .openButton = "openArenaShop",
    .closeButtons = {"arenaShopClose"},
    .openTask = "arenaShop",
    .event = "arenaShop",
    .buyType = "arenaShopBuy",
    .split = 5,
    .drawF = true,
    .coinPerOffer = true,
    .labStore = false,
    .priceIcon = arenaShopCurrency[0],
    .openCaption = "openArenaShopTitle",
    .openIcon = arenaShopCurrency[2],
    .captionTable = kArenaCaptions,
    .menuRow = game::views::MenuRow::ArenaShop};
// With list2 null every offer lands in the first list, whatever the split. The null timer leaves
// out both the label and its clock, and the empty balance arrays make the balance loops end at
// once.
const EventShopSpec kLabStore{.name = "laboratory store",
                              .panel = "pumpShopObj",
                              .title = "pumpShopText",
                              .list1 = "pumpShopList",
                              .list2 = nullptr,
                              .rowTemplate = "pumpShopElemPrefab",
                              .balances = {},
                              .balanceKeys = {},
                              .balanceIcons = {},
                              .timer = nullptr,
                              .openButton = "pumpShopOpen",
                              .closeButtons = {"pumpShopClose"},
                              .openTask = "pumpShop",
                              .event = "pumpShop",
                              .buyType = "pumpShopBuy",
                              .split = INT_MAX,
                              .drawF = false,
                              .coinPerOffer = false,
                              .labStore = true,
                              .priceIcon = "coin",
                              .openCaption = "pumpShopOpenTitle",
                              .openIcon = "coin",
                              .captionTable = kLabCaptions,
                              .menuRow = std::nullopt};

// Collects handles by position and changes nothing. A row that lacks a part yields an empty handle
// for it, so users of the result test each handle before dereferencing it.
OfferRow OfferRow::of(GameObject& row) {
    OfferRow r;
    r.row = row.handle();
    GameObject* content = row.child(0);
    r.title = child(content, 0);
    r.itemHolder = child(content, 1);
    r.charHolder = child(content, 2);
    r.charFrame = child(child(r.charHolder.get(), 0).get(), 0);
    r.buy = child(content, 3);
    r.price = child(r.buy.get(), 0);
    r.coin = child(r.buy.get(), 1);
    r.unavailable = child(content, 4);
    r.remaining = child(&row, 1);
    return r;
}

// The spec is kept by reference and told apart by address, here and in buildViews. Pass one of the
// constants themselves: a copy with equal fields would lose the arena registration or the mileage
// text, and a temporary would dangle.
EventShop::EventShop(game::TestSocketIO& controller, const EventShopSpec& spec)
    : GameModule(controller), spec_(spec) {
    // The arena lobby closes its shop with it.
    if (&spec == &kArenaShop) controller.provide<game::ArenaShop>(*this);
}

// Registers the row template first, since draw instantiates it by name, then builds the panel
// hidden. For the laboratory store openButton is still empty on return; placeInLaboratory fills it
// later.
void EventShop::buildViews(GameObject& panels) {
    game::TestSocketIO& c = controller();
    registerRow(c.engine(), spec_);
    GameObject& holder = kit::hidden(ui::panel(panels, spec_.panel, ui::fill()));
    panel = h(holder);
    // The pumpkin shop's second close button is the dim screen around its panel.
    if (spec_.closeButtons[1]) {
        closeButtons[1] =
            h(ui::imageButton(holder, spec_.closeButtons[1], "", ui::fill(), palette::kDim));
    } else {
        ui::panel(holder, std::string(spec_.panel) + "Dim", ui::fill(), palette::kDim);
    }
    // Created after the dim screen so that it lies above it; with the pumpkin shop, clicks on the
    // box area should meet the box and not the closing button behind.
    GameObject& box = ui::panel(holder, std::string(spec_.panel) + "Box",
                                at(Anchor::Center, {0, 40}, {1600, 800}), palette::kWindow);
    if (spec_.title)
        title = h(ui::label(box, spec_.title, "", 40, ui::Align::Left,
                            at(Anchor::TopLeft, {40, -20}, {700, 60})));
    if (&spec_ == &kMileageShop)
        ui::label(box, "mileageShopAbout", "", 24, ui::Align::Left,
                  at(Anchor::TopLeft, {40, -80}, {900, 40}));
    // Stops at the first null name, so the names in a spec must be filled from the front without
    // gaps.
    for (size_t k = 0; k < balances.size() && spec_.balances[k]; ++k) {
        // Three balances stand 220 apart, at -500, -280 and -60 for k 0, 1 and 2; a lone balance
        // goes to -160 instead. The index k is at most 2, so the unsigned 2 - k cannot wrap.
        const float x = -60.0f - 220.0f * static_cast<float>(2 - k);
        const float right = spec_.balances[1] ? x : -160.0f;
        ui::image(box, std::string(spec_.balances[k]) + "Icon", spec_.balanceIcons[k],
                  at(Anchor::TopRight, {right - 150, -30}, {50, 50}));
        balances[k] = h(ui::label(box, spec_.balances[k], "", 32, ui::Align::Left,
                                  at(Anchor::TopRight, {right, -30}, {140, 50})));
    }
    // The countdown's label sits in the panel; its clock does not (see TimerClock below).
    if (spec_.timer)
        timer = h(ui::label(box, spec_.timer, "", 30, ui::Align::Right,
                            at(Anchor::TopRight, {-150, -95}, {400, 44})));
    // The second list starts at -140 - 310 - 16 = -466 and ends at -776, just inside the 800 high
    // box. A taller row would overrun it.
    list1 = h(offerList(box, spec_.list1, -140));
    if (spec_.list2) list2 = h(offerList(box, spec_.list2, -140 - kRowSize.y - 16));
    closeButtons[0] = closeButton(box, spec_.closeButtons[0], 80);
    if (spec_.timer) {
        // The countdown keeps running while the panel is hidden: its clock stands outside it.
        GameObject& clock = ui::panel(panels, std::string(spec_.timer) + "Clock",
                                      at(Anchor::TopLeft, {0, 0}, {0, 0}));
        // Needs the label made above, because the clock is handed its pointer; both blocks depend
        // on the same spec_.timer test.
        auto& countdown = clock.add<game::timeToText>();
        countdown.text = timer.get()->get<ui::Label>();
        countdown_ = &countdown;
    }

    // The opening button, moved into the main menu once that is built; the laboratory store's
    // is the laboratory window's own.
    if (spec_.labStore || !spec_.menuRow) return;
    // Stays hidden until run has moved it into the menu; if run finds no menu panel, it is not
    // shown.
    GameObject& opener = kit::hidden(ui::panel(panels, std::string(spec_.openButton) + "Holder",
                                               game::views::menuRow(*spec_.menuRow)));
    opener_ = h(opener);
    GameObject& open = kit::captionButton(opener, spec_.openButton, spec_.openCaption, "",
                                          at(Anchor::Left, {0, 0}, {440, 100}), 30);
    // Makes room for the icon: in the 440 wide button the icon covers 14 to 86 and the caption 130
    // to 430.
    if (GameObject* caption = open.child(0))
        ui::place(*caption, at(Anchor::Right, {-10, 0}, {300, 90}));
    ui::image(open, std::string(spec_.openButton) + "Icon", spec_.openIcon,
              at(Anchor::Left, {14, 0}, {72, 72}));
    openButton = h(open);
}

std::span<const game::Caption> EventShop::captions() const {
    return spec_.captionTable;
}

// The handler captures this, so the module has to outlive the binding.
void EventShop::bindEvents(game::EventBinder& b) {
    b.bind(spec_.event, [this](const Json* d) { draw(d); });
}

// Acts on the Bindings hook and ignores the others, so the handlers are not attached again on
// later hooks.
void EventShop::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // Over the main menu, which is built after the modules' panels and may stay open.
    if (GameObject* p = panel.get()) p->setAsLastSibling();
    // Must come before the onClick calls, as it sets openButton and pumpInfo for the laboratory
    // store. In the timed shops pumpInfo is still an empty handle at that point.
    if (spec_.labStore) placeInLaboratory();
    if (GameObject* holder = opener_.get())
        if (GameObject* menu = c.dialogs().objects().menuPanel.get()) {
            holder->setParent(menu, false);
            holder->setActive(true);
        }
    game::onClick(openButton, c.withClickSound([this] { controller().callTask(spec_.openTask); }));
    game::onClick(pumpInfo, c.withClickSound([this] { controller().callTask("pumpInfo"); }));
    for (const ObjectHandle& button : closeButtons)
        game::onClick(button, c.withClickSound([this] { close(); }));
}

// Finds the store button by name anywhere under the canvas. If it or its parent is missing,
// openButton and pumpInfo both stay empty and the shop has no opening button.
void EventShop::placeInLaboratory() {
    GameObject* canvas = controller().objects().canvas.get();
    GameObject* store = canvas ? canvas->findDeep(spec_.openButton) : nullptr;
    if (!store || !store->parent()) return;
    openButton = h(*store);
    // The info button stands beside it.
    pumpInfo = h(kit::captionButton(*store->parent(), "pumpInfo", "pumpInfoText", "?",
                                    at(Anchor::TopRight, {-330, -104}, {64, 64}), 40));
}

// The laboratory store keeps its rows while hidden; the next draw replaces them. The timed shops
// drop theirs now and show offers again when their next event is drawn.
void EventShop::close() {
    if (!spec_.labStore) {
        destroyRows(list1);
        destroyRows(list2);
    }
    show(panel, false);
}

// An empty list2 handle is skipped, so shops with one list need no special case. Children already
// marked destroyed are left out, so rows just dropped by close or draw are not reported while they
// still hang in the list.
std::vector<OfferRow> EventShop::rows() const {
    std::vector<OfferRow> out;
    for (const ObjectHandle* list : {&list1, &list2})
        if (GameObject* l = list->get())
            for (size_t k = 0; k < l->childCount(); ++k)
                if (GameObject* r = l->child(static_cast<long long>(k)); r && !r->isDestroyed())
                    out.push_back(OfferRow::of(*r));
    return out;
}

// Null data is ignored silently and a non-object is logged, in both cases before the panel is
// shown. After that a bad field costs just its own part: the panel opens and the remaining fields
// are still drawn.
void EventShop::draw(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    if (!d.is_object()) return logSkipped(spec_.event, "not an object", d);
    // 1.
    show(panel, true);
    // 2.
    for (size_t k = 0; k < balances.size() && spec_.balances[k]; ++k) {
        // A missing or non-numeric balance leaves the label's previous text standing.
        if (const std::optional<int> v = getInt(d, spec_.balanceKeys[k]))
            game::setText(balances[k], std::to_string(*v));
        else
            logSkipped(spec_.event, std::string("\"") + spec_.balanceKeys[k] + "\" is no number",
                       d);
    }
    if (spec_.timer) {
        if (const std::optional<int> t = getInt(d, "t")) {
            if (game::timeToText* countdown = countdown_.get())
                countdown->setSecondsLeft(*t, false, true, true, "");
        } else {
            logSkipped(spec_.event, "\"t\" is no number, the countdown stays", d);
        }
    }
    if (spec_.labStore)
        game::setText(title, byLanguage(controller().currentLanguage(), "Store", "Магазин"));
    // 3.
    destroyRows(list1);
    destroyRows(list2);
    // 4.
    const Json* offers = getArray(d, "l");
    if (!offers) return logSkipped(spec_.event, "\"l\" is not a list, no offers drawn", d);
    // The index counts array positions, not rows made. With a split of 4 and offer 2 malformed,
    // the first list holds offers 0, 1 and 3, and offer 4 still starts the second.
    for (size_t k = 0; k < offers->size(); ++k) drawOffer((*offers)[k], k);
}

// Checks id and reward before instantiating, so a malformed offer is logged and leaves no
// half-filled row. The where text names the event and the position in log lines.
void EventShop::drawOffer(const Json& offer, size_t index) {
    const std::string where = std::string(spec_.event) + " offer " + std::to_string(index);
    const std::optional<int64_t> id = offer.is_object() ? getId(offer, "id") : std::nullopt;
    const Json* reward = offer.is_object() ? getObject(offer, "reward") : nullptr;
    if (!id || !reward) return logSkipped(where, "no \"id\" or \"reward\", skipped", offer);
    // The second list is used if it exists and the index has reached the split: in the arena shop
    // offer 4 is the last of the first list and offer 5 opens the second.
    const bool second = list2 && index >= static_cast<size_t>(spec_.split);
    GameObject* list = (second ? list2 : list1).get();
    game::TestSocketIO& c = controller();
    GameObject* made = list ? c.engine().instantiate(spec_.rowTemplate, list) : nullptr;
    if (!made) return;
    const OfferRow row = OfferRow::of(*made);
    // a, b.
    drawReward(row, *reward, where);
    // c.
    if (std::optional<std::string> t = getString(offer, "t")) game::setText(row.title, *t);
    game::setText(row.price, kit::wholeNumber(offer, "p"));
    // d.
    if (spec_.coinPerOffer) {
        // For example "coin2" matches at k = 1 and picks arenaShopCurrency[1]. An absent or
        // unknown name matches nothing, and the template's icon stays.
        const std::optional<std::string> coin = getString(offer, "c");
        for (size_t k = 0; coin && k < arenaShopCurrency.size(); ++k)
            if (*coin == "coin" + std::to_string(k + 1))
                if (GameObject* icon = row.coin.get())
                    if (auto* image = icon->get<ui::Image>()) image->sprite = arenaShopCurrency[k];
    }
    // e.
    drawRemaining(row, offer, where);
    // f.
    if (GameObject* buy = row.buy.get())
        if (auto* button = buy->get<game::buttonWithID>())
            button->setID(c, *id, spec_.buyType, "", "", "");
}

// The presence of "t" alone decides the kind of reward: with it the reward is decoded as an item,
// without it "id" names a character.
void EventShop::drawReward(const OfferRow& row, const Json& reward, const std::string& where) {
    game::TestSocketIO& c = controller();
    if (has(reward, "t")) {
        ItemSlotWidget* cell = slotWidgetOf(child(row.itemHolder.get(), 0));
        // Drawn empty first, so a reward that fails to decode leaves a blank cell. The slot number
        // -1 is used because a reward has no inventory slot.
        drawDisplayItem(c, cell, game::ItemRecord::only("empty", -1));
        std::optional<DecodedItem> item = decodeItem(reward, -1, where + " reward");
        if (!item) return;
        // Changes the decoded copy; the event's data stays as it came.
        if (!spec_.drawF) item->record.f = 0;
        drawDisplayItem(c, cell, item->record, item->ups);
        return;
    }
    show(row.itemHolder, false);
    show(row.charHolder, true);
    const std::optional<int64_t> id = getId(reward, "id");
    const std::optional<game::Rgba8> card = id ? game::cardColour(*id) : std::nullopt;
    // An unknown or missing id falls back to the neutral frame colour, so the card is still
    // visible even when no character is placed in it.
    game::setColor(row.charFrame, card ? card->color() : kUnknownFrame);
    const std::optional<std::string_view> prefab = id ? game::charPrefab(*id) : std::nullopt;
    if (prefab && row.charFrame.get()) c.engine().instantiate(*prefab, row.charFrame.get());
}

// The same keys mean different things by shop. In the laboratory "r" is ready text and "r2" a
// number, where 0 marks the offer unavailable and 3 does not. In the timed shops "r" is the
// number, and the mere presence of "r2", even as 0, means the maximum level.
void EventShop::drawRemaining(const OfferRow& row, const Json& offer, const std::string& where) {
    const game::Language l = controller().currentLanguage();
    const std::string remaining = byLanguage(l, "Remaining: ", "Осталось: ");
    if (spec_.labStore) {
        // The text and the marker are handled separately: an absent "r" is accepted without a log
        // line, and "r2" is still read afterwards.
        if (const std::optional<std::string> r = getString(offer, "r"))
            game::setText(row.remaining, remaining + *r);
        else if (has(offer, "r"))
            logSkipped(where, "\"r\" is no text", offer);
        const std::optional<float> r2 = getFloat(offer, "r2");
        if (!r2) return logSkipped(where, "\"r2\" is no number", offer);
        show(row.unavailable, *r2 == 0);
        return;
    }
    if (has(offer, "r2")) {
        show(row.unavailable, true);
        game::setText(row.remaining, byLanguage(l, "(max.level)", "(макс.уровень)"));
        return;
    }
    const std::optional<float> r = getFloat(offer, "r");
    // Without a number the row keeps its template state: the marker hidden and the remaining text
    // empty.
    if (!r) return logSkipped(where, "\"r\" is no number", offer);
    // Compared with exactly 0, so a fractional rest such as 0.5 still counts as available.
    show(row.unavailable, *r == 0);
    game::setText(row.remaining, remaining + priceText(*r));
}

}  // namespace rot::items
