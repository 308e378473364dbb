// The fixed-step routine: timers counted in 32-bit floats by the step time, the early ends, the
// connect time-out, the ping and overlay check, the fades and the per-step pieces built so far.
#include "game/notices/notices_module.h"
#include "game/udp/udp_module.h"
#include "items/inventory_window.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// The number of steps after which a float timer counted by dt first passes `limit`.
int stepsUntilAbove(float limit, float dt) {
    float t = 0;
    int n = 0;
    while (!(t > limit)) {
        t += dt;
        ++n;
    }
    return n;
}

// The number of steps after which a float timer counted down from `start` by dt is <= 0.
int stepsUntilAtMostZero(float start, float dt) {
    float t = start;
    int n = 0;
    while (t > 0) {
        t -= dt;
        ++n;
    }
    return n;
}

TEST_F(GameSceneTest, ConnectTimeOutFiresAtTheFirstStepAboveFiveSecondsAndReloadsNext) {
    bootAndStart();  // start-up and the first step
    const int fireAt = stepsUntilAbove(5.0f, engine->fixedStep());
    frames(fireAt - 2);
    EXPECT_FALSE(logged("No answer"));
    EXPECT_TRUE(ctl()->connection.pingStarted);
    frames(1);
    EXPECT_TRUE(logged("No answer"));
    EXPECT_FALSE(ctl()->connection.pingStarted);
    EXPECT_TRUE(ctl()->connection.reloadScene);
    EXPECT_EQ(engine->sceneName(), "scene11");
    // A "welcome" arriving now still logs in; the reload still happens.
    welcome();
    EXPECT_EQ(engine->sceneName(), "Lobby");
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().back().event, "newPlayer");
}

TEST_F(GameSceneTest, WelcomeStopsTheConnectTimeOut) {
    bootAndStart();
    welcome();
    frames(400);
    EXPECT_FALSE(logged("No answer"));
    EXPECT_EQ(engine->sceneName(), "scene11");
}

TEST_F(GameSceneTest, SevenHundredWaitingDatagramsAreFineSevenHundredAndOneReload) {
    bootAndStart();
    for (int i = 0; i < 700; ++i) module<UdpModule>().queueData.push("{}");
    const float before = ctl()->connection.pingTime;
    frames(1);
    EXPECT_FALSE(ctl()->connection.reloadScene);
    EXPECT_GT(ctl()->connection.pingTime, before);

    // The drain took some in that step: fill up to one over the limit.
    UdpQueue& queue = module<UdpModule>().queueData;
    while (queue.size() < 701) queue.push("{}");
    ctl()->dialogs().alertOpacity = 1.0f;
    const float pingTime = ctl()->connection.pingTime, targetTime = ctl()->timers.targetTime;
    frames(1);
    TestSocketIO& c = *ctl();
    EXPECT_TRUE(c.connection.reloadScene);
    EXPECT_EQ(c.connection.reloadSceneType, "Lobby");
    // The rest of that step was skipped.
    EXPECT_FLOAT_EQ(c.connection.pingTime, pingTime);
    EXPECT_FLOAT_EQ(c.timers.targetTime, targetTime);
    EXPECT_FLOAT_EQ(c.dialogs().alertOpacity, 1.0f);
    frames(1);
    EXPECT_EQ(engine->sceneName(), "Lobby");
}

TEST_F(GameSceneTest, QueueOverflowKeepsAnEarlierGameSceneRequest) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    c.connection.reloadSceneType = "scene11";  // named by an earlier request
    c.connection.isSceneLoading = true;        // that load is under way: the step must go on
    for (int i = 0; i < 701; ++i) module<UdpModule>().queueData.push("{}");
    const int loads = engine->sceneLoadCount();
    frames(1);
    EXPECT_TRUE(c.connection.reloadScene);
    EXPECT_EQ(c.connection.reloadSceneType, "scene11");
    EXPECT_EQ(engine->sceneLoadCount(), loads);
}

TEST_F(GameSceneTest, WhileLoadingThePendingReloadDoesNotEndTheStep) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    c.connection.isSceneLoading = true;
    c.connection.reloadScene = true;
    c.dialogs().alertOpacity = 1.0f;
    const float pingTime = c.connection.pingTime;
    frames(1);
    EXPECT_GT(c.connection.pingTime, pingTime);
    EXPECT_LT(c.dialogs().alertOpacity, 1.0f);
}

// A load that cannot start says why, once, and leaves the way open for a later request.
TEST_F(GameSceneTest, AFailedSceneLoadClearsTheRequestSoALaterOneCanLoad) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    c.connection.reloadSceneType = "nowhere";
    c.connection.reloadScene = true;
    logLines.clear();
    frames(3);
    EXPECT_FALSE(c.connection.isSceneLoading);
    EXPECT_FALSE(c.connection.reloadScene);
    int lines = 0;
    for (const auto& l : logLines) lines += l.find("cannot load the scene") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(engine->sceneName(), "scene11");
    c.acceptMainMenu();
    frames(2);
    EXPECT_EQ(engine->sceneName(), "Lobby");
}

// Steps until the next "ping1" goes out, with the clock fixed at `now`.
void stepToNextPing(ScriptedSocketIo& s, const std::function<void(int)>& frames) {
    const size_t pings = s.emitsNamed("ping1").size();
    for (int i = 0; i < 200 && s.emitsNamed("ping1").size() == pings; ++i) frames(1);
}

TEST_F(GameSceneTest, OverlayShowsWhenTheLastPongIsOlderThan5000Ms) {
    bootAndStart();
    welcome();
    auto run = [this](int n) { frames(n); };
    for (int age : {5000, 5001, 4000}) {
        SCOPED_TRACE(age);
        serverSends("pong1", Json::object());
        const int64_t pongAt = clock.nowMillis();
        clock.set(pongAt + age);
        stepToNextPing(socket(), run);
        EXPECT_EQ(isShown(ctl()->objects().reconnectObj), age > 5000);
    }
}

TEST_F(GameSceneTest, UdpAgeCountsOnlyWhileTheChannelIsOk) {
    bootAndStart();
    auto run = [this](int n) { frames(n); };
    TestSocketIO& c = *ctl();
    UdpModule& udp = module<UdpModule>();
    udp.lastTimePingReceivedUDP = clock.nowMillis() - 6000;
    stepToNextPing(socket(), run);
    EXPECT_FALSE(isShown(c.objects().reconnectObj));
    udp.ConnectionStatus = UdpStatus::Ok;
    stepToNextPing(socket(), run);
    EXPECT_TRUE(isShown(c.objects().reconnectObj));
}

TEST_F(GameSceneTest, ReconnectFlagShowsTheOverlayAgainRightAfterTheCheckHidesIt) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    c.connection.reconnectShow = true;
    const size_t pings = socket().emitsNamed("ping1").size();
    while (socket().emitsNamed("ping1").size() == pings) {
        frames(1);
        if (socket().emitsNamed("ping1").size() == pings) {
            ASSERT_TRUE(isShown(c.objects().reconnectObj));
        }
    }
    EXPECT_FALSE(isShown(c.objects().reconnectObj));  // the check ran last in that step
    frames(1);
    EXPECT_TRUE(isShown(c.objects().reconnectObj));
}

TEST_F(GameSceneTest, PingGoesOutUnconnectedAndSubOnlyWhileConnected) {
    bootAndStart();
    frames(240);  // 4.8 s, before the connect time-out
    EXPECT_EQ(socket().emitsNamed("ping1").size(), 2u);
    EXPECT_TRUE(socket().emitsNamed("sub").empty());
    EXPECT_EQ(dumpJson(socket().emitsNamed("ping1")[0].data), "{}");
    engine->loadSceneNow("scene11");
    frames(1);
    welcome();
    frames(260);
    EXPECT_EQ(socket().emitsNamed("sub").size(), 1u);
    EXPECT_EQ(dumpJson(socket().emitsNamed("sub")[0].data), "{}");
}

struct SecurityCase {
    const char* lang;
    const char* counted;  // caption with 4 left
    const char* done;
};

TEST_F(GameSceneTest, SecurityCountdownUnlocksNextFiveAndAQuarterSecondsAfterTheClick) {
    for (const SecurityCase& sc :
         {SecurityCase{"EN", "Next (", "Next"}, SecurityCase{"RU", "Далее (", "Далее"}}) {
        SCOPED_TRACE(sc.lang);
        settings.setString("lang", sc.lang);
        bootAndStart();
        welcome();  // keeps the scene past the connect time-out
        TestSocketIO& c = *ctl();
        const SceneObjects& o = c.objects();
        show(o.securityPanel, true);
        // What the security window's next button does.
        c.timers.securityNextStageTime = 5;
        c.timers.securityNextStageTimer = 1.25f;
        const float dt = engine->fixedStep();
        const int first = stepsUntilAtMostZero(1.25f, dt), period = stepsUntilAtMostZero(1.0f, dt);
        frames(first - 1);
        EXPECT_EQ(textOf(o.securityNextAndTimer), "");
        frames(1);
        for (int left = 4; left >= 1; --left) {
            EXPECT_EQ(textOf(o.securityNextAndTimer), sc.counted + std::to_string(left) + ")");
            EXPECT_FALSE(isInteractable(o.securityNextButton));
            frames(period - 1);
            EXPECT_EQ(textOf(o.securityNextAndTimer), sc.counted + std::to_string(left) + ")");
            frames(1);
        }
        // About 5.25 s after the click.
        EXPECT_NEAR((first + 4 * period) * dt, 5.25f, 0.1f);
        EXPECT_EQ(textOf(o.securityNextAndTimer), sc.done);
        EXPECT_TRUE(isInteractable(o.securityNextButton));
    }
}

TEST_F(GameSceneTest, AlertLinesFadeToExactlyZeroAndRestart) {
    bootAndStart();
    welcome();
    TestSocketIO& c = *ctl();
    const SceneObjects& o = c.objects();
    c.dialogs().alertOpacity = 1.0f;
    c.dialogs().alertOkOpacity = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(c.dialogs().alertOpacity, 1.0f - 0.17f * 0.02f);
    EXPECT_FLOAT_EQ(alphaOf(o.AlertInfoText), c.dialogs().alertOpacity);
    EXPECT_FLOAT_EQ(alphaOf(o.AlertOk), c.dialogs().alertOkOpacity);
    frames(300);  // 6 s: the alert line is out, the ok line not yet
    EXPECT_EQ(c.dialogs().alertOpacity, 0.0f);
    EXPECT_GT(c.dialogs().alertOkOpacity, 0.0f);
    EXPECT_EQ(alphaOf(o.AlertInfo), 0.0f);
    frames(50);
    EXPECT_EQ(c.dialogs().alertOkOpacity, 0.0f);
    EXPECT_EQ(alphaOf(o.AlertOkText), 0.0f);
    c.dialogs().alertOpacity = 1.0f;
    frames(1);
    EXPECT_GT(alphaOf(o.AlertInfo), 0.99f);
    // The colour stays; only the alpha moves.
    EXPECT_FLOAT_EQ(colorOf(o.AlertInfo).r, Color::rgba8(150, 30, 30).r);
}

TEST_F(GameSceneTest, RespawnBackgroundFadesInTwoAndAHalfSeconds) {
    bootAndStart();
    const SceneObjects& o = ctl()->objects();
    frames(120);
    EXPECT_GT(alphaOf(o.respawnBackgroundImage), 0.0f);
    frames(10);
    EXPECT_EQ(ctl()->timers.cameraOpacity, 0.0f);
    EXPECT_EQ(alphaOf(o.respawnBackgroundImage), 0.0f);
}

TEST_F(GameSceneTest, DropAndDestroyConfirmationsFollowThePendingSlots) {
    bootAndStart();
    auto* items = ctl()->module<items::InventoryWindow>();
    frames(1);
    EXPECT_FALSE(isShown(items->InventoryDropConfirmWindow));
    EXPECT_FALSE(isShown(items->destroyItemPanel));
    items->dropItemSlotID = 0;
    frames(1);
    EXPECT_TRUE(isShown(items->InventoryDropConfirmWindow));
    EXPECT_FALSE(isShown(items->destroyItemPanel));
    items->dropItemSlotID = -1;
    items->destroyItemSlotID = 12;
    frames(1);
    EXPECT_FALSE(isShown(items->InventoryDropConfirmWindow));
    EXPECT_TRUE(isShown(items->destroyItemPanel));
}

TEST_F(GameSceneTest, NoticeObjectShowsAtTheTaskTickWhileItsTimerRuns) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    NoticesModule& notices = module<NoticesModule>();
    notices.alertObjTimer = 0.5f;
    frames(5);  // a task tick has passed
    EXPECT_TRUE(isShown(c.objects().alertObj));
    frames(30);
    EXPECT_FALSE(isShown(c.objects().alertObj));
    EXPECT_FALSE(notices.alertObjBool);
}

TEST_F(GameSceneTest, ShootJoystickStandInHiddenWhileTheAimStepCannotRun) {
    bootAndStart();
    show(ctl()->objects().fakeShootJoystick, true);
    frames(1);
    EXPECT_FALSE(isShown(ctl()->objects().fakeShootJoystick));
}

}  // namespace
}  // namespace rot::test
