// The system ping: real echoes on loopback, failures that always finish.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/ping/ping_service.h"

namespace rot {
namespace {

using Clock = std::chrono::steady_clock;

// Polls until the ping is done or the limit has passed. The flag is read once more at the end, so
// a ping that finishes during the last sleep still counts.
bool waitDone(const Ping& p, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!p.done() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return p.done();
}

TEST(SystemPing, LoopbackAddressesAnswer) {
    SystemPingService service;
    for (const char* address : {"127.0.0.1", "127.0.0.4"}) {
        auto ping = service.start(address);
        ASSERT_TRUE(waitDone(*ping, std::chrono::milliseconds(3000))) << address;
        EXPECT_GE(ping->millis(), 0) << address;
        EXPECT_LT(ping->millis(), 1000) << address;
    }
}

// Only complete numeric addresses are accepted: host names, trailing text and three-part forms
// fail. The ping is already done when start() returns, hence no wait here.
TEST(SystemPing, AnAddressThatIsNoNumberFailsAtOnce) {
    SystemPingService service;
    for (const char* address :
         {"", "localhost", "eu.example.org", "127.0.0.1; rm -rf /", "1.2.3"}) {
        auto ping = service.start(address);
        EXPECT_TRUE(ping->done()) << address;
        EXPECT_EQ(ping->millis(), -1) << address;
    }
}

TEST(SystemPing, NoAnswerFailsAfterTheTimeOut) {
    // A documentation-only address: nothing answers (or the network refuses at once).
    const auto t0 = Clock::now();
    EXPECT_EQ(pingOnce("203.0.113.7", 9, 300), -1);
    // The bound is well above the 300 passed in, to leave room for a slow machine while still
    // catching a hang.
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(1500));
}

TEST(SystemPing, AConnectionAcceptedOrRefusedIsAnAnswer) {
    // A listening port, then the same port closed: both answer.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one and the test cannot clash with a port
    // in use; getsockname then reads it back.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    socklen_t length = sizeof a;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length), 0);
    const int port = ntohs(a.sin_port);
    // No accept() is needed: the kernel completes the handshake for a listening socket.
    EXPECT_GE(connectPingOnce("127.0.0.1", port, 1000), 0);
    ::close(fd);
    EXPECT_GE(connectPingOnce("127.0.0.1", port, 1000), 0);
    EXPECT_EQ(connectPingOnce("not an address", port, 1000), -1);
}

TEST(SystemPing, AStopEndsTheWaitAndTheServiceFailsWhatIsLeft) {
    // Set before the call, so the long wait of 2000 must end almost at once.
    std::atomic<bool> stop{true};
    const auto t0 = Clock::now();
    EXPECT_EQ(pingOnce("203.0.113.7", 9, 2000, &stop), -1);
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(500));

    // Held outside the block, so the pings outlive the service that started them.
    std::shared_ptr<const Ping> first, second;
    {
        SystemPingService service;
        first = service.start("203.0.113.7");
        second = service.start("203.0.113.8");
    }
    // Checked without waiting: the service's destructor must leave no ping pending, or a caller
    // would poll it forever.
    EXPECT_TRUE(first->done());
    EXPECT_TRUE(second->done());
    EXPECT_EQ(second->millis(), -1);
}

}  // namespace
}  // namespace rot
