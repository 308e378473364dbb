// The lobby events after start-up: login, keep-alive, updates, "Play!" and the game server.
#include "tests/menu/menu_fixture.h"

namespace rot::menu::testing {
namespace {

const std::string kPath = "/socket.io/?EIO=4&transport=websocket";

class LobbyEvents : public MenuSceneTest {
  protected:
    LobbyEvents() {
        store.setString("userToken", "0123456789ABCDEF0123456789ABCDEF");
        store.setString("acceptedPolicy", "accepted");
        store.setInt("server", 2);
        store.setString("region", "EU");
        store.setString("lang", "EN");
    }
};

TEST_F(LobbyEvents, OnlyTheFirstWelcomeAppliesTheSuggestionAndAsksForUpdatesAndRatings) {
    store.setString("newUser", "new");
    startMenu();
    welcome(Json{{"suggestion", 1}});
    EXPECT_EQ(store.getInt("server"), 1);
    EXPECT_EQ(store.getString("newUser"), "old");
    ASSERT_EQ(emitted("checkUpdates"), 1u);
    EXPECT_EQ(socket().emitsNamed("checkUpdates")[0].data, (Json{{"v", 46}}));
    ASSERT_GE(emitted("getRatings"), 1u);
    // The id is the suggested server 1 and not the stored 2, so the suggestion is applied before
    // the ratings are asked for.
    EXPECT_EQ(socket().emitsNamed("getRatings").back().data, (Json{{"id", 1}}));
    ASSERT_EQ(emitted("login"), 1u);
    EXPECT_EQ(socket().emitsNamed("login")[0].data,
              (Json{{"token", "0123456789ABCDEF0123456789ABCDEF"}}));

    // A reconnect of the socket brings a second welcome: login again, nothing else.
    store.setString("newUser", "new");
    const size_t ratings = emitted("getRatings");
    // The user was marked new again, so only the rule of the first welcome can keep suggestion 3
    // from being applied.
    welcome(Json{{"suggestion", 3}});
    EXPECT_EQ(store.getInt("server"), 1);
    EXPECT_EQ(emitted("checkUpdates"), 1u);
    EXPECT_EQ(emitted("getRatings"), ratings);
    EXPECT_EQ(emitted("login"), 2u);
}

TEST_F(LobbyEvents, ASuggestionOutsideTheServersOrForAnOldUserChangesNothing) {
    const std::pair<const char*, Json> cases[] = {
        {"new", Json{{"suggestion", 7}}},   {"new", Json{{"suggestion", 0}}},
        {"new", Json{{"suggestion", "1"}}}, {"new", Json::object()},
        {"old", Json{{"suggestion", 1}}},
    };
    // Every case starts the menu anew, so its welcome is a first one. An unusable suggestion
    // leaves "new" in place, and the update check goes out all the same.
    for (const auto& [newUser, data] : cases) {
        store.setString("newUser", newUser);
        store.setInt("server", 2);
        startMenu();
        welcome(data);
        EXPECT_EQ(store.getInt("server"), 2) << data.dump();
        EXPECT_EQ(store.getString("newUser"), newUser) << data.dump();
        EXPECT_EQ(emitted("checkUpdates"), 1u);
    }
}

TEST_F(LobbyEvents, AWelcomeWithoutDataStillConnects) {
    startMenu();
    socket().setConnected(true);
    deliverNoData("welcome");
    EXPECT_TRUE(menu().isConnected);
    EXPECT_FALSE(shown("loadingScreenObj"));
    EXPECT_EQ(emitted("login"), 1u);
    EXPECT_EQ(emitted("checkUpdates"), 1u);
}

TEST_F(LobbyEvents, KeepAliveShowsTheProblemPanelAfterMoreThan5000MsOfSilence) {
    startMenu();
    welcome();
    EXPECT_EQ(emitted("ping1"), 0u);
    // Exactly 5000 ms is still no problem. The silence is measured on this clock, which the frames
    // below do not move, so it stays at the limit through the first tick.
    clock.advance(5000);
    frame(100);  // past the first tick (about 2 s in)
    EXPECT_GE(emitted("ping1"), 1u);
    EXPECT_FALSE(shown("badConnectionObj"));

    // One more millisecond passes the limit, and the frames that follow give a tick time to notice
    // it: 55 of 0.02 s are 1.1 s.
    clock.advance(1);
    frame(55);  // one more tick
    EXPECT_TRUE(shown("badConnectionObj"));
    EXPECT_EQ(text("badConnectionTitle"), "Connection problem");
    EXPECT_EQ(text("reconnectText"), "Reconnect");

    // A pong without data does not count; one with data does.
    deliverNoData("pong1");
    frame(55);
    EXPECT_TRUE(shown("badConnectionObj"));
    // An empty object is enough: what counts is that data came, not what is in it.
    deliver("pong1", Json::object());
    frame(55);
    EXPECT_FALSE(shown("badConnectionObj"));
}

TEST_F(LobbyEvents, KeepAliveTicksAfterTwoSecondsThenEverySecond) {
    startMenu();
    welcome();
    int ticks = 0;
    std::vector<int> at;
    // A wait of 2 s is 100 steps of 0.02 s and one more to act, then 50 and one for each second,
    // so 250 frames hold ticks near steps 101, 152 and 203.
    for (int i = 0; i < 250; ++i) {
        frame();
        if (static_cast<int>(emitted("ping1")) != ticks) {
            ticks = static_cast<int>(emitted("ping1"));
            at.push_back(static_cast<int>(engine.fixedStepCount()));
        }
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_NEAR(at[0], 101, 1);
    EXPECT_NEAR(at[1] - at[0], 51, 1);
    EXPECT_NEAR(at[2] - at[1], 51, 1);
}

TEST_F(LobbyEvents, SilenceBeforeAnyWelcomeShowsTheRussianPanelAndSendsNoPing) {
    store.setString("lang", "RU");
    startMenu();
    // The silence is counted from the start when no welcome has come; 110 frames are 2.2 s, enough
    // for the first tick.
    clock.advance(6000);
    frame(110);
    EXPECT_EQ(emitted("ping1"), 0u);
    EXPECT_TRUE(shown("badConnectionObj"));
    EXPECT_EQ(text("badConnectionTitle"), "Проблема с соединением");
    EXPECT_EQ(text("reconnectText"), "Переподключиться");
}

// The click itself is taken, as its sound shows; only the request is held back until the menu is
// connected.
TEST_F(LobbyEvents, PlayBeforeWelcomeSendsAndShowsNothing) {
    startMenu();
    click("searchButton");
    EXPECT_EQ(emitted("connectToTheServer"), 0u);
    EXPECT_FALSE(shown("updatePanel"));
    EXPECT_EQ(menu().clickSoundCount(), 1);
}

TEST_F(LobbyEvents, PlayAsksForAGameServerWithTheRegionOnlyOnTheWorldwideServer) {
    // Server 3 sends the stored region as it is, even when empty. Servers 2 and 4 send "RU"
    // whatever is stored.
    const std::tuple<int, const char*, const char*> cases[] = {
        {2, "EU", "RU"},
        {3, "EU", "EU"},
        {3, "", ""},
        {4, "SEA", "RU"},
    };
    for (const auto& [server, region, sent] : cases) {
        store.setInt("server", server);
        store.setString("region", region);
        startMenu();
        welcome();
        click("searchButton");
        ASSERT_EQ(emitted("connectToTheServer"), 1u);
        EXPECT_EQ(socket().emitsNamed("connectToTheServer")[0].data,
                  (Json{{"id", server}, {"r", sent}}));
    }
}

TEST_F(LobbyEvents, AfterUpdateRequiredPlayShowsTheUpdatePanelInstead) {
    startMenu();
    welcome();
    deliver("updateRequired", Json{{"v", 47}});
    EXPECT_TRUE(shown("updatePanel"));
    // The button is moved to the hidden layer, not switched off, so it can still be clicked
    // further down.
    EXPECT_EQ(obj("searchButton")->layer(), kHiddenLayer);

    click("updateClose");
    EXPECT_FALSE(shown("updatePanel"));
    EXPECT_EQ(obj("searchButton")->layer(), kHiddenLayer);  // stays out of view
    EXPECT_EQ(menu().clickSoundCount(), 0);

    click("searchButton");
    EXPECT_TRUE(shown("updatePanel"));
    EXPECT_EQ(emitted("connectToTheServer"), 0u);

    click("updateLink");
    EXPECT_EQ(links.opened, (std::vector<std::string>{build.storeLink}));
}

TEST_F(LobbyEvents, UpdateRequiredWithoutDataIsOnlyLogged) {
    startMenu();
    welcome();
    deliverNoData("updateRequired");
    // The handler acts on the presence of data, so the flag stays down and "Play!" still asks for
    // a server.
    EXPECT_FALSE(menu().isNewUpdateAvailable);
    click("searchButton");
    EXPECT_EQ(emitted("connectToTheServer"), 1u);
}

TEST_F(LobbyEvents, ServerReadyOnTheDomainRouteHandsOverToTheGameSceneOnce) {
    startMenu();
    welcome();
    socket().inject("srvRdy",
                    Json{{"ip", "10.0.0.5"}, {"port", 3010}, {"host", "eu1.example.net"}});
    // This message comes before the end of the frame, where the first one's load runs, so it meets
    // a load that is still pending.
    socket().inject("srvRdy",
                    Json{{"ip", "10.0.0.6"}, {"port", 3011}, {"host", "eu2.example.net"}});
    const int loads = engine.sceneLoadCount();
    engine.frame(0.02);
    // Both were applied to the settings, but only one load happened.
    EXPECT_EQ(store.getString("urlSrv"), "wss://eu2.example.net" + kPath);
    // The domain route's URL has the host and no port, but the address and the port are stored
    // too.
    EXPECT_EQ(store.getString("ip"), "10.0.0.6");
    EXPECT_EQ(store.getInt("port"), 3011);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.sceneName(), "scene11");
    // Hand-over keys for the game scene.
    EXPECT_EQ(store.getString("lang"), "EN");
    EXPECT_EQ(store.getString("proxyStep"), "justLaunched");
}

TEST_F(LobbyEvents, ServerReadyOnTheDirectRouteUsesTheAddressAndShowsLoading) {
    // With this step stored the URL is made of ws, the address and the port, and the host goes
    // unused.
    store.setString("proxyStep", "failedDirectSoProxy");
    startMenu();
    welcome();
    socket().inject("srvRdy",
                    Json{{"ip", "10.0.0.5"}, {"port", 3010.9}, {"host", "eu1.example.net"}});
    engine.frame(0.02);  // the load runs at the end of this frame
    EXPECT_EQ(store.getString("urlSrv"), "ws://10.0.0.5:3010" + kPath);
    // The fraction is cut off: rounding 3010.9 would give 3011.
    EXPECT_EQ(store.getInt("port"), 3010);
    EXPECT_EQ(engine.sceneName(), "scene11");
}

TEST_F(LobbyEvents, TheLoadingCaptionAppearsWithTheAcceptedServer) {
    startMenu();
    welcome();
    menu().isSceneLoading = true;  // keep the scene to look at it
    deliver("srvRdy", Json{{"ip", "10.0.0.5"}, {"port", 3010}, {"host", "h.example"}});
    EXPECT_EQ(playCaption(), ">> Loading... <<");
}

TEST_F(LobbyEvents, ALoadThatCannotStartLeavesTheWayOpenForTheNext) {
    startMenu();
    EXPECT_FALSE(menu().loadScene("nowhere"));
    // A flag left up here would make the next load be refused.
    EXPECT_FALSE(menu().isSceneLoading);
    EXPECT_TRUE(menu().loadScene("scene11"));
    frame();
    EXPECT_EQ(engine.sceneName(), "scene11");
}

TEST_F(LobbyEvents, AnUnusableServerReadyChangesNothing) {
    startMenu();
    welcome();
    // The lobby's own URL is in the same key, so it is read once the menu runs and must survive
    // every message below.
    const std::string lobbyUrl = store.getString("urlSrv");
    // 70000 is beyond the 16-bit range of ports, and 65526 fits in it but is refused as well. The
    // address with a zero byte needs the length 10, because a plain literal would end at that
    // byte.
    const Json bad[] = {
        Json{{"ip", "10.0.0.5"}, {"port", 3010}},     // no host on the domain route
        Json{{"port", 3010}, {"host", "h.example"}},  // no ip
        Json{{"ip", "10.0.0.5"}, {"port", 70000}, {"host", "h.example"}},
        Json{{"ip", std::string("10.0.0.5\0x", 10)}, {"port", 3010}, {"host", "h.example"}},
        Json{{"ip", "10.0.0.5"}, {"port", 65526}, {"host", "h.example"}},
        Json::array({"10.0.0.5", 3010}),
    };
    for (const Json& data : bad) deliver("srvRdy", data);
    deliverNoData("srvRdy");
    EXPECT_EQ(store.getString("urlSrv"), lobbyUrl);
    // Some of the messages carry a good address, so its absence from the store shows that a
    // message is checked as a whole before anything is saved.
    EXPECT_FALSE(store.hasKey("ip"));
    EXPECT_EQ(engine.sceneName(), "Lobby");
    EXPECT_FALSE(menu().isSceneLoading);
    EXPECT_EQ(playCaption(), ">> Play! <<");
}

TEST_F(LobbyEvents, UpdatingShowsTheTextOfTheLanguageWithLineBreaks) {
    startMenu();
    deliver("updating", Json{{"EN", "Back soon<br>really"}, {"RU", "Скоро<br>вернёмся"}});
    EXPECT_TRUE(shown("updatingProcess"));
    EXPECT_EQ(text("updatingProcessText"), "Back soon\r\nreally");
    click("ruButton");
    // Every <br> becomes a line break, the last one too, although no text follows it.
    deliver("updating", Json{{"EN", "a"}, {"RU", "Скоро<br>вернёмся<br>"}});
    EXPECT_EQ(text("updatingProcessText"), "Скоро\r\nвернёмся\r\n");
}

TEST_F(LobbyEvents, LoggedInAsksEveryPreviewWhileConnected) {
    startMenu();
    // The first try has data but no connection, the second a connection but no data; only the
    // third has both.
    deliver("loggedIn", Json::object());
    EXPECT_EQ(emitted("playerView"), 0u);
    welcome();
    deliverNoData("loggedIn");
    EXPECT_EQ(emitted("playerView"), 0u);
    deliver("loggedIn", Json::object());
    std::vector<int> ids;
    for (const auto& e : socket().emitsNamed("playerView")) ids.push_back(e.data["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 2, 3}));
}

TEST_F(LobbyEvents, ReconnectReloadsTheMenuOnce) {
    startMenu();
    const int loads = engine.sceneLoadCount();
    click("reconnectButton");
    // Both clicks come before the frame that runs the load, so the second meets one already
    // pending.
    click("reconnectButton");
    EXPECT_EQ(menu().clickSoundCount(), 2);
    frame();
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.sceneName(), "Lobby");
}

}  // namespace
}  // namespace rot::menu::testing
