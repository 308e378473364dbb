/*
 * Draws the trader's page and the sell block, and turns taps into requests. buildViews makes the
 * page hidden, and the Bindings hook later moves it into the tabbed panel and connects the
 * buttons. A tap on the shop button only sends a task; the event "shop" then opens the page and
 * makes the rows, while "gcp" shows or hides the sell block. Both the block and the slot to sell
 * are read from the inventory module, so selling depends on that module being there. Nothing here
 * changes a balance: credits change only when a message brings them.
 */
#include "items/shop_window.h"

#include <string>

#include "game/components/button_with_id.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "items/inventory_window.h"
#include "items/item_slot_widget.h"
#include "items/shop_kit.h"
#include "items/window_kit.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot::items {

namespace {

using game::byLanguage;
using game::show;
using kit::h;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

// Used for both the row's rectangle and its preferred height, so the two stay equal. The 96 high
// buy button has to fit inside.
constexpr float kRowHeight = 130;

// The first text of each entry is the name of a label made in buildViews, so the two must be
// renamed together. "shopDetails" has no Russian text here because its label is built with it.
constexpr game::Caption kCaptions[] = {
    {"npcShopCreditTitle", "You have:", "У вас есть:"},
    {"shopDetails",
     "The Shopkeeper can buy some resources from you.\nOpen your backpack and select the resource "
     "to sell.",
     nullptr},
    {"ServicesTabElemTitle1", "Nickname reset", "Сбросить Никнейм"},
    {"ServicesTabElemDesc1",
     "Possibility to reset a character's current nickname in order to set another nickname. "
     "\n\nThe old nickname can only be set to the same character.",
     "Возможность сбросить текущий никнейм персонажа, чтобы установить другой никнейм. "
     "\n\nСтарый никнейм можно будет установить только этому же персонажу."},
    {"ServicesTabElemOr1", "or", "или"},
};

// The check at the top makes a second call harmless. The order in which children are added is a
// contract with drawRow, which finds them by index and not by name.
void registerShopRow(Engine& engine) {
    if (engine.hasTemplate(kShopRowTemplate)) return;
    engine.registerTemplate(std::string(kShopRowTemplate), [](Engine& e) -> GameObject& {
        GameObject& row = e.create(std::string(kShopRowTemplate));
        ui::place(row, at(Anchor::TopLeft, {0, 0}, {980, kRowHeight}));
        row.add<ui::Image>().color = kit::kArea;
        row.add<ui::LayoutElement>().preferredHeight = kRowHeight;
        if (e.hasTemplate(game::kItemSlotTemplate))
            game::makeItemSlot(row, "itemSlot", at(Anchor::Left, {70, 0}, {kCellSize, kCellSize}));
        else
            ui::panel(row, "itemSlot", at(Anchor::Left, {70, 0}, {kCellSize, kCellSize}));
        // captionButton has already put its caption at child 0, so the coin becomes child 1 and
        // the price child 2. Anything added between them would send drawRow's price to the wrong
        // object.
        GameObject& buy = kit::captionButton(row, "shopBuyButton", "shopBuyMark", "",
                                             at(Anchor::Right, {-20, 0}, {300, 96}), 30);
        buy.add<game::buttonWithID>();
        ui::image(buy, "shopBuyCoin", "coin", at(Anchor::Left, {14, 0}, {60, 60}));
        ui::label(buy, "shopBuyPrice", "", 34, ui::Align::Center,
                  at(Anchor::Right, {-10, 0}, {200, 80}));
        return row;
    });
}

}  // namespace

// Registers the row template before anything else, since drawRow can make no row without it. The
// sell block is filled only if the inventory has already built it.
void ShopWindow::buildViews(GameObject& panels) {
    game::TestSocketIO& c = controller();
    registerShopRow(c.engine());
    // The page, moved into the tabbed panel once that is built.
    GameObject& page = kit::hidden(ui::panel(panels, "shopPageContent", ui::fill()));
    shopPage = h(page);
    npcShopCreditTitle = h(ui::label(page, "npcShopCreditTitle", "", 34, ui::Align::Left,
                                     at(Anchor::TopLeft, {40, -30}, {260, 56})));
    npcShopCreditValue = h(ui::label(page, "npcShopCreditValue", "", 34, ui::Align::Left,
                                     at(Anchor::TopLeft, {300, -30}, {300, 56})));
    shopDetails = h(ui::label(page, "shopDetails",
                              "Торговец может купить у вас некоторые ресурсы.\nОткройте рюкзак и "
                              "выберите ресурс для продажи.",
                              24, ui::Align::TopLeft, at(Anchor::TopLeft, {40, -95}, {1000, 80})));
    ui::ScrollList list =
        ui::scrollList(page, "listOfShopItems", at(Anchor::TopLeft, {40, -185}, {1000, 690}), 8);
    listOfShopItemsContent = h(list.content);

    // The services offer: the nickname reset, for Grimcoin or for gems.
    GameObject& services = ui::panel(page, "ServicesTabElem1",
                                     at(Anchor::TopRight, {-40, -110}, {480, 640}), kit::kArea);
    ServicesTabElemTitle1 = h(ui::label(services, "ServicesTabElemTitle1", "", 32,
                                        ui::Align::Center, at(Anchor::Top, {0, -16}, {460, 50})));
    ServicesTabElemDesc1 = h(ui::label(services, "ServicesTabElemDesc1", "", 22, ui::Align::TopLeft,
                                       at(Anchor::Top, {0, -80}, {440, 300})));
    // The amounts 1000 and 100 on the two buttons are fixed texts; neither event handler of this
    // class rewrites them, and a tap sends no amount.
    GameObject& grim = kit::captionButton(services, "ServicesTabElemGrimcoinButton1",
                                          "ServicesTabElemGrimcoinPrice1", "1000",
                                          at(Anchor::Bottom, {0, 170}, {300, 80}), 30);
    ui::image(grim, "ServicesTabElemGrimcoinIcon1", "coin", at(Anchor::Left, {10, 0}, {56, 56}));
    ServicesTabElemGrimcoinButton1 = h(grim);
    ServicesTabElemOr1 = h(ui::label(services, "ServicesTabElemOr1", "", 26, ui::Align::Center,
                                     at(Anchor::Bottom, {0, 120}, {200, 44})));
    GameObject& gems =
        kit::captionButton(services, "ServicesTabElemGemsButton1", "ServicesTabElemGemsPrice1",
                           "100", at(Anchor::Bottom, {0, 30}, {300, 80}), 30);
    ui::image(gems, "ServicesTabElemGemsIcon1", "gems", at(Anchor::Left, {10, 0}, {56, 56}));
    ServicesTabElemGemsButton1 = h(gems);

    // The sell block's button and texts, in the inventory's block.
    if (InventoryWindow* inv = c.module<InventoryWindow>())
        if (GameObject* block = inv->sellToNpcObj.get()) {
            // Reached only when the inventory module and its block both exist; otherwise the three
            // sell handles stay empty. The clear button fills the whole block, so a tap on either
            // text counts as a tap on the button.
            block->add<ui::Image>().color = kit::kMark;
            GameObject& sell =
                *ui::imageButton(*block, "sellToNpc", "", ui::fill(), palette::kClear)
                     .gameObject()
                     .handle()
                     .get();
            sellToNpc = h(sell);
            sellToNpcText = h(ui::label(sell, "sellToNpcText", "", 24, ui::Align::Left,
                                        at(Anchor::Left, {10, 0}, {140, 44})));
            sellToNpcPriceText = h(ui::label(sell, "sellToNpcPriceText", "", 24, ui::Align::Right,
                                             at(Anchor::Right, {-10, 0}, {90, 44})));
        }
}

std::span<const game::Caption> ShopWindow::captions() const {
    return kCaptions;
}

void ShopWindow::bindEvents(game::EventBinder& b) {
    b.bind("shop", [this](const Json* d) { shop(d); });
    b.bind("gcp", [this](const Json* d) { gcp(d); });
}

// Acts on the Bindings hook alone, because the tabbed panel's holder and the HUD's trader block
// have to exist before the page is moved and the shop button is laid over the block.
void ShopWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    if (GameObject* page = shopPage.get())
        if (GameObject* holder = c.dialogs().objects().newInterfacePageShop.get()) {
            // The page was built hidden under another parent. From here it stays active in the
            // holder, and shop() brings it up by asking the dialogs for the page "shop".
            page->setParent(holder, false);
            page->setActive(true);
        }
    // The shop button fills the trader block of the HUD's interaction panel.
    if (GameObject* block = c.objects().canvas->findDeep("interactShopObj"))
        npcShop = h(ui::imageButton(*block, "npcShop", "", ui::fill(), palette::kClear));
    game::onClick(npcShop, c.withClickSound([this] { openShop(); }));
    game::onClick(sellToNpc, c.withClickSound([this] { sellToNpcTask(); }));
    game::onClick(ServicesTabElemGrimcoinButton1,
                  c.withClickSound([this] { askNicknameReset("resetNicknameZ"); }));
    game::onClick(ServicesTabElemGemsButton1,
                  c.withClickSound([this] { askNicknameReset("resetNicknameG"); }));
}

void ShopWindow::openShop() {
    controller().callTask("shop");
}

// Sends the slot and no price, so the amount shown by gcp is for display only. Slot 0 is a real
// choice and only -1 stops the call: with ItemToSell 12 the body is {"s": 12}.
void ShopWindow::sellToNpcTask() {
    InventoryWindow* inv = controller().module<InventoryWindow>();
    if (!inv || inv->ItemToSell == -1) return;
    Json body = Json::object();
    body["s"] = inv->ItemToSell;
    controller().emit("sell", body);
}

// Both currencies get the same title and question; the type alone tells them apart. Nothing is
// sent from here, the type is handed to the confirmation window.
void ShopWindow::askNicknameReset(const char* type) {
    const game::Language l = controller().currentLanguage();
    controller().dialogs().CreateConfirmWindow(
        byLanguage(l, "Reset nickname?", "Сбросить никнейм?"),
        byLanguage(l, "Do you want to reset your nickname?",
                   "Вы уверены, что хотите сбросить ваш никнейм?"),
        "", type);
}

// The page opens before the contents are checked, so a message with a bad part still shows it.
// Each part stands alone: a missing "cr" keeps the old credits and the rows are still read, and a
// message without "items" updates the credits only.
void ShopWindow::shop(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    if (!d.is_object()) return logSkipped("shop", "not an object", d);
    controller().dialogs().activateNewInterfacePage("shop");
    const std::optional<int> credits = getInt(d, "cr");
    if (credits) {
        game::setText(npcShopCreditValue, std::to_string(*credits));
    } else {
        logSkipped("shop", "\"cr\" is no number, the credits stay", d.contains("cr") ? d["cr"] : d);
    }
    if (!has(d, "items")) return;
    const Json* items = getArray(d, "items");
    if (!items) return logSkipped("shop", "\"items\" is not a list, the rows stay", d["items"]);
    // The old rows go only once the new list is known to be a list. An empty list therefore clears
    // the page, while a wrong type leaves it as it was.
    destroyRows(listOfShopItemsContent);
    int number = 0;
    for (const Json& entry : *items) {
        // A row's number is its place in the list, which is what the server counts.
        if (number == INT32_MAX) break;
        // The number grows before drawRow checks the entry, so a skipped entry still uses one up.
        // If the second of three is broken, the third keeps number 3 and its button still asks for
        // the right good. The check above stops the count before it could overflow.
        drawRow(entry, ++number);
    }
}

// An entry needs both an item type and a price to get a row, and this is settled before the
// template is instantiated, so a bad entry leaves no half-filled row behind.
void ShopWindow::drawRow(const Json& entry, int number) {
    const std::string where = "shop row " + std::to_string(number);
    const Json* item = entry.is_object() ? getObject(entry, "item") : nullptr;
    const std::optional<std::string> type = item ? getString(*item, "t") : std::nullopt;
    const std::optional<float> price = entry.is_object() ? getFloat(entry, "price") : std::nullopt;
    if (!type || !price) return logSkipped(where, "no item \"t\" or \"price\", skipped", entry);
    game::TestSocketIO& c = controller();
    GameObject* content = listOfShopItemsContent.get();
    GameObject* row = content ? c.engine().instantiate(kShopRowTemplate, content) : nullptr;
    if (!row) return;
    game::ItemRecord record;
    record.type = *type;
    // The tier is fixed at 1 and not read from the entry. A missing "a" counts as 0 and doesn't
    // cost the entry its row.
    record.tier = 1;
    record.a = getInt(*item, "a").value_or(0);
    drawDisplayItem(c, slotWidgetOf(row->child(0)->handle()), record);
    GameObject* buy = row->child(1);
    // The button carries the row's number and the action "shopBuy", not the item's type or price,
    // which is why the numbering has to match the list received.
    if (auto* button = buy ? buy->get<game::buttonWithID>() : nullptr)
        button->setID(c, number, "shopBuy", "", "", "");
    if (buy && buy->child(2)) game::setText(buy->child(2)->handle(), priceText(*price));
}

void ShopWindow::gcp(const Json* data) {
    if (!data) return;
    const std::optional<float> price = data->is_object() ? getFloat(*data, "p") : std::nullopt;
    if (!price) return logSkipped("gcp", "no number \"p\", the sell block stays", *data);
    InventoryWindow* inv = controller().module<InventoryWindow>();
    const ObjectHandle block = inv ? inv->sellToNpcObj : ObjectHandle();
    const int whole = truncToInt32(*price);
    show(block, whole != 0);
    // The hidden block keeps its old texts; they are written again before the next price is seen.
    if (whole == 0) return;
    const game::Language l = controller().currentLanguage();
    game::setText(sellToNpcText, byLanguage(l, "Sell for:", "Продать за:"));
    game::setText(sellToNpcPriceText, std::to_string(whole));
}

}  // namespace rot::items
