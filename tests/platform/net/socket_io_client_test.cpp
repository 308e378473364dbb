// The socket.io client against the real socket.io server (devserver/server.mjs).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/base/log.h"
#include "platform/net/socket_io_client.h"
#include "tests/platform/net/dev_server.h"

namespace rot {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the server does on the test's requests.
constexpr const char* kScenarioText = R"({
  "lobby": {
    "events": {
      "echo": [{"echo": "echo"}],
      "askTricky": [{"emit": "tricky", "data": {"z": "\"q\" \\ \n\t\u0001", "a": "Привет 😀", "m": [1, 2.5, -3e-7, null, true]}}],
      "askDisconnect": [{"disconnect": true}],
      "askLarge": [{"emitLarge": "large", "bytes": 100000}],
      "askStopPings": [{"stopPings": true}],
      "askGarbage": [
        {"raw": "garbage"}, {"raw": ""}, {"raw": "4"}, {"raw": "42"}, {"raw": "42["},
        {"raw": "42{}"}, {"raw": "42[1,2]"}, {"raw": "49"}, {"raw": "4/other,[\"x\"]"},
        {"raw": "0{\"sid\":\"again\"}"}, {"raw": "40"}, {"raw": "42[\"deep\",DEEP]"},
        {"rawBinary": "00ff10"},
        {"emit": "afterGarbage", "data": {}}
      ]
    }
  }
})";

// The scenario, with DEEP standing for JSON nested deeper than the client accepts.
std::string scenario() {
    std::string text = kScenarioText;
    text.replace(text.find("DEEP"), 4, std::string(300, '[') + std::string(300, ']'));
    return text;
}

// Records every event the client delivered, with the thread it ran on.
struct Seen {
    std::string name;
    std::optional<Json> data;
    std::thread::id thread;
    Clock::time_point at;
};

class SocketIoClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why = test::DevServer::unavailableReason();
        if (!why.empty()) GTEST_SKIP() << why;
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view line) {
            std::lock_guard lock(logMutex_);
            logLines_.emplace_back(line);
        });
    }

    void TearDown() override {
        client_.reset();
        log::setSink(nullptr);
        log::setLimits({});
    }

    bool startServer(std::vector<std::string> extra = {}) {
        return server_.start(scenario(), extra);
    }

    // Makes the client with short reconnect delays and registers recorders for `names`.
    void makeClient(SocketIoOptions options = {}) {
        options.reconnectDelay = 50ms;
        options.reconnectDelayMax = 200ms;
        client_ = makeSocketIoClient(options);
        for (const char* name : {"open", "error", "close", "closed", "welcome", "echo", "tricky",
                                 "large", "afterGarbage", "pong1"}) {
            client_->on(name, [this, name](const Json* data) {
                seen_.push_back(Seen{name, data ? std::optional<Json>(*data) : std::nullopt,
                                     std::this_thread::get_id(), Clock::now()});
            });
        }
    }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& s : seen_) n += s.name == name;
        return n;
    }

    const Seen* last(const std::string& name) const {
        for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }

    // Polls on this (the main) thread until `done` or the time limit.
    bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            client_->poll();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    bool waitFor(const std::string& name, int n = 1, std::chrono::milliseconds limit = 5s) {
        return pollUntil([&] { return count(name) >= n; }, limit);
    }

    void connectTo(const std::string& url) {
        client_->setUrl(url);
        client_->connect();
    }

    // The server started and a client with `options` connected to its lobby and welcomed.
    bool connectedWith(SocketIoOptions options) {
        if (!startServer()) return false;
        makeClient(options);
        connectTo(server_.lobbyUrl());
        return waitFor("welcome");
    }

    // Waits without polling, as a stalled main thread does.
    bool waitUntilLogged(const std::string& needle, std::chrono::milliseconds limit = 5s) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (logged(needle)) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    bool logged(const std::string& needle) {
        std::lock_guard lock(logMutex_);
        for (const auto& l : logLines_) {
            if (l.find(needle) != std::string::npos) return true;
        }
        return false;
    }

    test::DevServer server_;
    std::unique_ptr<SocketIoClient> client_;
    std::vector<Seen> seen_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

TEST_F(SocketIoClientTest, ConnectsAndRunsOpenThenWelcomeOnTheMainThread) {
    ASSERT_TRUE(startServer());
    makeClient();
    client_->emit("early", Json::object());  // before connect: dropped, no crash
    EXPECT_FALSE(client_->isConnected());
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    EXPECT_TRUE(client_->isConnected());
    ASSERT_GE(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].name, "open");
    ASSERT_TRUE(seen_[0].data && seen_[0].data->contains("sid"));
    EXPECT_EQ(seen_[1].name, "welcome");
    ASSERT_TRUE(seen_[1].data.has_value());  // the server sent {}
    for (const auto& s : seen_) EXPECT_EQ(s.thread, std::this_thread::get_id()) << s.name;
    EXPECT_EQ(count("error"), 0);

    // A second handler replaces the first.
    int replaced = 0;
    client_->on("pong1", [&](const Json*) { ++replaced; });
    client_->emit("ping1", Json::object());
    ASSERT_TRUE(pollUntil([&] { return replaced == 1; }));
    EXPECT_EQ(count("pong1"), 0);

    client_->close();
    client_->close();
    ASSERT_TRUE(waitFor("closed"));
    std::this_thread::sleep_for(300ms);  // longer than the reconnect delay
    client_->poll();
    EXPECT_EQ(count("closed"), 1);
    EXPECT_EQ(count("welcome"), 1);  // no reconnect after close()
    EXPECT_FALSE(client_->isConnected());
}

TEST_F(SocketIoClientTest, EventsBothWaysKeepUnicodeEscapesAndMemberOrder) {
    ASSERT_TRUE(startServer());
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));

    Json sent = Json::object();
    sent["zeta"] = "\"quoted\" back\\slash / \b\f\n\r\t \x01 \x1f";
    sent["alpha"] = "Привет, мир 😀 中文 \xE2\x80\xA8";
    sent["mid"] = Json::array({1, -2.5, 1e300, nullptr, false, Json::object({{"y", 1}, {"b", 2}})});
    sent["empty"] = "";
    client_->emit("echo", sent);
    ASSERT_TRUE(waitFor("echo"));
    ASSERT_TRUE(last("echo")->data.has_value());
    EXPECT_EQ(dumpJson(*last("echo")->data), dumpJson(sent));

    // The server's own view of what we sent.
    ASSERT_TRUE(pollUntil([&] {
        for (const auto& r : server_.records()) {
            if (r.value("event", "") == "echo") return true;
        }
        return false;
    }));
    for (const auto& r : server_.records()) {
        if (r.value("event", "") == "echo") {
            EXPECT_EQ(dumpJson(r["data"]), dumpJson(sent));
        }
    }

    client_->emit("askTricky", Json::object());
    ASSERT_TRUE(waitFor("tricky"));
    EXPECT_EQ(dumpJson(*last("tricky")->data),
              R"({"z":"\"q\" \\ \n\t\u0001","a":"Привет 😀","m":[1,2.5,-3e-07,null,true]})");
}

// A handler that throws loses its own event only; the ones queued after it run on the next poll.
TEST_F(SocketIoClientTest, AThrowingHandlerLeavesTheLaterEventsForTheNextPoll) {
    ASSERT_TRUE(startServer());
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    std::vector<int> ran;
    client_->on("echo", [&](const Json* data) {
        const int n = data ? getInt(*data, "n").value_or(-1) : -1;
        ran.push_back(n);
        if (n == 1) throw std::runtime_error("handler failed");
    });
    for (int n = 1; n <= 3; ++n) client_->emit("echo", Json{{"n", n}});
    std::this_thread::sleep_for(300ms);  // all three wait for one poll
    const auto end = Clock::now() + 5s;
    while (ran.size() < 3 && Clock::now() < end) {
        try {
            client_->poll();
        } catch (const std::runtime_error&) {
            // Nothing else ran in the poll that threw.
            EXPECT_EQ(ran, std::vector<int>{1});
        }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(SocketIoClientTest, CarriesAOneMegabytePayloadBothWays) {
    ASSERT_TRUE(startServer());
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    std::string big(1 << 20, 'a');
    for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('b' + i % 20);
    client_->emit("echo", Json{{"s", big}});
    ASSERT_TRUE(waitFor("echo", 1, 10s));
    ASSERT_TRUE(last("echo")->data && last("echo")->data->contains("s"));
    EXPECT_TRUE((*last("echo")->data)["s"] == big);
    EXPECT_EQ(count("close"), 0);
}

TEST_F(SocketIoClientTest, ReconnectsByItselfAfterTheServerDisconnects) {
    ASSERT_TRUE(startServer());
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    client_->emit("askDisconnect", Json::object());
    ASSERT_TRUE(waitFor("close"));
    ASSERT_TRUE(waitFor("welcome", 2));
    EXPECT_EQ(count("open"), 2);
    EXPECT_TRUE(client_->isConnected());
    // The new connection carries events.
    client_->emit("echo", Json{{"n", 2}});
    ASSERT_TRUE(waitFor("echo"));
    EXPECT_EQ(dumpJson(*last("echo")->data), R"({"n":2})");
}

TEST_F(SocketIoClientTest, KilledServerGivesCloseThenErrorAndNoHang) {
    ASSERT_TRUE(startServer());
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    server_.signal(SIGKILL);
    ASSERT_TRUE(waitFor("close"));
    EXPECT_FALSE(client_->isConnected());
    client_->emit("echo", Json::object());  // while down: dropped, never fails
    ASSERT_TRUE(waitFor("error", 2));       // reconnect attempts are refused
    auto closeAt = last("close")->at;
    for (const auto& s : seen_) {
        if (s.name == "error") {
            EXPECT_GT(s.at, closeAt);
        }
    }
    auto before = Clock::now();
    client_.reset();
    EXPECT_LT(Clock::now() - before, 500ms);
}

TEST_F(SocketIoClientTest, NoticesAServerThatStopsPinging) {
    ASSERT_TRUE(startServer({"--ping-interval", "300", "--ping-timeout", "200"}));
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    // Several ping rounds pass: we answer each, so the server keeps us.
    EXPECT_FALSE(waitFor("close", 1, 1200ms));
    auto asked = Clock::now();
    client_->emit("askStopPings", Json::object());
    ASSERT_TRUE(waitFor("close", 1, 2s));
    // The last ping came at most one interval before the request: interval + timeout after it.
    EXPECT_LT(last("close")->at - asked, 500ms + 300ms);
    EXPECT_NE(dumpJson(*last("close")->data).find("no ping"), std::string::npos);
}

TEST_F(SocketIoClientTest, OversizedMessageClosesTheConnectionWithALogLine) {
    SocketIoOptions options;
    options.maxMessageSize = 64 * 1024;
    ASSERT_TRUE(connectedWith(options));
    client_->emit("askLarge", Json::object());
    ASSERT_TRUE(waitFor("close"));
    EXPECT_EQ(count("large"), 0);
    EXPECT_TRUE(logged("exceeded 65536 bytes"));
    ASSERT_TRUE(waitFor("welcome", 2));  // and it comes back
}

// A main thread that stalls under a flood: the bytes waiting for it are bounded.
TEST_F(SocketIoClientTest, TooManyBytesWaitingForTheMainThreadCloseAndReconnect) {
    SocketIoOptions options;
    options.maxQueuedBytes = 250 * 1000;
    ASSERT_TRUE(connectedWith(options));
    // Five events of 100 000 bytes arrive while nothing polls.
    for (int i = 0; i < 5; ++i) client_->emit("askLarge", Json::object());
    ASSERT_TRUE(waitUntilLogged("would exceed 250000 bytes"));
    ASSERT_TRUE(waitFor("close"));
    EXPECT_EQ(count("large"), 2);
    ASSERT_TRUE(waitFor("welcome", 2));  // and it comes back
    client_->emit("askLarge", Json::object());
    ASSERT_TRUE(waitFor("large", 3));
}

TEST_F(SocketIoClientTest, GarbageFramesAreLoggedAndDroppedWhileTheConnectionStays) {
    log::Limits everyLine;  // each kind of garbage is looked for in the log
    everyLine.burst = 100;
    log::setLimits(everyLine);
    ASSERT_TRUE(startServer());
    makeClient();
    connectTo(server_.lobbyUrl());
    ASSERT_TRUE(waitFor("welcome"));
    client_->emit("askGarbage", Json::object());
    ASSERT_TRUE(waitFor("afterGarbage"));
    EXPECT_EQ(count("close"), 0);
    EXPECT_EQ(count("open"), 1);
    EXPECT_TRUE(client_->isConnected());
    EXPECT_TRUE(logged("malformed packet"));
    EXPECT_TRUE(logged("binary"));
    EXPECT_TRUE(logged("nested too deeply"));
    client_->emit("echo", Json{{"still", true}});
    ASSERT_TRUE(waitFor("echo"));
}

TEST_F(SocketIoClientTest, BadUrlAndRefusedPortReportError) {
    makeClient();
    connectTo("http://127.0.0.1:1/");
    ASSERT_TRUE(waitFor("error"));
    EXPECT_EQ(dumpJson(*last("error")->data), R"({"message":"bad URL"})");
    // A port nobody listens on: refused, retried, refused again.
    connectTo("ws://127.0.0.1:1/socket.io/?EIO=4&transport=websocket");
    ASSERT_TRUE(waitFor("error", 3));
    client_->close();
    ASSERT_TRUE(waitFor("closed"));
}

TEST_F(SocketIoClientTest, ListenerThatNeverAnswersTimesOutAndDoesNotHoldUpDestruction) {
    // The kernel completes the TCP handshake for a listening socket nobody accepts on, so the
    // client waits for a WebSocket answer that never comes.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string url = "ws://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) +
                      "/socket.io/?EIO=4&transport=websocket";

    SocketIoOptions options;
    options.connectTimeout = 200ms;
    makeClient(options);
    connectTo(url);
    ASSERT_TRUE(waitFor("error", 1, 2s));
    EXPECT_EQ(dumpJson(*last("error")->data), R"({"message":"connect timed out"})");
    auto before = Clock::now();
    client_.reset();  // while the next attempt waits on the silent listener
    EXPECT_LT(Clock::now() - before, 200ms);
    close(fd);
}

}  // namespace
}  // namespace rot
