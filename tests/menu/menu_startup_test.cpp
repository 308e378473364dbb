// The controller's start-up on fresh and used installations, and the lobby route across reloads.
#include "menu/access_key.h"
#include "platform/ui/canvas.h"
#include "tests/menu/menu_fixture.h"
#include "tests/support/test_data.h"

namespace rot::menu::testing {
namespace {

// Follows the controller from stored settings and device language to the values it writes back and
// the URL it gives the socket. Each test seeds the store or device first, because start-up runs
// inside startMenu(). The route state "proxyStep" is kept in the store, which outlives a scene
// load, so a reloaded menu can carry on where the last one timed out. Every load brings a new
// controller and socket, so both are fetched again after a reload. This path ends the URL on both
// routes.
const std::string kPath = "/socket.io/?EIO=4&transport=websocket";

class MenuStartup : public MenuSceneTest {
  protected:
    MenuStartup() {
        build.lobbyHost = "lobby.example";
        build.lobbyAddress = "10.1.2.3";
    }
};

TEST_F(MenuStartup, FirstStartOnARussianDevice) {
    // An underscore and an encoding suffix must still be recognised as Russian.
    device.set("ru_RU.UTF-8");
    startMenu();
    EXPECT_EQ(store.getString("proxyStep"), "justLaunched");
    EXPECT_EQ(store.getString("urlSrv"), "wss://lobby.example" + kPath);
    const std::string key = store.getString("userToken");
    // The key is created during start-up, so the test checks its form and then that all its copies
    // agree.
    EXPECT_TRUE(isAccessKey(key)) << key;
    EXPECT_EQ(store.getString("firstUserToken"), key);
    EXPECT_EQ(menu().playerToken, key);
    EXPECT_EQ(store.getString("region"), "RU");
    EXPECT_EQ(store.getInt("server"), 2);
    EXPECT_EQ(store.getString("newUser"), "new");
    EXPECT_EQ(store.getString("lang"), "RU");
    EXPECT_FALSE(shown("RegionsPanel"));
    EXPECT_EQ(text("settingsButtonTitle"), "Настройки");
    EXPECT_EQ(playCaption(), ">> Играть! <<");
    // The socket goes to the stored URL, the loading screen waits for "welcome".
    EXPECT_EQ(socket().url(), store.getString("urlSrv"));
    EXPECT_EQ(socket().connectCount(), 1);
    EXPECT_TRUE(shown("loadingScreenObj"));
    EXPECT_TRUE(menu().pingStarted);
    EXPECT_TRUE(shown("MenuPanel2"));
    EXPECT_FALSE(shown("MenuPanel3"));
}

TEST_F(MenuStartup, FirstStartOnAnotherDeviceLanguageOffersTheWorldwideServer) {
    device.set("de-DE");
    startMenu();
    // The region is "RU" for this device too; what differs from a Russian one is server 3 in place
    // of 2, "newUser" and the open regions panel.
    EXPECT_EQ(store.getString("region"), "RU");
    EXPECT_EQ(store.getString("newUser"), "old");
    EXPECT_EQ(store.getInt("server"), 3);
    EXPECT_TRUE(shown("RegionsPanel"));
    EXPECT_EQ(store.getString("lang"), "EN");
    EXPECT_EQ(text("settingsButtonTitle"), "Settings");
    EXPECT_EQ(playCaption(), ">> Play! <<");
}

TEST_F(MenuStartup, AnInstallWithAKeyKeepsItAndItsChoices) {
    store.setString("userToken", "0123456789ABCDEF0123456789ABCDEF");
    store.setString("lang", "EN");
    // A Russian device against a stored "EN": the stored choice has to win.
    device.set("ru");
    startMenu();
    EXPECT_EQ(store.getString("userToken"), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(store.getString("firstUserToken"), "0123456789ABCDEF0123456789ABCDEF");
    // With a key present the server is 1, not the 2 or 3 of a first start, and "newUser" is never
    // written.
    EXPECT_EQ(store.getInt("server"), 1);
    EXPECT_FALSE(store.hasKey("newUser"));
    EXPECT_EQ(store.getString("region"), "");  // kept empty with a key
    EXPECT_EQ(store.getString("lang"), "EN");
}

TEST_F(MenuStartup, AStoredLanguageThatIsNeitherIsReplacedByTheDevicesChoice) {
    store.setString("lang", "DE");
    // "uk" leads to the Russian captions as well.
    device.set("uk");
    startMenu();
    EXPECT_EQ(store.getString("lang"), "RU");
}

TEST_F(MenuStartup, TheAccessKeyNeverReachesTheLog) {
    std::vector<std::string> lines;
    // Installed before start-up so that lines written while the key is being created are caught
    // too.
    log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    startMenu();
    const std::string key = store.getString("userToken");
    // Logs the key on purpose, so the masking is tested even if the menu itself never writes it.
    log::info("key " + key);
    welcome();
    // Removed before the test ends, because the sink holds a reference to the local vector.
    log::setSink(nullptr);
    // With no lines at all, the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(MenuStartup, RegistersTheNineteenLobbyEventsAndPlaysTheMusic) {
    startMenu();
    // Exactly the 19 events of the lobby server, in their order of registration.
    const std::vector<std::string> expected = test::testDataLines("menu_server_events.txt");
    ASSERT_EQ(expected.size(), 19u);
    // Compares order as well as names, so moving a registration fails just like dropping one.
    EXPECT_EQ(socket().registrations(), expected);
    bool music = false;
    for (const auto& play : audioBackend->plays())
        if (play.clip == "BackgroundSound") {
            music = true;
            EXPECT_TRUE(play.loop);
            EXPECT_FLOAT_EQ(play.volume, 0.25f);
        }
    // The checks inside the loop run only for a matching clip; this one fails if the music never
    // played.
    EXPECT_TRUE(music);
    EXPECT_NE(engine.findWithTag("TestSocket"), nullptr);
}

TEST_F(MenuStartup, ThePolicyGateHidesTheLoggedInGroupToItsLastDescendant) {
    startMenu();
    EXPECT_TRUE(shown("policyPanel"));
    GameObject* group = obj("_showWhenLoggedIn");
    ASSERT_NE(group, nullptr);
    // std::function lets the lambda call itself by name, which a plain auto lambda could not do
    // through a capture.
    std::function<void(GameObject*)> check = [&](GameObject* o) {
        EXPECT_EQ(o->layer(), kHiddenLayer) << o->name();
        for (GameObject* c : o->children()) check(c);
    };
    check(group);
    // The UI draws every layer, so the hidden group is also faded out and takes no pointers.
    auto* fade = group->get<ui::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->alpha, 0.0f);
    EXPECT_FALSE(fade->blocksRaycasts);
    EXPECT_NE(obj("supportMessagesInputFieldPlaceholder")->layer(), kShownLayer);

    click("policyAccept");
    EXPECT_FALSE(shown("policyPanel"));
    EXPECT_EQ(store.getString("acceptedPolicy"), "accepted");
    EXPECT_EQ(obj("supportMessagesInputFieldPlaceholder")->layer(), kShownLayer);
    EXPECT_EQ(group->layer(), kShownLayer);
    // The same CanvasGroup pointer is read again: accepting changes the existing component and
    // restores layer, alpha and pointer blocking together.
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_TRUE(fade->blocksRaycasts);
    EXPECT_EQ(menu().clickSoundCount(), 1);
}

TEST_F(MenuStartup, AnAcceptedPolicyKeepsTheGateOpen) {
    store.setString("acceptedPolicy", "accepted");
    startMenu();
    EXPECT_FALSE(shown("policyPanel"));
    EXPECT_EQ(obj("searchButton")->layer(), kShownLayer);
}

TEST_F(MenuStartup, TimeOutsReloadTheMenuAlternatingTheRoutes) {
    startMenu();
    std::vector<std::string> urls{socket().url()};
    for (int load = 0; load < 3; ++load) {
        const int loadsBefore = engine.sceneLoadCount();
        int frames = 0;
        // The cap of 400 frames is 8 s, so a menu that never reloads fails the check below and
        // does not hang.
        while (engine.sceneLoadCount() == loadsBefore && frames < 400) {
            frame();
            ++frames;
        }
        ASSERT_EQ(engine.sceneLoadCount(), loadsBefore + 1) << "no reload after a time-out";
        // More than 3.0 s of steps, and not much more.
        EXPECT_GE(frames, 148);
        EXPECT_LE(frames, 152);
        EXPECT_EQ(engine.sceneName(), "Lobby");
        frame();  // the new controller's start-up
        urls.push_back(socket().url());
    }
    const std::string domain = "wss://lobby.example" + kPath;
    const std::string direct = "ws://10.1.2.3:3003" + kPath;
    // One URL from the first start and three from reloads: each time-out switches to the other
    // route.
    EXPECT_EQ(urls, (std::vector<std::string>{domain, direct, domain, direct}));
    EXPECT_EQ(store.getString("proxyStep"), "failedDirectSoProxySet");
}

TEST_F(MenuStartup, WelcomeStopsTheTimeOut) {
    startMenu();
    // 100 frames are 2 s, still inside the 3 s limit. The 200 after "welcome" add 4 s, so a timer
    // left running would have reloaded the menu.
    frame(100);
    welcome();
    const int loads = engine.sceneLoadCount();
    frame(200);
    EXPECT_EQ(engine.sceneLoadCount(), loads);
    EXPECT_FALSE(menu().pingStarted);
    EXPECT_FALSE(shown("loadingScreenObj"));
    EXPECT_EQ(store.getString("proxyStep"), "justLaunched");
}

TEST_F(MenuStartup, ADamagedRouteStateStartsOnTheDomainRoute) {
    store.setString("proxyStep", "??");
    // A well-formed stored URL is not enough: with an unknown route state it is passed over for
    // the domain route.
    store.setString("urlSrv", "ws://10.9.9.9:3010" + kPath);
    startMenu();
    EXPECT_EQ(socket().url(), "wss://lobby.example" + kPath);
    EXPECT_EQ(store.getString("proxyStep"), "justLaunched");
}

}  // namespace
}  // namespace rot::menu::testing
