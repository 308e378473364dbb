// The game scene's UDP channel over loopback: opening, handshake, position reports, the drain in
// the fixed step, the watchdog, and the receive thread under a flood.
#include <atomic>
#include <chrono>
#include <thread>

#include "game/udp/udp_module.h"
#include "tests/game/stub_avatar.h"
#include "tests/game/udp_peer.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/test_module.h"

namespace rot::test {
namespace {

using namespace game;

using namespace std::chrono_literals;

// Drives the UDP channel of a booted game scene against a `UdpPeer` on loopback. A "playerAdded"
// event opens the channel, its receive thread puts datagrams into `queueData`, and `frames` drains
// that queue on the test's own thread, where the handlers run. Tests either send through the peer
// and wait for the queue to fill, or push into the queue and call `RunTask` or `watchdogCheck`
// directly to leave out network timing. `openTowardsPeer` has to come first, since `clientPort`
// and `handshakeAnswered` need an open channel. `ownAvatarAt` and `putBacks` share the height 7 as
// the mark of an avatar nobody has moved.
class UdpChannelTest : public GameSceneTest {
  protected:
    // The scene connected, with "playerAdded" opening the channel towards the peer.
    // Datagrams of the test type "rec" go to `records`.
    void openTowardsPeer(const std::string& ip = "127.0.0.1",
                         std::function<void(const Json&)> records = {}) {
        settings.setString("ip", ip);
        // The channel adds 10 to the configured port, so 10 is taken off here for it to end up at
        // the peer's real port.
        settings.setInt("port", peer.port() - 10);
        // The quote inside the token makes the handshake tests show that it is escaped in the
        // JSON.
        settings.setString("userToken", "key\"1");
        bootWith<TestModule>("records", [records](EventBinder& b) {
            // An empty function is not bound, so tests without `records` have no handler for
            // "rec".
            if (records) b.datagram("rec", records);
        });
        welcome();
        serverSends("playerAdded", Json{{"sector", 1}, {"minX", 7}});
    }
    UdpModule& udp() const { return module<UdpModule>(); }
    uint16_t clientPort() const { return udp().channel()->localPort(); }
    // The server answers the handshake over UDP and the next step drains it.
    void handshakeAnswered() {
        peer.sendTo(clientPort(), R"({"T":"c","status":"ok"})");
        // The receive thread fills the queue in its own time. Stepping before the answer has
        // arrived would drain nothing and leave the status unchanged.
        ASSERT_TRUE(waitFor([&] { return udp().queueData.size() == 1; }));
        frames(1);
        ASSERT_EQ(udp().ConnectionStatus, UdpStatus::Ok);
    }
    // An own avatar at `position` whose last server position is `server`.
    void ownAvatarAt(Vec2 position, Vec2 server) {
        // Tests call this repeatedly, so the avatar of the previous call is destroyed before its
        // replacement is made.
        if (GameObject* old = ctl()->ownAvatar().userPlayer.get()) engine->destroy(*old);
        // The height 7 is a marker: `putBacks` takes an avatar still at 7 as unmoved, because a
        // put-back writes a height of its own, such as 1000.18.
        StubAvatar& avatar = makeStubAvatar(*engine, {position.x, position.y, 7});
        avatar.serverX = server.x;
        avatar.serverY = server.y;
        own = &avatar;
        standInOwnAvatar().userPlayer = avatar.container()->handle();
    }
    // Where the task tick left the own avatar, when it moved it.
    std::vector<Vec3> putBacks() const {
        GameObject* c = ctl()->ownAvatar().userPlayer.get();
        if (!c || c->worldPosition().z == 7) return {};
        return {c->worldPosition()};
    }
    size_t posEmits() const { return socket().emitsNamed("pos").size(); }

    UdpPeer peer;
    Handle<StubAvatar> own;
};

TEST_F(UdpChannelTest, PlayerAddedOpensTheChannelOnceAtPortPlusTen) {
    openTowardsPeer();
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::Trying);
    EXPECT_TRUE(logged("[udp] ConnectionStatus trying"));
    EXPECT_EQ(udp().IP, "127.0.0.1");
    EXPECT_EQ(udp().port, peer.port());
    EXPECT_TRUE(ctl()->connection.udpThread);
    EXPECT_TRUE(udp().channel()->threadRunning());
    serverSends("playerAdded", Json{{"sector", 2}});
    // The second "playerAdded" names another sector, yet the channel that is already open is kept.
    EXPECT_EQ(udp().openCount(), 1);
}

TEST_F(UdpChannelTest, ANonNumericAddressGivesStatusNoAndPositionsOverSocketIo) {
    openTowardsPeer("game.example");
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::No);
    EXPECT_TRUE(logged("[udp] ConnectionStatus no"));
    EXPECT_FALSE(ctl()->connection.udpThread);
    EXPECT_EQ(udp().channel(), nullptr);
    EXPECT_EQ(ctl()->mode.minX, 7);  // the rest of "playerAdded" went on
    EXPECT_FALSE(isShown(ctl()->objects().ConnectingScreen));
    ownAvatarAt({3, 2}, {0, 0});
    // The avatar is about 3.6 away from its server position, which is within the range that gives
    // a report, and with no channel the report leaves as "pos".
    udp().RunTask();
    EXPECT_EQ(posEmits(), 1u);
}

TEST_F(UdpChannelTest, HandshakeGoesOutEveryFifthTaskTickTenTimesAndNeverAfter) {
    openTowardsPeer();
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 70; ++tick) {
        // A change in `trialsUdp` marks a tick that sent a handshake. The 70 ticks run well past
        // the tenth one at tick 50, so an eleventh would show up.
        const int before = udp().trialsUdp;
        udp().RunTask();
        if (udp().trialsUdp != before) sentAt.push_back(tick);
    }
    EXPECT_EQ(sentAt, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
    ASSERT_TRUE(waitFor([&] { return peer.count() >= 10; }));
    // The wait above ends as soon as ten have arrived. The pause gives a surplus datagram time to
    // come in, so the exact count below means something.
    std::this_thread::sleep_for(20ms);
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 10u);
    for (const auto& d : got) EXPECT_EQ(d, R"({"token":"key\"1"})");
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::Trying);
    EXPECT_FALSE(logged("key\"1"));
}

TEST_F(UdpChannelTest, TheFixedStepRunsTheTaskTickEveryTenthOfASecond) {
    openTowardsPeer();
    // Each handshake stands for five ticks and `runTick` holds those since the last one, so the
    // sum counts ticks across handshakes: two handshakes and a `runTick` of 3 make 13.
    const int ticksBefore = udp().runTick + 5 * udp().trialsUdp;
    frames(50);  // one second of steps
    EXPECT_EQ(udp().runTick + 5 * udp().trialsUdp - ticksBefore, 10);
}

TEST_F(UdpChannelTest, PositionsGoOverUdpWhileOkElseAsPos) {
    openTowardsPeer();
    ownAvatarAt({120.5f, 80}, {120, 80});
    ctl()->control._r = 1;
    udp().RunTask();
    ASSERT_EQ(posEmits(), 1u);
    // The y sent is the world y times 1.5, here 80 * 1.5 = 120. The channel is still trying at
    // this point, so the report goes over the socket.
    EXPECT_EQ(dumpJson(socket().emitsNamed("pos")[0].data), R"({"x":120.5,"y":120.0,"r":1})");
    EXPECT_EQ(ctl()->ownAvatar().control(), own.get());

    handshakeAnswered();  // its frame had no input, which stopped the avatar
    ctl()->control._r = 1;
    udp().RunTask();
    // Fewer than five task ticks have passed while trying, so no handshake was sent and the report
    // is the only datagram the peer gets.
    ASSERT_TRUE(waitFor([&] { return peer.count() == 1; }));
    EXPECT_EQ(peer.received()[0], "120.5;120;1");
    EXPECT_EQ(posEmits(), 1u);

    // The watchdog gave up: back to "pos", although the thread still runs.
    udp().ConnectionStatus = UdpStatus::No;
    udp().RunTask();
    EXPECT_EQ(posEmits(), 2u);
}

// With the camera following, a distance of 0.01 sends nothing, 0.02 to 5.5 sends a report, and
// 5.51 puts the avatar back instead. Without following, 3 sends nothing, but 6 still puts it back.
// The channel is only trying here, so the reports can be counted as "pos" emits.
TEST_F(UdpChannelTest, DistanceDecidesBetweenNothingAReportAndAPutBack) {
    openTowardsPeer();
    struct Case {
        Vec2 position;
        bool follow;
        size_t reports, putBacks;
    } cases[] = {
        {{0.01f, 0}, true, 0, 0}, {{0.02f, 0}, true, 1, 0}, {{5.5f, 0}, true, 1, 0},
        {{0, 5.51f}, true, 0, 1}, {{3, 0}, false, 0, 0},    {{0, -6}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x + c.position.y);
        // Emits pile up over the cases, so each case is judged by the difference.
        const size_t before = posEmits();
        ownAvatarAt(c.position, {0, 0});
        ctl()->camera.cameraPlayerFollow = c.follow;
        udp().RunTask();
        EXPECT_EQ(posEmits() - before, c.reports);
        EXPECT_EQ(putBacks().size(), c.putBacks);
    }
    // The offset of 6 and 2 is a distance of about 6.32, over the limit, so the avatar lands on
    // the server position. Its new height follows from y: 1000 + 18 / 100 = 1000.18.
    ownAvatarAt({10, 20}, {4, 18});
    udp().RunTask();
    ASSERT_EQ(putBacks().size(), 1u);
    EXPECT_FLOAT_EQ(putBacks()[0].x, 4);
    EXPECT_FLOAT_EQ(putBacks()[0].y, 18);
    EXPECT_FLOAT_EQ(putBacks()[0].z, 1000.18f);
}

TEST_F(UdpChannelTest, WithoutAnOwnAvatarEveryTickAsksForGameData) {
    openTowardsPeer();
    const size_t before = socket().emitsNamed("t").size();
    udp().RunTask();
    udp().RunTask();
    auto tasks = socket().emitsNamed("t");
    ASSERT_EQ(tasks.size() - before, 2u);
    EXPECT_EQ(dumpJson(tasks.back().data), R"({"t":"gd"})");
    // Without a connection the tick asks for nothing, so the count stays where it was.
    ctl()->connection.isConnected = false;
    udp().RunTask();
    EXPECT_EQ(socket().emitsNamed("t").size(), tasks.size());
}

TEST_F(UdpChannelTest, WatchdogGivesUpFromTheThirdSilentCheckAndALaterAnswerRecovers) {
    openTowardsPeer();
    handshakeAnswered();
    // The event "t" also carries other tasks, such as the request for game data, so the payload is
    // compared as well.
    auto unsubs = [&] {
        size_t n = 0;
        for (const auto& e : socket().emitsNamed("t"))
            if (dumpJson(e.data) == R"({"t":"unsubUdp"})") ++n;
        return n;
    };
    udp().lastTimePlayersDataReceived = clock.nowMillis();
    clock.advance(3000);
    udp().watchdogCheck();  // exactly 3000 ms: not silent
    EXPECT_EQ(udp().lastTimePlayersTicker, 0);
    // One more millisecond makes 3001, which counts as silent. The next two checks only raise the
    // count, the third gives up, and each later silent check asks to unsubscribe again.
    clock.advance(1);
    udp().watchdogCheck();
    udp().watchdogCheck();
    EXPECT_EQ(unsubs(), 0u);
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::Ok);
    udp().watchdogCheck();
    EXPECT_EQ(unsubs(), 1u);
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::No);
    udp().watchdogCheck();
    EXPECT_EQ(unsubs(), 2u);
    EXPECT_EQ(udp().currentSecondTimestamp, clock.nowMillis());

    // A "ping" while not "ok" is no sign of life; a later "c" is.
    const int64_t stamp = udp().lastTimePingReceivedUDP;
    // The clock moves so that a wrongly refreshed stamp would differ from the saved one.
    clock.advance(500);
    udp().queueData.push(R"({"T":"ping"})");
    frames(1);
    EXPECT_EQ(udp().lastTimePingReceivedUDP, stamp);
    udp().queueData.push(R"({"T":"c","status":"no"})");
    frames(1);
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::No);
    // The type may also come under "title", and only a "c" whose status is "ok" brings the channel
    // back.
    udp().queueData.push(R"({"title":"c","status":"ok"})");
    frames(1);
    EXPECT_EQ(udp().ConnectionStatus, UdpStatus::Ok);
    EXPECT_EQ(udp().lastTimePingReceivedUDP, clock.nowMillis());
    clock.advance(10);
    udp().queueData.push(R"({"T":"ping"})");
    frames(1);
    EXPECT_EQ(udp().lastTimePingReceivedUDP, clock.nowMillis());

    // A fresh player record resets the count.
    udp().lastTimePlayersDataReceived = clock.nowMillis();
    udp().watchdogCheck();
    EXPECT_EQ(udp().lastTimePlayersTicker, 0);
}

TEST_F(UdpChannelTest, OverSevenHundredWaitingRequestsAReloadAndHandlesNone) {
    int players = 0;
    openTowardsPeer("127.0.0.1", [&](const Json&) { ++players; });
    for (int i = 0; i < 700; ++i) udp().queueData.push(R"({"T":"rec"})");
    frames(1);
    // One step handles at most 36 datagrams, which leaves 664 of the 700.
    EXPECT_EQ(players, 36);
    EXPECT_FALSE(ctl()->connection.reloadScene);
    // 664 + 37 = 701, the first backlog over the limit. The step then asks for a reload and leaves
    // the handler count at 36.
    for (int i = 0; i < 37; ++i) udp().queueData.push(R"({"T":"rec"})");
    ASSERT_EQ(udp().queueData.size(), 701u);
    frames(1);
    EXPECT_EQ(players, 36);
    EXPECT_TRUE(ctl()->connection.reloadScene);
    EXPECT_EQ(ctl()->connection.reloadSceneType, "Lobby");
}

TEST_F(UdpChannelTest, OnlyTheServersAddressIsTaken) {
    openTowardsPeer("127.0.0.2");
    ASSERT_EQ(udp().ConnectionStatus, UdpStatus::Trying);
    peer.sendTo(clientPort(), R"({"T":"ping"})");  // from 127.0.0.1
    // That nothing arrives cannot be waited for, so the receive thread gets a fixed time in which
    // it could have queued the datagram.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(udp().queueData.size(), 0u);
}

// The server's address written another way than the socket reports it still matches.
TEST_F(UdpChannelTest, AnIpWrittenAnotherWayStillTakesTheServersDatagrams) {
    UdpSocket probe;
    if (!probe.open(UdpSocket::Family::V6)) GTEST_SKIP() << "no IPv6 sockets here";
    // This is the IPv4-mapped IPv6 spelling of the loopback address, in capitals, so comparing the
    // addresses as plain text would miss the match.
    openTowardsPeer("::FFFF:127.0.0.1");
    ASSERT_EQ(udp().ConnectionStatus, UdpStatus::Trying);
    peer.sendTo(clientPort(), R"({"T":"ping"})");
    EXPECT_TRUE(waitFor([&] { return udp().queueData.size() == 1; }));
}

// Datagrams are text: one that is not UTF-8 is dropped with a line, and the channel goes on.
TEST_F(UdpChannelTest, ADatagramThatIsNotUtf8IsDroppedAndTheChannelGoesOn) {
    openTowardsPeer();
    // The bytes ff and fe never occur in UTF-8. The next datagram has a lead byte c3 without the
    // continuation byte it needs.
    peer.sendTo(clientPort(), "{\"T\":\"p\",\"name\":\"\xff\xfe\"}");
    peer.sendTo(clientPort(), "\xc3\x28");
    peer.sendTo(clientPort(), R"({"T":"ping"})");
    ASSERT_TRUE(waitFor([&] { return udp().queueData.size() == 1; }));
    // Leaves time for a late extra entry before the one in the queue is taken and compared.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(udp().queueData.take(), R"({"T":"ping"})");
    EXPECT_TRUE(ctl()->connection.udpThread);
    EXPECT_TRUE(udp().channel()->threadRunning());
    EXPECT_FALSE(ctl()->connection.reconnectShow);
    EXPECT_TRUE(logged("not UTF-8"));
}

TEST_F(UdpChannelTest, FloodStopsTheReceiverAt800AndTheSceneEndsCleanly) {
    openTowardsPeer();
    const uint16_t target = clientPort();
    // Written by the test thread and read by the flooding one, hence atomic.
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        UdpSocket s;
        s.open(UdpSocket::Family::V4);
        // The client takes datagrams from the server's address only, so flood from it.
        while (flooding) {
            s.sendTo("127.0.0.1", target, R"({"T":"p","id":1})");
            std::this_thread::sleep_for(50us);
        }
    });
    // No frame runs during this wait, so nothing drains the queue and it grows until the receiver
    // stops by itself.
    const bool stopped = waitFor([&] { return !ctl()->connection.udpThread.load(); }, 10s);
    flooding = false;
    // The join comes before the assertion, because a failed ASSERT returns at once and destroying
    // a thread that is still joinable ends the process.
    flood.join();
    ASSERT_TRUE(stopped);
    // The `udpThread` flag can drop before the thread has finished, so its end is awaited
    // separately.
    ASSERT_TRUE(waitFor([&] { return !udp().channel()->threadRunning(); }));
    EXPECT_EQ(udp().queueData.size(), 800u);
    EXPECT_TRUE(ctl()->connection.reconnectShow);

    frames(1);  // shows the overlay, then finds more than 700 waiting
    EXPECT_TRUE(isShown(ctl()->objects().reconnectObj));
    EXPECT_TRUE(ctl()->connection.reloadScene);
    frames(2);  // the reload runs
    EXPECT_EQ(engine->find("TestSocketIO"), nullptr);
}

TEST_F(UdpChannelTest, TheLoopDrainsWhileTheThreadQueuesInArrivalOrder) {
    std::vector<int> ids;
    // The handler runs inside `frames` on the test thread, so `ids` needs no lock although the
    // datagrams come in on another thread.
    openTowardsPeer("127.0.0.1",
                    [&](const Json& d) { ids.push_back(getInt(d, "id").value_or(-1)); });
    const int64_t opened = udp().lastTimePingReceivedUDP;
    const uint16_t target = clientPort();
    std::thread sender([&] {
        for (int i = 0; i < 200; ++i) {
            peer.sendTo(target, R"({"T":"rec","id":)" + std::to_string(i) + "}");
            std::this_thread::sleep_for(1500us);
        }
    });
    // The deadline uses real time, as the scene's `clock` moves only when the loop advances it.
    // Sending takes at least 200 * 1.5 ms = 300 ms, so receiving and draining overlap.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (ids.size() < 200 && std::chrono::steady_clock::now() < end) {
        clock.advance(20);
        frames(1);
        std::this_thread::sleep_for(1ms);
    }
    sender.join();
    ASSERT_EQ(ids.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ids[i], i);
    EXPECT_GT(udp().lastTimePingReceivedUDP, opened);
    EXPECT_TRUE(ctl()->connection.udpThread);
    EXPECT_FALSE(ctl()->connection.reconnectShow);
}

// Nothing is sent, so the receive thread sits blocked in its receive call. Loading another scene
// has to wake and join it, and the limit covers the whole load.
TEST_F(UdpChannelTest, SceneEndJoinsABlockedReceiveThreadWithin100Ms) {
    openTowardsPeer();
    ASSERT_TRUE(udp().channel()->threadRunning());
    const auto start = std::chrono::steady_clock::now();
    h.loadScene("Lobby");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 100ms);
}

}  // namespace
}  // namespace rot::test
