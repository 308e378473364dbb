// The server list: choosing a server and a region, the rows, the lobby's records, the pings and the
// character preview.
#include "menu/servers/server_list.h"
#include "game/components/button_with_id.h"
#include "game/widgets.h"
#include "menu/servers/server_entry.h"
#include "tests/menu/menu_fixture.h"
#include "world/avatar/player_control3.h"

namespace rot::menu::testing {
namespace {

// Starts on server 2, which has no regions, with EU stored. Tests about regions or pings store
// server 3 before startMenu, or choose it afterwards.
class ServerListTest : public MenuSceneTest {
  protected:
    ServerListTest() {
        store.setString("userToken", "0123456789ABCDEF0123456789ABCDEF");
        store.setString("acceptedPolicy", "accepted");
        store.setInt("server", 2);
        store.setString("region", "EU");
        store.setString("lang", "EN");
    }
    // Dereferences the menu's window, so the menu must have been started.
    ServerList& list() { return *menu().window<ServerList>(); }
    // The requests the list makes, in order, as "event id".
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        // Other events are left out, so unrelated traffic does not disturb the comparisons. A
        // request without an "id" would appear as "null".
        for (const auto& e : socket().emits())
            if (e.event == "getRatings" || e.event == "playerView")
                out.push_back(e.event + " " + e.data.value("id", Json()).dump());
        return out;
    }
    // n is the server's number, counted from 1, while the children count from 0. The helpers below
    // share this rule and the row's layout: child 0 is the text, child 2 the region sub-button.
    std::string rowText(int n) {
        GameObject* r = list().tabServersList.get()->child(n - 1);
        return game::textOf(r->child(0)->handle());
    }
    bool rowInteractable(int n) {
        return game::isInteractable(list().tabServersList.get()->child(n - 1)->handle());
    }
    bool regionSubShown(int n) {
        return list().tabServersList.get()->child(n - 1)->child(2)->activeSelf();
    }
    // A row (or its region sub-button) clicked through its list button.
    void clickRow(int n, bool regionButton = false) {
        GameObject* r = list().tabServersList.get()->child(n - 1);
        if (regionButton) r = r->child(2);
        r->get<ui::Button>()->click();
        frame();
    }
    // Gives null while there is no avatar, so a test should assert it before it reads the looks.
    const world::Player_control3* preview() {
        GameObject* avatar = list().previewAvatar.get();
        return avatar ? avatar->getInChildren<world::Player_control3>(true) : nullptr;
    }
    static Json view(int s, int r, const std::string& name) {
        return Json{{"s", s}, {"r", r}, {"name", name}, {"sk", 2}, {"s1", 3}};
    }
};

TEST_F(ServerListTest, LoggedInAsksTheCurrentServerThenEveryNormalOne) {
    startMenu();
    welcome();
    // Drops what the start and the welcome sent, so that only the requests caused by the next step
    // are compared.
    socket().clearEmits();
    deliver("loggedIn", Json::object());
    // The current server comes first so that its record is asked for soonest. The round over 1 to
    // 3 does not skip it, so 2 appears twice; server 4 is not in the round.
    EXPECT_EQ(requests(), (std::vector<std::string>{"playerView 2", "playerView 1", "playerView 2",
                                                    "playerView 3"}));
}

TEST_F(ServerListTest, ChoosingAServerSetsItsTextsButtonsRegionEntryAndRequests) {
    struct Case {
        int n;
        // The two texts differ on purpose: the first uses the server's title, the second only its
        // number.
        std::string text, text2;
        // Only server 3 offers a choice of region.
        bool region;
    } cases[] = {
        {3, "Current server: Normal #3", "Current server: #3", true},
        {4, "Current server: Classic", "Current server: #4", false},
        {1, "Current server: Normal #1", "Current server: #1", false},
    };
    startMenu();
    welcome();
    // The cases share one menu, so each also checks that the previous choice is undone: the region
    // entry shown for 3 must go away for 4, and the button disabled for 3 must work again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        socket().clearEmits();
        list().chooseServer(c.n);
        EXPECT_EQ(store.getInt("server"), c.n);
        EXPECT_EQ(game::textOf(list().currentServerText), c.text);
        EXPECT_EQ(game::textOf(list().currentServerText2), c.text2);
        EXPECT_EQ(game::isShown(list().ChangeRegion), c.region);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(game::isInteractable(list().serverButton[k - 1]), k != c.n) << k;
        const std::string n = std::to_string(c.n);
        // The order is fixed: ratings, the round over servers 1 to 3, then the chosen server. For
        // 3 this asks its record twice; for 4 the last request is the only one, as the round
        // leaves it out.
        EXPECT_EQ(requests(),
                  (std::vector<std::string>{"getRatings " + n, "playerView 1", "playerView 2",
                                            "playerView 3", "playerView " + n}));
    }
    // The server buttons do the same; in Russian the texts follow.
    store.setString("lang", "RU");
    // Storing "lang" alone redraws nothing; the text turns Russian because the choice writes it
    // anew.
    click("serverButton3");
    EXPECT_EQ(game::textOf(list().currentServerText), "Текущий сервер: Normal #3");
    // The language switch writes the number form in both texts.
    menu().changeLanguage("EN");
    EXPECT_EQ(game::textOf(list().currentServerText), "Current server: #3");
}

// The choice is kept for later even though nothing can be asked yet: both calls store their value
// and stay silent on the socket.
TEST_F(ServerListTest, BeforeTheWelcomeAChoiceChangesSettingsAndButtonsOnly) {
    startMenu();
    list().chooseServer(3);
    list().ChooseRegion("US", false);
    EXPECT_EQ(store.getInt("server"), 3);
    EXPECT_EQ(store.getString("region"), "US");
    EXPECT_FALSE(game::isInteractable(list().serverButton[2]));
    EXPECT_TRUE(requests().empty());
}

TEST_F(ServerListTest, RowsAtStartUpAndTheirClicks) {
    // Starting on 3 makes its row the chosen one, the only state in which the region sub-button
    // shows.
    store.setInt("server", 3);
    startMenu();
    click("tabServersButton");
    frame();  // the rows' list buttons bind their clicks when they first show
    EXPECT_EQ(rowText(1), "Normal #1");
    EXPECT_EQ(rowText(3), "Normal #3 - Worldwide");
    // The chosen row cannot be clicked again, just like the chosen server button.
    EXPECT_FALSE(rowInteractable(3));
    EXPECT_TRUE(regionSubShown(3));
    EXPECT_FALSE(regionSubShown(1));
    // The stored region is applied at start-up, without a popup.
    EXPECT_EQ(game::textOf(list().tabServersCurrentRegion), "EU");
    EXPECT_EQ(popup(), std::nullopt);

    welcome();
    socket().clearEmits();
    // Opening the tab may already have sounded, so the row's click is counted from here.
    const int sounds = menu().clickSoundCount();
    clickRow(1);
    EXPECT_EQ(store.getInt("server"), 1);
    EXPECT_FALSE(rowInteractable(1));
    EXPECT_TRUE(rowInteractable(3));
    EXPECT_FALSE(regionSubShown(3));
    EXPECT_EQ(menu().clickSoundCount(), sounds + 1);
    // The rest of the sequence is checked with chooseServer above; the first request is enough to
    // show that the row takes the same path.
    EXPECT_EQ(requests().front(), "getRatings 1");
    clickRow(3);
    EXPECT_TRUE(regionSubShown(3));
    // Choosing server 3 by its row only reveals the sub-button. The panel opens by a click on that
    // button.
    EXPECT_FALSE(shown("RegionsPanel"));
    clickRow(3, true);
    EXPECT_TRUE(shown("RegionsPanel"));
    // Another task, or a server out of range, does nothing.
    menu().buttonClicked("selectServer", 9);
    // Neither call may change the stored server: 9 is outside 1 to 4, and the second has a task
    // the list does not know, though its number would be valid.
    menu().buttonClicked("unknown", 1);
    EXPECT_EQ(store.getInt("server"), 3);
}

TEST_F(ServerListTest, ChoosingARegionStoresItAndThePopupNamesIt) {
    startMenu();
    welcome();
    list().chooseServer(3);
    // The panel is opened directly, so that the check below shows that choosing a region closes
    // it.
    game::show(menu().objects().RegionsPanel, true);
    socket().clearEmits();
    click("regionButton_SEA");
    EXPECT_EQ(store.getString("region"), "SEA");
    EXPECT_EQ(game::textOf(list().tabServersCurrentRegion), "SEA");
    EXPECT_FALSE(shown("RegionsPanel"));
    // A new region changes the ratings only; the player records are not asked for again.
    EXPECT_EQ(requests(), (std::vector<std::string>{"getRatings 3"}));
    EXPECT_EQ(popup(), std::make_pair(std::string("You changed the region"),
                                      std::string("Current region: Asia\nYou can change your "
                                                  "region in the Settings.")));
    // The popup takes its language from the store at the moment of the choice, so no language
    // switch is needed. The region's name stays "Asia" in both languages.
    store.setString("lang", "RU");
    list().ChooseRegion("SEA", true);
    EXPECT_EQ(popup(), std::make_pair(std::string("Вы изменили регион"),
                                      std::string("Текущий регион: Asia\nВы можете изменить ваш "
                                                  "регион в Настройках.")));
    // An unknown code still raises the popup, with an empty name after the colon.
    list().ChooseRegion("XX", true);
    EXPECT_EQ(popup()->second, "Текущий регион: \nВы можете изменить ваш регион в Настройках.");
    EXPECT_EQ(game::colorOf(list().regionButton[0]), Color::rgba8(65, 171, 165, 255));
}

TEST_F(ServerListTest, TabsPaintTheChosenOneActive) {
    startMenu();
    // The backgrounds have their own, slightly darker pair of colours, checked separately below.
    const Color on = Color::rgba8(52, 55, 49, 255), off = Color::rgba8(37, 37, 37, 255);
    EXPECT_TRUE(game::isShown(list().tabContentCharacter));  // the start-up's tab
    click("tabServersButton");
    EXPECT_EQ(game::colorOf(list().tabServersImage), on);
    EXPECT_EQ(game::colorOf(list().tabServersImageBg), Color::rgba8(48, 51, 45, 255));
    EXPECT_EQ(game::colorOf(list().tabCharacterImage), off);
    EXPECT_EQ(game::colorOf(list().tabCharacterImageBg), Color::rgba8(36, 36, 36, 255));
    EXPECT_TRUE(game::isShown(list().tabContentServers));
    EXPECT_FALSE(game::isShown(list().tabContentCharacter));
    // A name that matches no tab hides both contents and paints both tabs inactive, since each tab
    // is compared with the name on its own.
    list().mainTab("other");
    EXPECT_FALSE(game::isShown(list().tabContentServers));
    EXPECT_EQ(game::colorOf(list().tabServersImage), off);
}

TEST_F(ServerListTest, PlayerViewsFillTheCacheTheRowsAndThePreview) {
    startMenu();
    welcome();
    // The avatar stands from the start, before any record has arrived; records only change its
    // looks.
    ASSERT_NE(preview(), nullptr);
    // Server 1's record while 2 is chosen: the row and the cache, not the preview.
    deliver("playerView", view(1, 7, "Bob"));
    // The name carries its separating space inside the green part, so an empty name leaves no
    // stray space before the rank.
    EXPECT_EQ(
        rowText(1),
        "Normal #1\n<size=32><color=#10FF61>Bob </color><color=#AC97FF>Rank 7</color></size>");
    // The cache is indexed by server number minus one, so server 1 is at 0 and server 4 at 3.
    ASSERT_TRUE(list().playerViews[0].has_value());
    // The chosen server is still 2 and its record is missing, so the preview goes on loading.
    EXPECT_TRUE(shown("playerCharLoading"));
    EXPECT_FALSE(shown("playerCharResult"));
    // Choosing 1 draws it at once, in its looks, where the preview stands.
    const Vec3 at = list().previewAvatar.get()->worldPosition();
    // No further record is delivered: the choice draws from the cache filled above.
    list().chooseServer(1);
    EXPECT_FALSE(shown("playerCharLoading"));
    EXPECT_TRUE(shown("playerCharResult"));
    EXPECT_EQ(preview()->sk, 2);
    EXPECT_EQ(list().previewAvatar.get()->worldPosition(), at);
    EXPECT_TRUE(list().previewAvatar.get()->activeSelf());

    // An empty row3 means that the record must be ignored and the text of the case before stays.
    // The order of the cases therefore matters: the five ignored records all have to leave the
    // "Rank 2" text of the markup case.
    struct Case {
        const char* name;
        Json record;
        std::string row3;  // the row 3 text after it
    } cases[] = {
        {"no name", Json{{"s", 3}, {"r", 35}, {"name", ""}},
         "Normal #3 - Worldwide\n<size=32><color=#10FF61></color><color=#AC97FF>Rank "
         "35</color></size>"},
        {"markup in the name is drawn as written", view(3, 2, "<b>x</b>"),
         "Normal #3 - Worldwide\n<size=32><color=#10FF61><noparse><b>x</b></noparse> "
         "</color><color=#AC97FF>Rank 2</color></size>"},
        {"no rank keeps the row", Json{{"s", 3}, {"name", "Z"}}, ""},
        {"s 0", Json{{"s", 0}, {"r", 1}, {"name", "Q"}}, ""},
        {"s 5", Json{{"s", 5}, {"r", 1}, {"name", "Q"}}, ""},
        {"no s", Json{{"r", 1}, {"name", "Q"}}, ""},
        {"s huge", Json{{"s", 1e40}, {"r", 1}, {"name", "Q"}}, ""},
        {"r huge saturates", Json{{"s", 3}, {"r", 1e40}, {"name", "Q"}},
         "Normal #3 - Worldwide\n<size=32><color=#10FF61>Q </color><color=#AC97FF>Rank "
         "2147483647</color></size>"},
    };
    // Follows the expected text from case to case; an ignored record leaves it alone.
    std::string last = rowText(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliver("playerView", c.record);
        if (!c.row3.empty()) last = c.row3;
        EXPECT_EQ(rowText(3), last);
    }
    // The records with s 5 and s 1e40 must not spill into the last slot either, as a clamped index
    // would.
    EXPECT_FALSE(list().playerViews[3].has_value());  // server 4: nothing arrived
    // An event without data must pass without effect or crash.
    deliverNoData("playerView");
    // Server 4's record has no row; the settings page hides the avatar.
    deliver("playerView", view(4, 3, "C"));
    // A record is cached even where no row can show it, so choosing server 4 later can use it.
    EXPECT_TRUE(list().playerViews[3].has_value());
    click("settingsButton");
    EXPECT_FALSE(list().previewAvatar.get()->activeSelf());
}

TEST_F(ServerListTest, RegionsShowTheirButtonsAndOnlyThoseArePinged) {
    // Pings run only while server 3 is chosen.
    store.setInt("server", 3);
    startMenu();
    welcome();  // else the lobby time-out reloads the menu
    for (const std::string code : {"RU", "US", "EU", "SEA"})
        EXPECT_FALSE(shown("regionObj_" + code));
    // Each entry is judged on its own: the number given for US drops that entry, and EU is still
    // taken.
    deliver("regions", Json{{"EU", "127.0.0.3"}, {"US", 17}});
    EXPECT_TRUE(shown("regionObj_EU"));
    EXPECT_FALSE(shown("regionObj_US"));  // not a text: ignored
    EXPECT_FALSE(shown("regionObj_RU"));
    // At 0.02 s a frame this is 3.02 s, just past the wait between two rounds. Only EU has an
    // address, so only EU is pinged.
    frame(151);  // 3 s
    ASSERT_EQ(pings.addresses(), (std::vector<std::string>{"127.0.0.3"}));
    deliver("regions", Json::array({1}));  // not an object: nothing changes
    EXPECT_TRUE(shown("regionObj_EU"));
    // The region arrays run in the order RU, US, EU, SEA, so EU is at 2.
    EXPECT_EQ(list().regionIP[2], "127.0.0.3");
}

TEST_F(ServerListTest, PingsColourTheirTextsAndAFailureKeepsIt) {
    store.setInt("server", 3);
    startMenu();
    welcome();
    deliver(
        "regions",
        Json{{"RU", "127.0.0.1"}, {"US", "127.0.0.2"}, {"EU", "127.0.0.3"}, {"SEA", "127.0.0.4"}});
    // The values sit on both sides of the limits: 99 is still green, 100 to 149 yellow, 150 and
    // above red.
    const std::pair<int, Color> answers[] = {{99, Color::rgba8(0, 255, 35, 255)},
                                             {100, Color::rgba8(255, 238, 0, 255)},
                                             {149, Color::rgba8(255, 238, 0, 255)},
                                             {150, Color::rgba8(255, 40, 0, 255)}};
    frame(151);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The next ping waits for the answer to the one before, so the count grows by one per
        // turn. Without the answer and the frame below, the loop would stay at the first region.
        ASSERT_EQ(pings.started.size(), k + 1);  // one at a time, in order
        ASSERT_TRUE(pings.answer(pings.started.back().address, answers[k].first));
        frame();
        EXPECT_EQ(game::textOf(list().regionPing[k]), "Ping: " + std::to_string(answers[k].first));
        EXPECT_EQ(game::colorOf(list().regionPing[k]), answers[k].second);
    }
    // The next round starts 3 s later; a failure leaves the text as it was.
    frame(151);
    // Four pings made the first round, so the fifth is the first of the second round and goes to
    // RU again.
    ASSERT_EQ(pings.started.size(), 5u);
    // A negative time stands for a failed ping.
    pings.answer("127.0.0.1", -1);
    frame();
    EXPECT_EQ(game::textOf(list().regionPing[0]), "Ping: 99");
}

TEST_F(ServerListTest, PingsRunOnlyOnTheMultiRegionServerAndStartWithinThreeSeconds) {
    startMenu();  // server 2
    welcome();
    deliver("regions", Json{{"RU", "127.0.0.1"}});
    // 400 frames are 8 s, long enough for more than two rounds, so silence here is no matter of
    // timing.
    frame(400);
    EXPECT_TRUE(pings.started.empty());
    list().chooseServer(3);
    // The wait may already be under way when the server changes, so the first ping comes within
    // three seconds and not exactly after them.
    frame(151);
    EXPECT_EQ(pings.addresses(), (std::vector<std::string>{"127.0.0.1"}));
    // A view starts empty: a failed first ping draws nothing.
    pings.answer("127.0.0.1", -1);
    frame();
    EXPECT_EQ(game::textOf(list().regionPing[0]), "");
}

TEST_F(ServerListTest, TheServerEntryShowsAndConnectsTheNumberItSends) {
    startMenu();
    welcome();
    GameObject& o = engine.create("entry");
    auto& entry = o.add<server>();
    // setup writes its texts into these objects, so the handles are set before it is called.
    entry.title = ui::label(o, "title", "", 20).gameObject().handle();
    entry.online = ui::label(o, "online", "", 20).gameObject().handle();
    entry.connectText = ui::label(o, "connectText", "", 20).gameObject().handle();
    entry.connect = ui::button(o, "connect", "", {}, ui::fill()).gameObject().handle();
    frame();
    entry.setup(2, 35, 200, "EU");
    EXPECT_EQ(game::textOf(entry.title), "Server #2");
    EXPECT_EQ(game::textOf(entry.online), "Region: EU\nPlayers online: 35/200\n");
    EXPECT_EQ(game::textOf(entry.connectText), "Connect");
    socket().clearEmits();
    game::click(entry.connect);
    // Must stop the test when it fails, because the next line reads the first element.
    ASSERT_EQ(emitted("connectToTheServer"), 1u);
    // The id sent is the number given to setup, not the server stored in the settings, though both
    // are 2 here.
    EXPECT_EQ(socket().emitsNamed("connectToTheServer")[0].data["id"], 2);
}

TEST(ServerTexts, TitlesRegionNamesAndPingColours) {
    EXPECT_EQ(serverTitle(2, true), "Normal #2");
    EXPECT_EQ(serverTitle(3, false), "Normal #3 - Всемирный");
    EXPECT_EQ(serverTitle(4, true), "Classic");
    // A number outside 1 to 3 gets the title of server 4 rather than an empty one.
    EXPECT_EQ(serverTitle(-1, true), "Classic");
    EXPECT_EQ(regionName("US"), "United States (English)");
    // Codes are compared with their case: "ru" is unknown and gives an empty name.
    EXPECT_EQ(regionName("ru"), "");
    EXPECT_EQ(pingColor(0), Color::rgba8(0, 255, 35, 255));
}

}  // namespace
}  // namespace rot::menu::testing
