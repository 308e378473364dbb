// Login, requests and their gate, sectors, "playerAdded", "srvRdy" and the scene reload requests.
#include "activities/quests/quest_list_panel.h"
#include "game/requests.h"
#include "game/udp/udp_module.h"
#include "platform/draw/camera.h"
#include "tests/support/game_scene_fixture.h"
#include "world/world_module.h"

namespace rot::test {
namespace {

using namespace game;

// A repeated welcome must introduce the player again, because the message is sent per welcome and
// not once per scene.
TEST_F(GameSceneTest, EachWelcomeSendsNewPlayerAndEndsTheConnectTimeOut) {
    bootAndStart();
    welcome();
    welcome();
    EXPECT_EQ(socket().emitsNamed("newPlayer").size(), 2u);
    EXPECT_TRUE(ctl()->connection.isConnected);
    EXPECT_FALSE(ctl()->connection.pingStarted);
}

TEST_F(GameSceneTest, TaskMessagesAreDroppedBeforeWelcome) {
    bootAndStart();
    // Messages sent too early are dropped for good and not queued: after the welcome exactly one
    // "gd" goes out, not three.
    ctl()->callTask("gd");
    serverSends("playerAdded", Json{{"unit_id", 7}});  // sends "gd" too
    EXPECT_TRUE(socket().emitsNamed("t").empty());
    welcome();
    ctl()->callTask("gd");
    auto sent = socket().emitsNamed("t");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dumpJson(sent[0].data), R"({"t":"gd"})");
}

// The messages are built as JSON values and not by joining text, so a quote or backslash in a name
// is escaped and cannot break the object. The same pair of number and name uses the key "type" in
// one message and "name" in another.
TEST(RequestShapes, ServerNamesAreEscapedAndNumbersStayNumbers) {
    EXPECT_EQ(dumpJson(taskMessage("a\"b\\c")), R"({"t":"a\"b\\c"})");
    EXPECT_EQ(dumpJson(taskValueMessage(4, "em")), R"({"id":4,"type":"em"})");
    EXPECT_EQ(dumpJson(rewardCollectMessage(9, "season")), R"({"id":9,"name":"season"})");
    EXPECT_EQ(dumpJson(idMessage(-1)), R"({"id":-1})");
    EXPECT_EQ(dumpJson(slotMessage(91)), R"({"s":91})");
}

// Text that does not parse and valid JSON that is no object, such as an array, are both dropped
// before they reach the socket.
TEST_F(GameSceneTest, SendSocketPackSendsOnlyJsonObjects) {
    bootAndStart();
    ctl()->sendSocketPack("x", R"({"a":1})");
    ctl()->sendSocketPack("y", "not json");
    ctl()->sendSocketPack("z", "[1]");
    ASSERT_EQ(socket().emitsNamed("x").size(), 1u);
    EXPECT_TRUE(socket().emitsNamed("y").empty());
    EXPECT_TRUE(socket().emitsNamed("z").empty());
}

TEST_F(GameSceneTest, PongShowsThePingTimeInMilliseconds) {
    bootAndStart();
    ctl()->ping1();
    // The test's clock moves only when told to, so the time between ping and pong is exactly 120
    // ms.
    clock.advance(120);
    serverSends("pong1", Json::object());
    EXPECT_EQ(textOf(ctl()->objects().pingStatsText), "120");
    EXPECT_EQ(ctl()->connection.lastTimePingReceived, kStart + 120);
}

TEST_F(GameSceneTest, APongBeforeAnyPingShowsNoPingTime) {
    bootAndStart();
    // Emptied first, so any text written by the pong would show. The arrival time must be noted
    // all the same.
    setText(ctl()->objects().pingStatsText, "");
    clock.advance(50);
    serverSends("pong1", Json::object());
    EXPECT_EQ(textOf(ctl()->objects().pingStatsText), "");
    EXPECT_EQ(ctl()->connection.lastTimePingReceived, kStart + 50);
    // The time counts from this ping: the result is 30, not the 80 ms since the start of the test.
    ctl()->ping1();
    clock.advance(30);
    serverSends("pong1", Json::object());
    EXPECT_EQ(textOf(ctl()->objects().pingStatsText), "30");
}

TEST_F(GameSceneTest, ConnectionErrorsRaiseTheReconnectFlag) {
    for (const char* event : {"error", "close", "closed"}) {
        SCOPED_TRACE(event);
        // Each event gets a freshly started scene; otherwise the flag raised by the previous event
        // would hide a failure.
        bootAndStart();
        // An injected event waits until the next frame handles it, hence the frame before the
        // checks.
        socket().injectNoData(event);
        frames(1);
        EXPECT_TRUE(ctl()->connection.reconnectShow);
        EXPECT_TRUE(isShown(ctl()->objects().reconnectObj));
    }
}

TEST_F(GameSceneTest, SectorsShowsThePanelAndEveryButtonSendsItsSector) {
    // The stored server number must not leak into the messages: the ids come from the buttons, the
    // region from the settings.
    settings.setInt("server", 3);
    settings.setString("region", "AS");
    bootAndStart();
    socket().injectNoData("sectors");
    frames(1);
    const SceneObjects& o = ctl()->objects();
    EXPECT_TRUE(isShown(o.SectorsPanel));
    EXPECT_FALSE(isShown(o.ConnectingScreen));
    // Each sector has two buttons, clicked one after the other, so the ids arrive as 0, 0, 1, 1 up
    // to 4, 4 and message i must carry i / 2.
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(click(o.sectorButton[k]));
        ASSERT_TRUE(click(o.sectorButton2[k]));
    }
    auto sent = socket().emitsNamed("sector");
    ASSERT_EQ(sent.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(sent[i].data["id"], i / 2);
        EXPECT_EQ(sent[i].data["region"], "AS");
    }
    EXPECT_EQ(ctl()->clickSoundCount(), 10);
}

TEST_F(GameSceneTest, PlayerAddedOpensTheUdpChannelOnceAndSetsIdentityAndBounds) {
    bootAndStart();
    welcome();
    // Fractions are cut off, 42.9 to 42 and 10.7 to 10, and the missing minY keeps its default of
    // 50. The arena level is taken here because arenaSub is 1.
    serverSends("playerAdded", Json{{"unit_id", 42.9},
                                    {"sector", 1},
                                    {"minX", 10.7},
                                    {"maxY", 900},
                                    {"arenaSub", 1},
                                    {"arenaLvl", 5}});
    // Without a "unit_id" this message must leave the player's identity and the open UDP channel
    // alone, yet it still asks for "gd" again.
    serverSends("playerAdded", Json{{"sector", 2}});
    TestSocketIO& c = *ctl();
    const UdpModule& udp = module<UdpModule>();
    EXPECT_EQ(udp.openCount(), 1);
    EXPECT_TRUE(udp.initUdpStarted);
    EXPECT_EQ(c.mode.playerID, 42);
    EXPECT_EQ(c.mode.minX, 10);
    EXPECT_EQ(c.mode.minY, 50);
    EXPECT_EQ(c.mode.maxY, 900);
    EXPECT_EQ(c.mode.arenaLvl, 5);
    EXPECT_TRUE(c.mode.isPlayerAdded);
    EXPECT_EQ(udp.lastTimePlayersDataReceived, kStart);
    EXPECT_FALSE(isShown(c.objects().ConnectingScreen));
    EXPECT_FALSE(isShown(c.objects().loadingScreen));
    EXPECT_EQ(socket().emitsNamed("t").size(), 2u);  // "gd" on each
}

TEST_F(GameSceneTest, PlayerAddedIgnoresBadValuesAndMissingData) {
    bootAndStart();
    // With no data at all the player does not count as added.
    socket().injectNoData("playerAdded");
    frames(1);
    EXPECT_FALSE(ctl()->mode.isPlayerAdded);
    // Each bad value falls back by itself: the text id leaves -1, the null bound keeps 50, and
    // 1e30 is held at the largest int. An arenaSub of 2 does not bring the level 9 in. Without a
    // usable id the UDP channel stays closed.
    serverSends(
        "playerAdded",
        Json{
            {"unit_id", "x"}, {"minX", nullptr}, {"maxX", 1e30}, {"arenaSub", 2}, {"arenaLvl", 9}});
    EXPECT_EQ(ctl()->mode.playerID, -1);
    EXPECT_EQ(ctl()->mode.minX, 50);
    EXPECT_EQ(ctl()->mode.maxX, 2147483647);
    EXPECT_EQ(ctl()->mode.arenaLvl, 0);
    EXPECT_EQ(module<UdpModule>().openCount(), 0);
}

TEST_F(GameSceneTest, ClassicPlayerAddedWithoutUnitIdSetsClassicModeOnly) {
    // A stored scale above the classic mode's 7 must be brought down in three places at once: the
    // controller's field, the saved setting and the camera itself.
    settings.setFloat("cameraScale", 8.5f);
    bootAndStart();
    serverSends("playerAdded", Json{{"classic", 1}});
    TestSocketIO& c = *ctl();
    const SceneObjects& o = c.objects();
    EXPECT_TRUE(c.mode.isClassic);
    EXPECT_EQ(c.mode.playerID, -1);
    EXPECT_TRUE(module<world::WorldModule>().players().openClassicPlayerBool);
    EXPECT_FLOAT_EQ(c.camera.camScale, 7.0f);
    EXPECT_FLOAT_EQ(settings.getFloat("cameraScale"), 7.0f);
    EXPECT_FLOAT_EQ(ctl()->mainCamera()->orthographicSize, 7.0f);
    // Classic mode hides these numbered objects and shows 3, 5 and 11.
    for (int n : {1, 2, 4, 6, 7, 8, 9, 10, 12, 15, 17, 18})
        EXPECT_FALSE(isShown(o.refForClassic[n])) << n;
    for (int n : {3, 5, 11}) EXPECT_TRUE(isShown(o.refForClassic[n])) << n;
    EXPECT_TRUE(isShown(o.classicNight));
    EXPECT_TRUE(isShown(o.classicAttack));
    EXPECT_TRUE(isShown(o.notifyListClassic));
    EXPECT_TRUE(c.mode.classicNightBool && c.mode.refForClassic11Bool);

    // Bedwars arrives on top of classic: the classic flag stays, but the objects classic mode had
    // shown are hidden again and number 1 comes back. The two flags that mirror shown objects must
    // follow them.
    serverSends("playerAdded", Json{{"bedwars", 1}});
    EXPECT_TRUE(c.mode.isClassic);  // kept
    EXPECT_TRUE(c.mode.isBedwars);
    EXPECT_FALSE(module<activities::QuestListPanel>().questsShow);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(isShown(o.refForBedwars[n]));
    for (int n : {3, 5, 11}) EXPECT_FALSE(isShown(o.refForClassic[n])) << n;
    EXPECT_TRUE(isShown(o.refForClassic[1]));
    EXPECT_FALSE(isShown(o.classicNight));
    EXPECT_FALSE(c.mode.classicNightBool || c.mode.refForClassic11Bool);
}

// ---- srvRdy ----

struct RedirectCase {
    // Becomes the end of the test's name, so it has to be unique and may use only characters the
    // test framework accepts.
    const char* name;
    // Selects the route: "justLaunched" connects through the host name, the other values used here
    // connect straight to the address.
    const char* proxyStep;
    bool testMode;
    Json data;
    const char* wantUrl;  // nullptr: nothing stored, no reload
};

class SrvRdyTest : public GameSceneTest, public ::testing::WithParamInterface<RedirectCase> {};

// Runs one server redirect from the message to the loaded scene. Valid data is stored and loads
// the game scene once; refused data must leave every stored value as it was.
TEST_P(SrvRdyTest, StoresTheServerAndReloadsOnlyForValidData) {
    const RedirectCase& c = GetParam();
    // Settings and build values are put in place before the boot, so the scene sees them from its
    // start.
    settings.setString("proxyStep", c.proxyStep);
    settings.setString("urlSrv", "ws://old");
    build.testMode = c.testMode;
    build.productDomain = "game.example";
    bootAndStart();
    // Taken after the boot, which loads a scene of its own.
    const int loads = engine->sceneLoadCount();
    serverSends("srvRdy", c.data);  // the same frame's fixed step starts the reload
    // The message is logged before its fields are judged, so refused ones appear too.
    EXPECT_TRUE(logged("[SocketIO] srvMsg received: srvRdy " + dumpJson(c.data)));
    if (!c.wantUrl) {
        EXPECT_EQ(settings.getString("urlSrv"), "ws://old");
        // Neither key existed before, so finding one here would mean a refused message was stored
        // in part.
        EXPECT_FALSE(settings.hasKey("ip"));
        EXPECT_FALSE(settings.hasKey("port"));
        EXPECT_FALSE(ctl()->connection.reloadScene);
        EXPECT_EQ(engine->sceneLoadCount(), loads);
        return;
    }
    EXPECT_EQ(settings.getString("urlSrv"), c.wantUrl);
    EXPECT_EQ(settings.getString("ip"), c.data["ip"].get<std::string>());
    EXPECT_EQ(settings.getInt("port"), 3001);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine->sceneName(), "scene11");
}

// Holds the address, the port and the host together, so the same data can show that each route
// reads only its own part.
const Json kDirect = {{"ip", "10.1.2.3"}, {"port", 3001}, {"host", "eu1.game.example"}};

INSTANTIATE_TEST_SUITE_P(
    Redirect, SrvRdyTest,
    ::testing::Values(
        RedirectCase{"directIgnoresHost", "", false, kDirect,
                     "ws://10.1.2.3:3001/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"directWithTestModeIgnoresHost", "other", true, kDirect,
                     "ws://10.1.2.3:3001/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"justLaunched", "justLaunched", false, kDirect,
                     "wss://eu1.game.example/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"justLaunchedTestMode", "justLaunched", true, kDirect,
                     "wss://eu1test.game.example/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"ipv6InBrackets", "", false, Json{{"ip", "::1"}, {"port", 3001}},
                     "ws://[::1]:3001/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"noIp", "", false, Json{{"port", 3001}}, nullptr},
        RedirectCase{"noPort", "", false, Json{{"ip", "10.1.2.3"}}, nullptr},
        RedirectCase{"noHostOnHostRoute", "justLaunched", false,
                     Json{{"ip", "10.1.2.3"}, {"port", 3001}}, nullptr},
        RedirectCase{"ipNotAnAddress", "", false, Json{{"ip", "10.1.2.3/evil?x="}, {"port", 3001}},
                     nullptr},
        RedirectCase{"ipAsNumber", "", false, Json{{"ip", 10}, {"port", 3001}}, nullptr},
        RedirectCase{"portZero", "", false, Json{{"ip", "10.1.2.3"}, {"port", 0}}, nullptr},
        RedirectCase{"portTooBig", "", false, Json{{"ip", "10.1.2.3"}, {"port", 65536}}, nullptr},
        RedirectCase{"portAsText", "", false, Json{{"ip", "10.1.2.3"}, {"port", "3001"}}, nullptr},
        RedirectCase{"hostWithPath", "justLaunched", false,
                     Json{{"ip", "10.1.2.3"}, {"port", 3001}, {"host", "evil.example/x?"}},
                     nullptr},
        RedirectCase{"hostWithUserInfo", "justLaunched", false,
                     Json{{"ip", "10.1.2.3"}, {"port", 3001}, {"host", "a@evil.example"}}, nullptr},
        RedirectCase{"hostWithPort", "justLaunched", true,
                     Json{{"ip", "10.1.2.3"}, {"port", 3001}, {"host", "eu1.game.example:8443"}},
                     "wss://eu1test.game.example:8443/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"nonNumericIpOnHostRoute", "justLaunched", false,
                     Json{{"ip", "eu1.game.example"}, {"port", 3001}, {"host", "eu1.game.example"}},
                     "wss://eu1.game.example/socket.io/?EIO=4&transport=websocket"},
        RedirectCase{"ipWithNul", "justLaunched", false,
                     Json{{"ip", std::string("127.0.0.1\0evil", 14)},
                          {"port", 3001},
                          {"host", "eu1.game.example"}},
                     nullptr},
        RedirectCase{"broadcastIp", "", false, Json{{"ip", "255.255.255.255"}, {"port", 3001}},
                     nullptr},
        RedirectCase{"udpPortBeyondRange", "", false, Json{{"ip", "10.1.2.3"}, {"port", 65526}},
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, SrvRdyWithoutDataLogsAndDoesNothing) {
    bootAndStart();
    // The log line then ends right after the event name, and no reload is requested.
    socket().injectNoData("srvRdy");
    frames(1);
    EXPECT_TRUE(logged("[SocketIO] srvMsg received: srvRdy "));
    EXPECT_FALSE(ctl()->connection.reloadScene);
}

// ---- reload requests ----

TEST_F(GameSceneTest, ReconnectButtonLoadsLobbyBeforePlayerAddedAndTheGameSceneAfter) {
    bootAndStart();
    // Set by hand so that the click can be seen to clear it.
    ctl()->connection.udpThread = true;
    ASSERT_TRUE(click(ctl()->objects().reconnectButton));
    // No player has been added yet, so there is no game to return to and the lobby is chosen.
    EXPECT_EQ(ctl()->connection.reloadSceneType, "Lobby");
    EXPECT_FALSE(ctl()->connection.udpThread);
    frames(1);
    EXPECT_EQ(engine->sceneName(), "Lobby");

    // The scene is loaded again directly, which brings a new controller; ctl() therefore has to be
    // asked anew and not kept from before.
    engine->loadSceneNow("scene11");
    frames(1);
    serverSends("playerAdded", Json{{"unit_id", 1}});
    ASSERT_TRUE(click(ctl()->objects().reconnectButton));
    EXPECT_EQ(ctl()->connection.reloadSceneType, "scene11");
    // The scene name is the same before and after this reload, so only the load count can prove it
    // happened.
    const int loads = engine->sceneLoadCount();
    frames(1);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine->sceneName(), "scene11");
}

TEST_F(GameSceneTest, MainMenuOpensTheConfirmAndItsAcceptLoadsLobby) {
    settings.setString("lang", "EN");
    bootAndStart();
    show(ctl()->objects().AttackSettingsPanel, true);
    // The button only asks: it closes the attack settings and opens a confirm request with an
    // empty value. Nothing may be reloaded until the accept below.
    ASSERT_TRUE(click(ctl()->objects().MainMenuButton));
    EXPECT_FALSE(isShown(ctl()->objects().AttackSettingsPanel));
    EXPECT_EQ(ctl()->dialogs().lastConfirmRequest().type, "mainmenu");
    EXPECT_EQ(ctl()->dialogs().lastConfirmRequest().title, "Return to main menu?");
    EXPECT_EQ(ctl()->dialogs().lastConfirmRequest().value, "");
    EXPECT_FALSE(ctl()->connection.reloadScene);
    ctl()->acceptMainMenu();
    frames(1);
    EXPECT_EQ(engine->sceneName(), "Lobby");
}

TEST_F(GameSceneTest, BedWarsSwitchStoresTheBedWarsServerAndReloadsTheGameScene) {
    build.bedWarsAddress = "10.9.9.9";
    bootAndStart();
    ASSERT_TRUE(click(ctl()->objects().bedWarsButton));
    EXPECT_EQ(settings.getString("ip"), "10.9.9.9");
    EXPECT_EQ(settings.getInt("port"), 3506);
    EXPECT_EQ(settings.getString("urlSrv"),
              "ws://10.9.9.9:3506/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(ctl()->connection.reloadSceneType, "scene11");
    // No frame runs after the click's checks begin, so the request is still waiting here and can
    // be read.
    EXPECT_TRUE(ctl()->connection.reloadScene);
}

TEST_F(GameSceneTest, TheLastRequestBeforeTheLoadWins) {
    bootAndStart();
    click(ctl()->objects().reconnectButton);  // "Lobby": no player yet
    // Both requests write the same field, and it is read only when the next fixed step starts the
    // load, so the later scene name replaces the earlier.
    ctl()->bedWarsSwitch();                   // "scene11"
    frames(1);
    EXPECT_EQ(engine->sceneName(), "scene11");
}

// Once a load has started, its target is fixed. Neither a redirect from the server nor the
// reconnect button may add a second load or change the scene.
TEST_F(GameSceneTest, OnceLoadingNoRequestStartsASecondLoad) {
    bootAndStart();
    serverSends("playerAdded", Json{{"unit_id", 1}});
    const int loads = engine->sceneLoadCount();
    ctl()->acceptMainMenu();
    engine->stepFixed(1);  // starts the load; it happens at the end of the frame
    ASSERT_TRUE(ctl()->connection.isSceneLoading);
    const Json redirect{{"ip", "10.1.2.3"}, {"port", 3001}};
    // Delivered at once, because going through a frame would finish the load and the message would
    // come too late to meet it.
    socket().deliverNow("srvRdy", &redirect);
    click(ctl()->objects().reconnectButton);  // would name "scene11"
    engine->stepFixed(2);
    frames(1);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine->sceneName(), "Lobby");
}

TEST_F(GameSceneTest, RequestsWhileLoadingAreRefusedButTheQueueFlagIsNot) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    // Set by hand with no real load behind it, so the flag stays up through the whole test.
    c.connection.isSceneLoading = true;
    c.acceptMainMenu();
    c.bedWarsSwitch();
    EXPECT_FALSE(c.connection.reloadScene);
    // This click does raise the reload flag, so the last protection is the fixed step, which must
    // not start a load while one is marked as running. Three frames give it the chance to do so.
    click(c.objects().reconnectButton);  // no loading condition on this one
    EXPECT_TRUE(c.connection.reloadScene);
    const int loads = engine->sceneLoadCount();
    frames(3);
    EXPECT_EQ(engine->sceneLoadCount(), loads);
}

}  // namespace
}  // namespace rot::test
