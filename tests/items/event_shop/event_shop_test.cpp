// The four event shops: lists and their split, rewards (items and characters), the remaining
// rules, coins, balances and the countdown, buy and open buttons, closing, and bad input.
#include "items/event_shop.h"

#include <gtest/gtest.h>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/item_slot_widget.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;
using items::EventShop;
using items::EventShopSpec;
using items::OfferRow;

// Feeds server events to the event shop modules and checks the widgets they draw and the tasks
// they send back. A test boots the scene with start() or startIn(), builds a payload with offer()
// and event(), and passes it to send(), which also steps one frame so that replaced rows are gone
// before anything is counted. shop() then finds the module for a spec, and its rows() give handles
// to the drawn widgets. Taps travel back through the pointer helpers of the fixture, and their
// effect is read from what the socket was given. The scene must be started before shop() or send()
// is used.
class EventShopTest : public InventoryTest {
  protected:
    // Matches by the address of the spec, not by its contents, so pass the global spec object
    // itself; a copy would find no shop.
    EventShop& shop(const EventShopSpec& spec) {
        for (EventShop* s : ctl()->modulesOf<EventShop>())
            if (&s->spec() == &spec) return *s;
        // A fatal assertion cannot be used in a function that returns a value, so the miss is
        // recorded and some other shop is returned to keep the reference valid while the test runs
        // on.
        ADD_FAILURE() << "no " << spec.name;
        return *ctl()->module<EventShop>();
    }
    // An offer of an item reward, "r" 3 (the laboratory store: "r" "3" and "r2" 1).
    static Json offer(const EventShopSpec& spec, int id, Json reward = item("wood", 2)) {
        // The price has a fraction on purpose: 250.8 must be shown as "250".
        Json o{{"id", id}, {"t", "Offer " + std::to_string(id)}, {"p", 250.8}, {"reward", reward}};
        if (spec.labStore) {
            o["r"] = "3";
            o["r2"] = 1;
        } else {
            o["r"] = 3;
        }
        if (spec.coinPerOffer) o["c"] = "coin2";
        return o;
    }
    static Json event(const EventShopSpec& spec, Json list) {
        Json d{{"l", std::move(list)}};
        // Stops at the first shop balance that is null, so a payload holds just the keys its shop
        // uses. The values are 10.5, 20.5 and 30.5, and the labels are expected to drop the half.
        for (size_t k = 0; k < 3 && spec.balances[k]; ++k)
            d[spec.balanceKeys[k]] = 10 * static_cast<int>(k + 1) + 0.5;
        // 90061 seconds are 86400 + 3600 + 60 + 1, that is 1 day 01:01:01, so each field of the
        // countdown has a value of its own to check.
        if (spec.timer) d["t"] = 90061;
        return d;
    }
    void send(const EventShopSpec& spec, Json d) {
        serverSends(spec.event, std::move(d));
        frames(1);  // the old rows go
    }
    // Leaves out children already marked destroyed but still attached to the list. An empty handle
    // counts as 0.
    static size_t live(const ObjectHandle& list) {
        size_t n = 0;
        if (GameObject* l = list.get())
            for (size_t k = 0; k < l->childCount(); ++k)
                if (!l->child(static_cast<long long>(k))->isDestroyed()) ++n;
        return n;
    }
    // Takes the first child of the item holder without checking it, so call it for a row whose
    // reward is an item.
    static items::ItemSlotWidget* cellOf(const OfferRow& row) {
        return items::slotWidgetOf(row.itemHolder.get()->child(0)->handle());
    }
    std::vector<Json> taskValues() const { return sent("taskV"); }
    // A tap on the screen's corner, outside every window's box.
    void tapBackground() {
        // Press and release each step a frame in the fixture, so the tap is fully handled on
        // return.
        pressAt({10, 10});
        releaseAt({10, 10});
    }
};

// Pointers to the same global specs that shop() compares by address.
const EventShopSpec* const kShops[] = {&items::kMileageShop, &items::kPumpkinShop,
                                       &items::kArenaShop, &items::kLabStore};

TEST_F(EventShopTest, SixOffersSplitByTheShopsRule) {
    struct Want {
        const EventShopSpec* spec;
        size_t first, second;
    };
    // The split differs by shop: of six offers two go to the second list, or one, or none for the
    // laboratory store.
    const Want wants[] = {{&items::kMileageShop, 4, 2},
                          {&items::kPumpkinShop, 4, 2},
                          {&items::kArenaShop, 5, 1},
                          {&items::kLabStore, 6, 0}};
    start();
    for (const Want& w : wants) {
        SCOPED_TRACE(w.spec->name);
        Json list = Json::array();
        // The ids run from 100 to 105, so the last title tells whether rows() keeps the order of
        // the offers across both lists.
        for (int k = 0; k < 6; ++k) list.push_back(offer(*w.spec, 100 + k));
        send(*w.spec, event(*w.spec, list));
        EventShop& s = shop(*w.spec);
        EXPECT_TRUE(isShown(s.panel));
        EXPECT_EQ(live(s.list1), w.first);
        EXPECT_EQ(live(s.list2), w.second);
        const std::vector<OfferRow> rows = s.rows();
        // Fatal, because rows[5] is read next.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(textOf(rows[5].title), "Offer 105");
        EXPECT_EQ(textOf(rows[5].price), "250");
        // A redraw replaces the rows.
        send(*w.spec, event(*w.spec, Json::array({offer(*w.spec, 7)})));
        // Had the new offer been added to the old ones, there would be seven rows here.
        EXPECT_EQ(s.rows().size(), 1u);
    }
}

TEST_F(EventShopTest, ACharacterRewardShowsItsModelOnItsCardColour) {
    start();
    struct Case {
        Json reward;
        Color frame;
        const char* model;  // nullptr: none
    };
    // A reward with "id" and no "t" is drawn as a character. Id 4 has a frame colour of its own;
    // ids 8 and -1 take the same grey as id 0 but get no model, so an unknown id must still give a
    // usable row.
    const Case cases[] = {{Json{{"id", 4}}, Color::rgba8(255, 3, 0, 80), "charPrefabTechnos"},
                          {Json{{"id", 0}}, Color::rgba8(159, 159, 159, 60), "charPrefabFighter"},
                          {Json{{"id", 8}}, Color::rgba8(159, 159, 159, 60), nullptr},
                          {Json{{"id", -1}}, Color::rgba8(159, 159, 159, 60), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.dump());
        send(items::kMileageShop,
             event(items::kMileageShop, Json::array({offer(items::kMileageShop, 1, c.reward)})));
        const OfferRow row = shop(items::kMileageShop).rows().at(0);
        EXPECT_FALSE(isShown(row.itemHolder));
        EXPECT_TRUE(isShown(row.charHolder));
        EXPECT_EQ(game::colorOf(row.charFrame), c.frame);
        GameObject* frame = row.charFrame.get();
        ASSERT_NE(frame, nullptr);
        if (c.model) {
            ASSERT_EQ(frame->childCount(), 1u);
            // Searches inside the name, so the instance may carry more than the prefab's name.
            EXPECT_NE(frame->child(0)->name().find(c.model), std::string::npos);
        } else {
            EXPECT_EQ(frame->childCount(), 0u);
        }
    }
}

TEST_F(EventShopTest, ItemRewardsDrawTheShopsKeysDisplayOnly) {
    start();
    // The checked values differ from those item() fills in by default, so a key that was not
    // carried over shows up.
    const Json reward{{"t", "glock"}, {"tier", 2}, {"s", 0}, {"a", 3},
                      {"w", 1},       {"p", 80},   {"f", 5}, {"b", 1}};
    for (const EventShopSpec* spec : kShops) {
        SCOPED_TRACE(spec->name);
        send(*spec, event(*spec, Json::array({offer(*spec, 1, reward)})));
        const OfferRow row = shop(*spec).rows().at(0);
        EXPECT_TRUE(isShown(row.itemHolder));
        EXPECT_FALSE(isShown(row.charHolder));
        items::ItemSlotWidget* cell = cellOf(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, "glock");
        EXPECT_EQ(cell->tier, 2);
        EXPECT_EQ(cell->a, 3);
        EXPECT_EQ(cell->p, 80);
        EXPECT_EQ(cell->b, 1);
        // "f" reaches the cell just in shops whose spec has drawF; elsewhere the 5 that was sent
        // must stay out and leave 0.
        EXPECT_EQ(cell->f, spec->drawF ? 5 : 0);
        // With no slot number and dragging off, the cell cannot take part in inventory moves.
        EXPECT_EQ(cell->slot, -1);
        EXPECT_FALSE(cell->dragAndDropEnabled());
    }
}

TEST_F(EventShopTest, TheRemainingRulesOfEachShop) {
    struct Case {
        const EventShopSpec* spec;
        const char* lang;
        Json r, r2;  // null: absent
        const char* text;
        bool unavailable;
    };
    // In the mileage and pumpkin shops the presence of "r2" means the maximum level, whatever its
    // value: true and 0 give the same text. Without it the number in "r" is shown, and the arena's
    // 0 makes the offer unavailable. The laboratory store prints "r" as the text it is and takes
    // availability from "r2", where 0 means unavailable.
    const Case cases[] = {
        {&items::kMileageShop, "EN", 3, true, "(max.level)", true},
        {&items::kPumpkinShop, "RU", 3, 0, "(макс.уровень)", true},
        {&items::kMileageShop, "EN", 3, nullptr, "Remaining: 3", false},
        {&items::kArenaShop, "EN", 0, nullptr, "Remaining: 0", true},
        {&items::kArenaShop, "RU", 2, nullptr, "Осталось: 2", false},
        {&items::kLabStore, "EN", "3", 1, "Remaining: 3", false},
        {&items::kLabStore, "RU", "any text", 0, "Осталось: any text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spec->name) + " " + c.lang + " " + c.r.dump() + " " +
                     c.r2.dump());
        // A new scene for each case sets the language and clears the sent messages, so the single
        // buy expected below belongs to this case.
        startIn(c.lang);
        Json o = offer(*c.spec, 9);
        o["r"] = c.r;
        // Null in the table stands for a missing key; the key is removed rather than sent as null.
        if (c.r2.is_null())
            o.erase("r2");
        else
            o["r2"] = c.r2;
        send(*c.spec, event(*c.spec, Json::array({o})));
        const OfferRow row = shop(*c.spec).rows().at(0);
        EXPECT_EQ(textOf(row.remaining), c.text);
        EXPECT_EQ(isShown(row.unavailable), c.unavailable);
        // Unavailable or not, the buy button is armed.
        tap(row.buy);
        EXPECT_EQ(taskValues(), (std::vector<Json>{Json{{"id", 9}, {"type", c.spec->buyType}}}));
    }
}

TEST_F(EventShopTest, TheArenaCoinFollowsTheOffersCoinName) {
    start();
    // The last pair covers a name with no picture of its own, which falls back to "coin1".
    const std::pair<const char*, const char*> cases[] = {
        {"coin1", "coin1"}, {"coin2", "coin2"}, {"coin3", "coin3"}, {"gold", "coin1"}};
    for (const auto& [c, sprite] : cases) {
        SCOPED_TRACE(c);
        Json o = offer(items::kArenaShop, 1);
        // Replaces the "coin2" that offer() has already put in for this shop.
        o["c"] = c;
        send(items::kArenaShop, event(items::kArenaShop, Json::array({o})));
        const OfferRow row = shop(items::kArenaShop).rows().at(0);
        EXPECT_EQ(row.coin.get()->get<ui::Image>()->sprite, sprite);
    }
}

TEST_F(EventShopTest, BalancesTitleAndACountdownThatRunsWhileHidden) {
    startIn("RU");
    send(items::kArenaShop, event(items::kArenaShop, Json::array()));
    EventShop& arena = shop(items::kArenaShop);
    EXPECT_EQ(textOf(arena.balances[0]), "10");
    EXPECT_EQ(textOf(arena.balances[1]), "20");
    EXPECT_EQ(textOf(arena.balances[2]), "30");
    // 90061 s, less the second a newly armed label loses at its first step.
    EXPECT_EQ(textOf(arena.timer), "1d 01:01:00");
    // Closed before the next shop opens, so that its window does not stand in the way of later
    // taps.
    tap(arena.closeButtons[0]);
    send(items::kLabStore, event(items::kLabStore, Json::array()));
    EXPECT_EQ(textOf(shop(items::kLabStore).title), "Магазин");
    tap(shop(items::kLabStore).closeButtons[0]);

    send(items::kMileageShop, event(items::kMileageShop, Json::array()));
    EventShop& mileage = shop(items::kMileageShop);
    EXPECT_EQ(textOf(mileage.balances[0]), "10");
    // Kept to compare after the wait: the colour must not change as the time runs down.
    const Color fixed = game::colorOf(mileage.timer);
    tap(mileage.closeButtons[0]);
    ASSERT_FALSE(isShown(mileage.panel));
    // Fifty steps make a second, so 150 steps take the label from 01:01:00 to 01:00:57; the two
    // extra steps give slack without reaching a fourth second.
    frames(3 * 50 + 2);  // three seconds of fixed steps
    EXPECT_EQ(textOf(mileage.timer), "1d 01:00:57");
    EXPECT_EQ(game::colorOf(mileage.timer), fixed);
}

TEST_F(EventShopTest, ClosingEmptiesTheTimedShopsAndKeepsTheStoresRows) {
    start();
    for (const EventShopSpec* spec : kShops) {
        for (const ObjectHandle* close :
             {&shop(*spec).closeButtons[0], &shop(*spec).closeButtons[1]}) {
            // A shop without a second close button has an empty handle here.
            if (!close->get()) continue;
            SCOPED_TRACE(std::string(spec->name) + " " + close->get()->name());
            // Sent again for each button, since the previous round closed the window and may have
            // emptied its rows.
            send(*spec, event(*spec, Json::array({offer(*spec, 1), offer(*spec, 2)})));
            const int sounds = ctl()->clickSoundCount();
            // The second button lies behind the panel, so a tap at its centre would land on the
            // panel instead. The corner is where it can be reached.
            if (close == &shop(*spec).closeButtons[1])
                tapBackground();  // the dim screen, around the panel
            else
                tap(*close);
            frames(1);
            EXPECT_FALSE(isShown(shop(*spec).panel));
            EXPECT_EQ(shop(*spec).rows().size(), spec->labStore ? 2u : 0u);
            // Exactly one click sound for a close, whichever button did it.
            EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
        }
    }
}

TEST_F(EventShopTest, OpeningButtonsSendTheirTasksAndBuysNeedTheConnection) {
    start();
    // Opens the menu first, so that the shop buttons tapped below can be reached.
    game::click(ctl()->dialogs().objects().menuOpenButton);
    frames(1);
    std::vector<std::string> want;
    for (const EventShopSpec* spec : kShops) {
        if (spec->labStore) continue;
        tap(shop(*spec).openButton);
        want.push_back(spec->openTask);
    }
    // The laboratory store's buttons stand in the laboratory window, hidden here.
    const EventShop& lab = shop(items::kLabStore);
    ASSERT_TRUE(lab.openButton.get());
    EXPECT_EQ(lab.openButton.get()->name(), "pumpShopOpen");
    EXPECT_EQ(lab.pumpInfo.get()->parent(), lab.openButton.get()->parent());
    // Clicked directly instead of tapped, because a hidden button cannot be reached by the
    // pointer.
    game::click(lab.openButton);
    game::click(lab.pumpInfo);
    want.push_back("pumpShop");
    want.push_back("pumpInfo");
    // Compares the order too: three opening tasks from the loop, then the two of the laboratory
    // window.
    EXPECT_EQ(tasks(), want);

    send(items::kPumpkinShop,
         event(items::kPumpkinShop, Json::array({offer(items::kPumpkinShop, 5)})));
    ctl()->connection.isConnected = false;
    tap(shop(items::kPumpkinShop).rows().at(0).buy);
    // Nothing was bought earlier in this test, so an empty list shows that the tap without a
    // connection sent nothing.
    EXPECT_TRUE(taskValues().empty());
}

TEST_F(EventShopTest, CaptionsInBothLanguages) {
    const CaptionWant wants[] = {
        {"mileageShopTitle", "Mileage Shop", "Распродажа"},
        {"mileageShopOpenTitle", "Mileage Shop", "Распродажа"},
        {"mileageShopAbout", "By opening contracts, you earn golden coins",
         "Открывайте контракты, чтобы заработать"},
        {"pumpkinEventShopTitle", "Pumpkin Shop", "Тыквенный Магазин"},
        {"openArenaShopTitle", "Arena Shop", "Магазин"},
    };
    expectCaptions(wants);
}

TEST_F(EventShopTest, BadOffersAreSkippedAndTheRestDrawn) {
    start();
    const EventShopSpec& m = items::kMileageShop;
    Json noId = offer(m, 1);
    noId.erase("id");
    Json noReward = offer(m, 2);
    noReward["reward"] = "wood";
    Json badR = offer(m, 3);
    badR["r"] = "many";
    // Five entries, two rows: the first three are dropped for a missing "id", a reward that is
    // text, and an entry that is no object. The bad "r" costs its offer just the remaining text,
    // not the row.
    send(m, event(m, Json::array({noId, noReward, 7, badR, offer(m, 4)})));
    const std::vector<OfferRow> rows = shop(m).rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textOf(rows[0].remaining), "");
    EXPECT_EQ(textOf(rows[1].remaining), "Remaining: 3");
    // The number in the message is the position in the sent list, not the offer's id.
    EXPECT_TRUE(logged("mileage offer 0: no \"id\" or \"reward\""));
    EXPECT_TRUE(logged("\"r\" is no number"));
    // A bad list, balance or timer leaves what it feeds.
    Json bad{{"l", "x"}, {"m", "lots"}, {"t", Json::array()}};
    send(m, bad);
    // The old rows go even though the new list cannot be read, while the balance below keeps the
    // 10 of the first event.
    EXPECT_TRUE(shop(m).rows().empty());
    EXPECT_EQ(textOf(shop(m).balances[0]), "10");
    EXPECT_TRUE(logged("\"l\" is not a list"));
    for (const EventShopSpec* spec : kShops) {
        // No expectation follows: an array in place of the object, and an event with no data at
        // all, just have to be handled without a crash.
        serverSends(spec->event, Json::array({1}));
        serverSendsNoData(spec->event);
    }
}

}  // namespace
}  // namespace rot::test
