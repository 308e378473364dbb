// Our socket.io client's side of the network benchmark (bench/net/run.mjs starts it).
//
//   net_bench_client --url URL --seconds S --burst N
// Prints one JSON line: round trips per second, burst events per second, heap allocations per
// burst event (both threads), resident memory, and anonymous memory once connected and at the end.
// The main loop polls without any frame cap, so the client itself is measured.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/net/socket_io_client.h"
#include "tests/support/allocation_count.h"

namespace {

using Clock = std::chrono::steady_clock;

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    }
    return -1;
}

template <class Done>
bool spin(rot::SocketIoClient& client, Done done, double limitSeconds) {
    auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        client.poll();
        if (Clock::now() > end) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string url;
    double seconds = 2;
    long burst = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--url") url = argv[i + 1];
        if (key == "--seconds") seconds = std::atof(argv[i + 1]);
        if (key == "--burst") burst = std::atol(argv[i + 1]);
    }
    if (url.empty() || seconds <= 0 || burst <= 0) {
        std::fprintf(stderr, "usage: net_bench_client --url URL [--seconds S] [--burst N]\n");
        return 2;
    }

    auto client = rot::makeSocketIoClient();
    bool welcomed = false;
    long echoes = 0;
    long received = 0;
    Clock::time_point firstAt, lastAt;
    client->on("welcome", [&](const rot::Json*) { welcomed = true; });
    client->on("echo", [&](const rot::Json*) { ++echoes; });
    client->on("b", [&](const rot::Json* data) {
        if (received == 0) firstAt = Clock::now();
        if (data && data->is_object()) ++received;
        lastAt = Clock::now();
    });
    client->setUrl(url);
    client->connect();
    if (!spin(
            *client, [&] { return welcomed; }, 10))
        return 1;
    const long anonConnectedKb = statusKb("RssAnon:");

    // Round trips: emit, the server echoes, our handler runs; one at a time.
    rot::Json payload = {{"i", 0}};
    long trips = 0;
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        payload["i"] = trips;
        client->emit("echo", payload);
        if (!spin(
                *client, [&] { return echoes > trips; }, 5))
            return 1;
        ++trips;
    }
    double tripSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // Burst: the server writes `burst` small events at once; time from the first to the last.
    long allocationsBefore = rot::test::allocationCount();
    client->emit("burst", rot::Json{{"n", burst}});
    if (!spin(
            *client, [&] { return received >= burst; }, 60))
        return 1;
    double burstSeconds = std::chrono::duration<double>(lastAt - firstAt).count();
    long allocations = rot::test::allocationCount() - allocationsBefore;

    std::printf(
        "{\"client\":\"rotlan\",\"roundTripsPerSecond\":%.0f,\"burstEventsPerSecond\":%.0f,"
        "\"allocationsPerEvent\":%.2f,\"rssKb\":%ld,\"peakRssKb\":%ld,\"anonConnectedKb\":%ld,"
        "\"anonKb\":%ld}\n",
        static_cast<double>(trips) / tripSeconds, static_cast<double>(burst) / burstSeconds,
        static_cast<double>(allocations) / static_cast<double>(burst), statusKb("VmRSS:"),
        statusKb("VmHWM:"), anonConnectedKb, statusKb("RssAnon:"));
    client->close();
    return 0;
}
