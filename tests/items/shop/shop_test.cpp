// The trader's shop, the sell block, the limited offer, the converter and the nickname reset:
// what each event draws, what each button sends, and what bad input leaves.
#include <gtest/gtest.h>

#include "game/components/button_with_id.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/shop_converter.h"
#include "items/shop_offer.h"
#include "items/shop_window.h"
#include "platform/ui/input_field.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// The accessors call module on every use and store nothing. Tests that start more than once take
// their window references after each start, inside the loop, and a new test should do the same.
class ShopTest : public InventoryTest {
  protected:
    items::ShopWindow& shop() { return module<items::ShopWindow>(); }
    items::OfferWindow& offer() { return module<items::OfferWindow>(); }
    items::ConverterWindow& converter() { return module<items::ConverterWindow>(); }

    // One entry of the "shop" event's "items" list: type and amount sit in a nested "item", the
    // price beside it. The entry carries no number of its own, so what a buy sends can come only
    // from its place in the list.
    static Json good(const char* type, int a, double price) {
        return Json{{"item", Json{{"t", type}, {"a", a}}}, {"price", price}};
    }
    // The shop's rows still alive, in order.
    std::vector<GameObject*> rows() {
        std::vector<GameObject*> out;
        // An empty list handle gives an empty vector, the same result as a list without rows.
        // Destroyed children are passed over, so an index into the result is not a child index.
        if (GameObject* list = shop().listOfShopItemsContent.get())
            for (size_t k = 0; k < list->childCount(); ++k)
                if (GameObject* r = list->child(static_cast<long long>(k)); !r->isDestroyed())
                    out.push_back(r);
        return out;
    }
    // This and the two helpers below rely on the row's child order: child 0 holds the item cell,
    // child 1 is the buy button, and the button's child 2 is the price label. A change of that
    // layout must be followed here.
    static items::ItemSlotWidget* cellOf(GameObject* row) {
        return items::slotWidgetOf(row->child(0)->handle());
    }
    static ObjectHandle buyOf(GameObject* row) { return row->child(1)->handle(); }
    static std::string priceOf(GameObject* row) {
        return textOf(row->child(1)->child(2)->handle());
    }
    // "dia" goes out in both cases, so the two calls differ only in the "shop" key, which is left
    // out when there is no shop here rather than sent as 0.
    void atTrader(bool shopHere) {
        Json hud{{"dia", "Bob"}};
        if (shopHere) hud["shop"] = 1;
        serverSends("HUD", hud);
    }
    // A tap on the screen's corner, outside every window's box.
    void tapBackground() {
        pressAt({10, 10});
        releaseAt({10, 10});
    }
    // Replaces the field's whole text at once, with no key presses, so one call is enough between
    // cases and nothing has to be deleted first.
    void typeAmount(const std::string& text) {
        converter().ticketConvertInput.get()->get<ui::InputField>()->setText(text);
    }
};

TEST_F(ShopTest, CaptionsInBothLanguages) {
    // Each entry is an element name, its English text and its Russian text. The line breaks and
    // the space before "\n\n" are part of the expected text.
    const CaptionWant wants[] = {
        {"npcShopCreditTitle", "You have:", "У вас есть:"},
        {"shopDetails",
         "The Shopkeeper can buy some resources from you.\nOpen your backpack and select the "
         "resource to sell.",
         "Торговец может купить у вас некоторые ресурсы.\nОткройте рюкзак и выберите ресурс для "
         "продажи."},
        {"ServicesTabElemTitle1", "Nickname reset", "Сбросить Никнейм"},
        {"ServicesTabElemDesc1",
         "Possibility to reset a character's current nickname in order to set another nickname. "
         "\n\nThe old nickname can only be set to the same character.",
         "Возможность сбросить текущий никнейм персонажа, чтобы установить другой никнейм. "
         "\n\nСтарый никнейм можно будет установить только этому же персонажу."},
        {"ServicesTabElemOr1", "or", "или"},
    };
    expectCaptions(wants);
}

TEST_F(ShopTest, TheShopOpensItsPageAndNumbersItsRowsFromOne) {
    start();
    // The three goods differ in amount and in price form. Credits are cut to a whole number, 120.7
    // to "120", while a row's price keeps its fraction, 2.5 staying "2.5", and 100000 is written
    // without grouping.
    serverSends("shop", Json{{"cr", 120.7},
                             {"items", Json::array({good("wood", 5, 15), good("stone", 1, 2.5),
                                                    good("nails", 30, 100000)})}});
    const game::DialogObjects& d = ctl()->dialogs().objects();
    EXPECT_TRUE(isShown(d.newInterfacePanel));
    EXPECT_TRUE(isShown(d.newInterfacePageShop));
    EXPECT_EQ(textOf(shop().npcShopCreditValue), "120");
    const std::vector<GameObject*> r = rows();
    // An assert and not an expect, because the loop below indexes r[0] to r[2].
    ASSERT_EQ(r.size(), 3u);
    const char* types[] = {"wood", "stone", "nails"};
    const int amounts[] = {5, 1, 30};
    const char* prices[] = {"15", "2.5", "100000"};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        items::ItemSlotWidget* cell = cellOf(r[k]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, types[k]);
        EXPECT_EQ(cell->a, amounts[k]);
        EXPECT_EQ(cell->tier, 1);
        // A shop cell is for display: it has slot -1 in place of an inventory slot number, and it
        // cannot be dragged.
        EXPECT_EQ(cell->slot, -1);
        EXPECT_FALSE(cell->dragAndDropEnabled());
        EXPECT_EQ(priceOf(r[k]), prices[k]);
    }
    // Row index 1 must send 2, since places are counted from one.
    tap(buyOf(r[1]));
    EXPECT_EQ(sent("buyNpc"), (std::vector<Json>{Json{{"s", 2}}}));
    // Not connected: the row sends nothing.
    ctl()->connection.isConnected = false;
    tap(buyOf(r[0]));
    // The list of sent messages keeps growing within a test, so a size still at 1 means the second
    // tap added nothing.
    EXPECT_EQ(sent("buyNpc").size(), 1u);
}

TEST_F(ShopTest, AShopWithoutItemsUpdatesOnlyTheCredits) {
    start();
    serverSends("shop", Json{{"cr", 10}, {"items", Json::array({good("wood", 5, 15)})}});
    // No "items" key at all, which differs from an empty list: the rows drawn by the first message
    // stay and only the credits change from 10 to 7.
    serverSends("shop", Json{{"cr", 7}});
    EXPECT_EQ(textOf(shop().npcShopCreditValue), "7");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(cellOf(rows()[0])->type, "wood");
    // A new list replaces the rows.
    serverSends("shop", Json{{"cr", 7}, {"items", Json::array()}});
    // A frame passes before the rows are counted, giving the removal of the old row time to
    // finish.
    frames(1);
    EXPECT_TRUE(rows().empty());
}

TEST_F(ShopTest, TheShopButtonAsksForTheShop) {
    start();
    atTrader(true);
    ASSERT_TRUE(shop().npcShop.get());
    tap(shop().npcShop);
    // The tap only asks the server. The page itself is opened by the "shop" event that answers, as
    // the test above shows.
    EXPECT_EQ(tasks(), std::vector<std::string>{"shop"});
}

TEST_F(ShopTest, TheSellPriceFollowsTheSelectionAtATrader) {
    start();
    Json d = state();
    // Index 2 of the inventory is slot number 3 in everything sent below: both the price question
    // and the sale use index plus one.
    d["inventory"][2] = item("wood", 5);
    draw(d);
    const auto& cell = inv().inventoryCells[2];
    auto& s = shop();

    // Away from a trader nothing is asked.
    atTrader(false);
    tapCell(cell);
    EXPECT_TRUE(sent("gcp").empty());
    // Clears the selection again. Without this tap the next one, at the trader, would deselect the
    // cell instead of selecting it, and no price would be asked for slot 3.
    tapCell(cell);

    atTrader(true);
    tapCell(cell);
    EXPECT_EQ(sent("gcp"), (std::vector<Json>{Json{{"s", 3}}}));
    // The answer shows the block and is cut to whole credits, 40.9 to "40".
    serverSends("gcp", Json{{"p", 40.9}});
    EXPECT_TRUE(isShown(inv().sellToNpcObj));
    EXPECT_EQ(textOf(s.sellToNpcText), "Sell for:");
    EXPECT_EQ(textOf(s.sellToNpcPriceText), "40");
    tap(s.sellToNpc);
    // The sale names the slot whose price was asked and leaves out the price that was shown.
    EXPECT_EQ(sent("sell"), (std::vector<Json>{Json{{"s", 3}}}));

    // The tap that clears the selection asks twice for -1; a price of 0 hides the block.
    tapCell(cell);
    const std::vector<Json> gcp = sent("gcp");
    // One question from the selecting tap plus two from the clearing one. gcp[0] is the {"s", 3}
    // already checked above.
    ASSERT_EQ(gcp.size(), 3u);
    EXPECT_EQ(gcp[1], (Json{{"s", -1}}));
    EXPECT_EQ(gcp[2], (Json{{"s", -1}}));
    // Hidden by the clearing tap itself, before any answer to the -1 questions has come.
    EXPECT_FALSE(isShown(inv().sellToNpcObj));
    // 0.5 is cut to 0 before it is judged, so a price below one credit hides the block just as 0
    // does.
    serverSends("gcp", Json{{"p", 0.5}});
    EXPECT_FALSE(isShown(inv().sellToNpcObj));
    // Nothing asked: the sell button sends nothing.
    s.sellToNpcTask();
    EXPECT_EQ(sent("sell").size(), 1u);
}

TEST_F(ShopTest, TheSellTextIsRussianInRussian) {
    startIn("RU");
    // No cell is selected and no price was asked: the answer alone is enough to fill both texts.
    serverSends("gcp", Json{{"p", 12}});
    EXPECT_EQ(textOf(shop().sellToNpcText), "Продать за:");
    EXPECT_EQ(textOf(shop().sellToNpcPriceText), "12");
}

TEST_F(ShopTest, TheOfferDrawsUpToThreeCellsAndBuysOnce) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        // startIn begins a fresh session and tells whether it is English. That is why the second
        // round can again expect exactly one "offerBuy".
        const bool en = startIn(lang);
        auto& o = offer();
        // Opens the menu first, so that the isMenuOpened check below shows that the offer closes
        // it.
        game::click(ctl()->dialogs().objects().menuOpenButton);
        serverSends("offerV",
                    Json{{"items", Json::array({item("wood", 5), Json{{"t", "glock"},
                                                                      {"tier", 2},
                                                                      {"a", 1},
                                                                      {"f", 3},
                                                                      {"b", 1},
                                                                      {"u", Json::array()}}})},
                         {"price", 99.9}});
        EXPECT_TRUE(isShown(ctl()->panels.OfferDealPanel));
        EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
        EXPECT_EQ(textOf(o.OfferDealTitle), en ? "Limited offer!" : "Ограниченная акция!");
        EXPECT_EQ(textOf(o.OfferDealPrice), "99");
        EXPECT_EQ(o.OfferDealItems[0]->type, "wood");
        EXPECT_EQ(o.OfferDealItems[1]->type, "glock");
        EXPECT_EQ(o.OfferDealItems[1]->tier, 2);
        // Sent as "f" 3 and "b" 1 but expected as 0 on the offer's cell, while the tier of 2 is
        // kept.
        EXPECT_EQ(o.OfferDealItems[1]->f, 0);
        EXPECT_EQ(o.OfferDealItems[1]->b, 0);
        // Only two items were sent, so the third cell must be drawn empty and not left as it was.
        EXPECT_EQ(o.OfferDealItems[2]->type, "empty");
        for (const auto& cell : o.OfferDealItems) EXPECT_EQ(cell->slot, -1);
        // Buy hides the panel; the buy button is the pocket's, shown by its timer.
        game::show(ctl()->panels.OfferDealBuy, true);
        tap(ctl()->panels.OfferDealBuy);
        EXPECT_FALSE(isShown(ctl()->panels.OfferDealPanel));
        EXPECT_EQ(tasks(), std::vector<std::string>{"offerBuy"});
    }
}

TEST_F(ShopTest, TheOfferOpensFromBothButtonsAndClosesFromBoth) {
    start();
    auto& o = offer();
    serverSends("pocket", Json{{"l", 0}, {"of", 3600}});
    serverSends("HUD", Json{{"sale", 100}});
    // The buttons are tapped only after the "pocket" and "HUD" messages, and this stops the test
    // if the sale button's handle is still empty.
    ASSERT_TRUE(o.saleButton.get());
    tap(o.OfferDeal);
    tap(o.saleButton);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"offerView", "offerView"}));
    // Pointers to the window's own handles, so that the body can tell by address which of the two
    // it is closing. The background is tapped at the screen's corner because the panel's box
    // covers its middle.
    for (const ObjectHandle* close : {&o.OfferDealPanelClose, &o.OfferDealPanelCloseBackground}) {
        // Opens the panel again for each way of closing it. An empty item list is still enough to
        // open it.
        serverSends("offerV", Json{{"items", Json::array()}, {"price", 1}});
        ASSERT_TRUE(isShown(ctl()->panels.OfferDealPanel));
        if (close == &o.OfferDealPanelCloseBackground)
            tapBackground();
        else
            tap(*close);
        EXPECT_FALSE(isShown(ctl()->panels.OfferDealPanel));
    }
}

TEST_F(ShopTest, TheConverterSendsOnlyWholeAmountsWhileConnected) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        const bool en = startIn(lang);
        auto& v = converter();
        // Typed before the window opens, so the check for an empty field shows that the event
        // clears old input.
        typeAmount("12");
        serverSends("znConv", Json{{"gold", 1500.9}, {"zn", 3}});
        EXPECT_TRUE(isShown(v.ticketConvertPanel));
        EXPECT_EQ(textOf(v.ticketConvertTitle), en ? "Converter" : "Конвертация");
        EXPECT_EQ(v.ticketConvertInput.get()->get<ui::InputField>()->text(), "");
        EXPECT_EQ(textOf(v.ticketConvertGold), "1500");
        EXPECT_EQ(textOf(v.ticketConvertTicket), "3");
    }
    // Fetched anew, as the loop's reference has gone out of scope. The cases below all run in the
    // session left by the last round, without a restart.
    auto& v = converter();
    struct Case {
        const char* input;
        bool connected;
        bool sent;
    };
    // Balances are cut to whole numbers when drawn, but typed amounts are not: "2.5" is refused
    // rather than sent as 2. The last case repeats the good amount to show that the connection
    // alone decides there.
    const Case cases[] = {{"25", true, true},
                          {"2.5", true, false},
                          {"abc", true, false},
                          {"", true, false},
                          {"25", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.connected ? "" : " not connected"));
        // The session is shared by all cases, so earlier messages would otherwise be counted
        // again.
        socket().clearEmits();
        ctl()->connection.isConnected = c.connected;
        typeAmount(c.input);
        tap(v.ticketConvertZnToGold);
        // Uses the text left by the first tap: in the good case both messages must carry 25, so
        // sending must not empty the field.
        tap(v.ticketConvertGoldToZn);
        const std::vector<Json> want =
            c.sent ? std::vector<Json>{Json{{"s", 25}}} : std::vector<Json>{};
        EXPECT_EQ(sent("znToGold"), want);
        EXPECT_EQ(sent("goldToZn"), want);
    }
    // The last case left the connection flag false, so this also shows that the window closes
    // without a connection.
    tap(v.ticketConvertClose);
    EXPECT_FALSE(isShown(v.ticketConvertPanel));
}

TEST_F(ShopTest, BothNicknameResetButtonsAskTheSameAndSendTheirOwnTask) {
    // Pointers to members and not handles, because start() runs in each round and the button must
    // be read from the shop of that round.
    const std::pair<ObjectHandle items::ShopWindow::*, const char*> buttons[] = {
        {&items::ShopWindow::ServicesTabElemGrimcoinButton1, "resetNicknameZ"},
        {&items::ShopWindow::ServicesTabElemGemsButton1, "resetNicknameG"}};
    for (const auto& [button, task] : buttons) {
        SCOPED_TRACE(task);
        start();
        serverSends("shop", Json{{"cr", 1}});
        tap(shop().*button);
        const auto& r = ctl()->dialogs().lastConfirmRequest();
        EXPECT_EQ(r.title, "Reset nickname?");
        EXPECT_EQ(r.description, "Do you want to reset your nickname?");
        EXPECT_EQ(r.value, "");
        // The request's type is the task's name, and it is what the Yes button sends at the end.
        // It is the only value that differs between the two buttons.
        EXPECT_EQ(r.type, task);
        frames(16);  // past the click guard
        tap(ctl()->dialogs().objects().ConfirmWindowYesButton);
        EXPECT_EQ(tasks(), std::vector<std::string>{task});
    }
}

TEST_F(ShopTest, BadInputIsLoggedAndLeavesTheRest) {
    start();
    serverSends("shop", Json{{"cr", 5}, {"items", Json::array({good("wood", 5, 15)})}});
    // A bad credits value and a bad list leave the credits and the rows.
    serverSends("shop", Json{{"cr", "many"}, {"items", 3}});
    EXPECT_EQ(textOf(shop().npcShopCreditValue), "5");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_TRUE(logged("\"items\" is not a list"));
    // A bad entry is skipped; the others keep their place numbers.
    serverSends("shop", Json{{"cr", 5},
                             {"items", Json::array({good("wood", 1, 1), Json{{"item", 5}},
                                                    Json{{"price", "x"}}, good("stone", 2, 3)})}});
    frames(1);
    ASSERT_EQ(rows().size(), 2u);
    // The second row on screen was the fourth in the list and must send 4. Numbering the drawn
    // rows instead would send 2 and buy something else.
    tap(buyOf(rows()[1]));
    EXPECT_EQ(sent("buyNpc"), (std::vector<Json>{Json{{"s", 4}}}));
    EXPECT_TRUE(logged("shop row 2"));
    // A price that is no number leaves the sell block.
    serverSends("gcp", Json{{"p", 9}});
    serverSends("gcp", Json{{"p", "free"}});
    EXPECT_TRUE(isShown(inv().sellToNpcObj));
    // Offer items that are not a list draw every cell empty; a fourth item is not drawn.
    serverSends("offerV", Json{{"items", "x"}, {"price", 1}});
    EXPECT_EQ(offer().OfferDealItems[0]->type, "empty");
    // The price 1e30 does not fit an int, and a plain cast of it would be undefined in C++. The
    // label must hold at INT32_MAX.
    serverSends("offerV", Json{{"items", Json::array({item("a"), item("b"), item("c"), item("d")})},
                               {"price", 1e30}});
    EXPECT_EQ(offer().OfferDealItems[2]->type, "c");
    EXPECT_EQ(textOf(offer().OfferDealPrice), std::to_string(INT32_MAX));
    // A balance that is no number stays.
    serverSends("znConv", Json{{"gold", 10}, {"zn", 2}});
    // The two balances are read apart from each other: the bad gold leaves 10 in place while zn
    // still moves from 2 to 4.
    serverSends("znConv", Json{{"gold", "x"}, {"zn", 4}});
    EXPECT_EQ(textOf(converter().ticketConvertGold), "10");
    EXPECT_EQ(textOf(converter().ticketConvertTicket), "4");
    // No result is checked here. Each event has only to survive a list where an object belongs,
    // and then no data at all.
    for (const char* event : {"shop", "gcp", "offerV", "znConv"}) {
        serverSends(event, Json::array({1}));
        serverSendsNoData(event);
    }
}

}  // namespace
}  // namespace rot::test
