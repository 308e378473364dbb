// The UDP socket and its receive thread on loopback.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/log.h"
#include "platform/net/udp_receiver.h"
#include "platform/net/udp_socket.h"

namespace rot {
namespace {

using namespace std::chrono_literals;

// Drives real UDP sockets over loopback, first the socket alone, then the receiver that reads one
// on a thread of its own. The socket tests cover sender addresses, IPv4 peers of an IPv6 socket
// and sends that must be refused. The receiver tests cover the sender filter and the ways a
// receiver ends: by stop() or by its callback. They share a Collector between the receive thread
// and the test thread, and waitUntil gives that thread a bounded time to act.
std::string text(const std::array<std::byte, 256>& buf, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(buf.data()), n);
}

// Some containers have no IPv6 loopback.
bool ipv6LoopbackWorks() {
    UdpSocket a;
    // Opening an IPv6 socket can succeed where ::1 is missing, so the probe also sends a datagram
    // to its own port.
    return a.open(UdpSocket::Family::V6) && a.sendTo("::1", a.localPort(), "probe");
}

TEST(UdpSocket, SendsAndReceivesWithTheSenderAddressOnBothFamilies) {
    for (auto [family, address] :
         {std::pair{UdpSocket::Family::V4, "127.0.0.1"}, std::pair{UdpSocket::Family::V6, "::1"}}) {
        SCOPED_TRACE(address);
        // Moves on instead of calling GTEST_SKIP, which would mark the whole test as skipped
        // although the IPv4 case has already run.
        if (family == UdpSocket::Family::V6 && !ipv6LoopbackWorks()) {
            std::printf("no IPv6 loopback here: IPv6 case skipped\n");
            continue;
        }
        UdpSocket a, b;
        ASSERT_TRUE(a.open(family));
        ASSERT_TRUE(b.open(family));
        // open() alone gives the socket a port; the other tests rely on this when they send to
        // localPort().
        ASSERT_NE(b.localPort(), 0);
        ASSERT_TRUE(a.sendTo(address, b.localPort(), "120.5;120;1"));
        std::array<std::byte, 256> buf{};
        auto r = b.receive(buf);
        ASSERT_EQ(r.status, UdpSocket::Received::Status::Datagram);
        EXPECT_EQ(text(buf, r.size), "120.5;120;1");
        EXPECT_EQ(r.senderAddress, address);
        // Datagrams leave from the same port the socket receives on, so a peer can answer to the
        // address it was given.
        EXPECT_EQ(r.senderPort, a.localPort());
    }
}

// An IPv6 socket speaks to an IPv4 peer through a mapped address, ::ffff:127.0.0.1. The mapping
// must stay hidden both ways: the caller passes the plain IPv4 form and gets the plain form back.
TEST(UdpSocket, AnIpv6SocketReachesAndReportsIpv4Peers) {
    UdpSocket v6, v4;
    if (!v6.open(UdpSocket::Family::V6)) GTEST_SKIP() << "no IPv6 sockets here";
    ASSERT_TRUE(v4.open(UdpSocket::Family::V4));
    ASSERT_TRUE(v6.sendTo("127.0.0.1", v4.localPort(), "x"));
    std::array<std::byte, 256> buf{};
    auto r = v4.receive(buf);
    ASSERT_EQ(r.status, UdpSocket::Received::Status::Datagram);
    ASSERT_TRUE(v4.sendTo("127.0.0.1", v6.localPort(), "y"));
    r = v6.receive(buf);
    ASSERT_EQ(r.status, UdpSocket::Received::Status::Datagram);
    EXPECT_EQ(r.senderAddress, "127.0.0.1");  // not ::ffff:127.0.0.1
}

TEST(UdpSocket, RefusesNamesClosedSocketsAndTheWrongFamily) {
    UdpSocket s;
    EXPECT_FALSE(s.sendTo("127.0.0.1", 9, "x"));  // not open
    ASSERT_TRUE(s.open(UdpSocket::Family::V4));
    // A name must be refused rather than looked up, even one as common as localhost.
    EXPECT_FALSE(s.sendTo("localhost", 9, "x"));  // only numeric addresses
    EXPECT_FALSE(s.sendTo("::1", 9, "x"));        // IPv6 through an IPv4 socket
    EXPECT_FALSE(s.sendTo("", 9, "x"));
    // familyOf writes its answer here when it returns true; the value is not looked at after the
    // failing call.
    UdpSocket::Family f;
    EXPECT_TRUE(UdpSocket::familyOf("::1", &f));
    EXPECT_EQ(f, UdpSocket::Family::V6);
    // Three parts are not a full dotted IPv4 address.
    EXPECT_FALSE(UdpSocket::familyOf("1.2.3", &f));
}

// A receiver on `socket` that collects datagrams from `expected`.
struct Collector {
    // Guards got, which the receive thread fills while the test thread asks for its size.
    std::mutex mutex;
    std::vector<std::string> got;
    std::atomic<int> stops{0};
    // Starts out as Stopped, so a test that expects Stopped must check stops as well; the reason
    // alone would match even if the stop callback had not run.
    std::atomic<UdpReceiver::StopReason> reason{UdpReceiver::StopReason::Stopped};

    std::size_t size() {
        std::lock_guard lock(mutex);
        return got.size();
    }
};

// Polls on the calling thread and gives up at the limit, so a missing datagram fails the test
// instead of blocking it. The steady clock keeps the limit independent of changes to the system
// time.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 2s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST(UdpSocket, CanonicalAddressesAreWhatReceiveReports) {
    // Different spellings of one address must end as one string. In ::ffff:7f00:1 the last two
    // groups are the bytes 7f 00 00 01, which is 127.0.0.1. A name, a trailing space and empty
    // input give "".
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"0:0:0:0:0:0:0:1", "::1"},
        {"::FFFF:127.0.0.1", "127.0.0.1"},
        {"::ffff:7f00:1", "127.0.0.1"},
        {"2001:DB8:0:0::7", "2001:db8::7"},
        {"localhost", ""},
        {"1.2.3.4 ", ""},
        {"", ""},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(UdpSocket::canonicalAddress(in), want) << in;
}

TEST(UdpReceiver, DropsDatagramsFromOtherSendersThanTheServer) {
    log::setStderr(false);
    UdpSocket client, server, stranger;
    ASSERT_TRUE(client.open(UdpSocket::Family::V4));
    ASSERT_TRUE(server.open(UdpSocket::Family::V4));
    ASSERT_TRUE(stranger.open(UdpSocket::Family::V4));
    Collector c;
    // Declared after the socket and the collector and so destroyed before them, even when an
    // ASSERT leaves the test early.
    UdpReceiver receiver;
    ASSERT_TRUE(
        receiver.start(client, {"127.0.0.1", server.localPort()}, [&](std::string_view bytes) {
            std::lock_guard lock(c.mutex);
            c.got.emplace_back(bytes);
            return true;
        }));
    EXPECT_TRUE(receiver.running());
    // The stranger sends before and between the server's datagrams, so a leak would change the
    // first entry or the order of the list.
    ASSERT_TRUE(stranger.sendTo("127.0.0.1", client.localPort(), "forged"));
    ASSERT_TRUE(server.sendTo("127.0.0.1", client.localPort(), "first"));
    ASSERT_TRUE(stranger.sendTo("127.0.0.1", client.localPort(), "forged again"));
    ASSERT_TRUE(server.sendTo("127.0.0.1", client.localPort(), "second"));
    ASSERT_TRUE(waitUntil([&] { return c.size() >= 2; }));
    // The wait above ends at two entries; this pause leaves time for a third one that should not
    // come.
    std::this_thread::sleep_for(20ms);
    receiver.stop();
    // Read without the lock, because the receive thread has ended once stop() returns.
    EXPECT_EQ(c.got, (std::vector<std::string>{"first", "second"}));
}

TEST(UdpReceiver, StopUnblocksAReceiveAndJoinsWithin100Ms) {
    UdpSocket client;
    ASSERT_TRUE(client.open(UdpSocket::Family::V4));
    Collector c;
    UdpReceiver receiver;
    ASSERT_TRUE(receiver.start(
        client, {"127.0.0.1", 0}, [](std::string_view) { return true; },
        [&](UdpReceiver::StopReason r) {
            c.reason = r;
            ++c.stops;
        }));
    std::this_thread::sleep_for(50ms);  // the thread is now blocked in receive()
    auto before = std::chrono::steady_clock::now();
    receiver.stop();
    // No datagram comes in this test, so the bound shows that stop() itself wakes the blocked
    // receive.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    EXPECT_FALSE(receiver.running());
    // Checked without waiting: the stop callback must have run by the time stop() returns, and
    // just once.
    EXPECT_EQ(c.stops, 1);
    EXPECT_EQ(c.reason, UdpReceiver::StopReason::Stopped);
    receiver.stop();  // twice is fine
}

TEST(UdpReceiver, EndsWhenTheCallbackSaysSoAndClearsItsRunningFlag) {
    UdpSocket client, server;
    ASSERT_TRUE(client.open(UdpSocket::Family::V4));
    ASSERT_TRUE(server.open(UdpSocket::Family::V4));
    Collector c;
    UdpReceiver receiver;
    // Port 0 in the expected sender accepts whatever port the peer uses: "full" comes from the
    // server's own port and still reaches the callback. Returning false there asks the receiver to
    // end.
    ASSERT_TRUE(receiver.start(
        client, {"127.0.0.1", 0}, [](std::string_view) { return false; },
        [&](UdpReceiver::StopReason r) {
            c.reason = r;
            ++c.stops;
        }));
    ASSERT_TRUE(server.sendTo("127.0.0.1", client.localPort(), "full"));
    // Waits on running() instead of calling stop(), which could end the thread for the other
    // reason. The stop callback must run before the flag clears, because its results are read
    // straight afterwards.
    ASSERT_TRUE(waitUntil([&] { return !receiver.running(); }));
    EXPECT_EQ(c.stops, 1);
    EXPECT_EQ(c.reason, UdpReceiver::StopReason::CallbackStopped);
    // Stopping must also work on a receiver that has already ended by itself.
    receiver.stop();
}

TEST(UdpReceiver, RefusesAClosedSocket) {
    UdpSocket closed;
    UdpReceiver receiver;
    EXPECT_FALSE(receiver.start(closed, {"127.0.0.1", 0}, [](std::string_view) { return true; }));
    // A failed start must not leave the receiver marked as running.
    EXPECT_FALSE(receiver.running());
}

}  // namespace
}  // namespace rot
