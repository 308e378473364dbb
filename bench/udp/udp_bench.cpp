// UDP channel throughput: datagrams the receive thread queues per second from a loopback peer,
// datagrams the main loop drains and dispatches per second (handlers as no-ops), and the cost of
// one drain step of 36 datagrams. Measures only; asserts nothing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "game/udp/datagram_dispatch.h"
#include "game/udp/udp_channel.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/net/udp_socket.h"

using namespace rot;
using namespace rot::game;
using Clock = std::chrono::steady_clock;

namespace {

// A player record as the server sends it: compact record, about 150 bytes.
const char* kRecord =
    R"({"T":"p","d":"123456;120.5;80.25;AK47;0;0;1;2;3;4;;PlayerName;0;ClanX;0;1;0;0;0;0;0;;0;0;0;1;0;100;100;0"})";

// Every datagram type of the game scene bound to a handler that does nothing.
const EventBinder& noOpTargets() {
    static const EventBinder bindings = [] {
        EventBinder b;
        for (const char* type : {"p", "o", "pl", "ol", "i", "d", "pd", "bc", "c", "ping"})
            b.datagram(type, [](const Json&) {});
        return b;
    }();
    return bindings;
}

// The peer floods the channel for `seconds` while the main thread drains as the game does (one
// drain step per 20 ms fixed step, or as fast as it can).
void receiveRate(std::chrono::microseconds pause, bool stepPaced, double seconds) {
    UdpQueue queue;
    std::atomic<bool> running{false}, reconnect{false};
    std::atomic<int64_t> stamp{0};
    SystemUnixClock clock;
    UdpChannel channel({queue, running, reconnect, stamp, [&] { return clock.nowMillis(); }});
    channel.setReceivePause(pause);
    if (channel.open("127.0.0.1", 9) != UdpChannel::OpenResult::Opened) {
        std::printf("cannot open the channel\n");
        return;
    }
    const uint16_t port = channel.localPort();
    std::atomic<bool> flooding{true};
    std::thread peer([&] {
        UdpSocket s;
        s.open(UdpSocket::Family::V4);
        while (flooding) {
            for (int i = 0; i < 32; ++i) s.sendTo("127.0.0.1", port, kRecord);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    const EventBinder& targets = noOpTargets();
    size_t drained = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    auto nextStep = start;
    while (Clock::now() < end && running) {
        if (stepPaced) {
            nextStep += std::chrono::milliseconds(20);
            std::this_thread::sleep_until(nextStep);
        }
        drained += drainUdpQueue(queue, targets);
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    const bool stopped = !running;
    flooding = false;
    peer.join();
    channel.close();
    const size_t queued = drained + queue.size();
    std::printf("pause %4lld us, %s: queued %9.0f /s, drained %9.0f /s%s\n",
                static_cast<long long>(pause.count()),
                stepPaced ? "drain per 20 ms step" : "drain unpaced       ", queued / took,
                drained / took, stopped ? " (receiver stopped at 800)" : "");
}

// Dispatch throughput of the drain with every handler a no-op.
void drainRate() {
    const EventBinder& targets = noOpTargets();
    UdpQueue queue;
    const size_t total = 200000;
    for (size_t i = 0; i < total; ++i) queue.push(kRecord);
    const auto start = Clock::now();
    size_t done = 0;
    while (done < total) done += drainUdpQueue(queue, targets);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("drain and dispatch: %.0f datagrams/s\n", total / took);
}

// One drain step of 36 (the backlog rule: 600 waiting), refilled between steps.
void drainStepCost() {
    const EventBinder& targets = noOpTargets();
    UdpQueue queue;
    for (int i = 0; i < 600; ++i) queue.push(kRecord);
    std::vector<double> us;
    for (int round = 0; round < 2000; ++round) {
        const auto start = Clock::now();
        const size_t n = drainUdpQueue(queue, targets);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        for (size_t i = 0; i < n; ++i) queue.push(kRecord);
    }
    std::sort(us.begin(), us.end());
    std::printf("one drain step of 36: median %.1f us, p99 %.1f us\n", us[us.size() / 2],
                us[us.size() * 99 / 100]);
}

}  // namespace

int main() {
    log::setStderr(false);
    drainRate();
    drainStepCost();
    receiveRate(std::chrono::microseconds(1000), true, 2.0);
    receiveRate(std::chrono::microseconds(0), false, 2.0);
    return 0;
}
