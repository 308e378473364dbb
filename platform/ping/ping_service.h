// PingService: how long a network echo to a numeric address takes, measured off the main thread.
//
// start() returns at once; the ping's result is read on later frames: done() turns true exactly
// once the answer came or the ping gave up, and millis() then holds the round trip in whole
// milliseconds (0 or more) or -1 for a failure (not a numeric address, no answer within the
// time-out, no way to ping). Every started ping finishes: at the latest after kPingTimeoutMillis.
//
// Thread-safety: start() and the Ping's readers are called from the main thread; the result is
// written by the service's own thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace rot {

inline constexpr int kPingTimeoutMillis = 2000;

class Ping {
  public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The round trip, or -1; meaningful once done() is true (-1 before).
    int millis() const { return millis_.load(std::memory_order_relaxed); }
    // Written once by whoever measures the ping.
    void finish(int millis) {
        millis_.store(millis, std::memory_order_relaxed);
        done_.store(true, std::memory_order_release);
    }

  private:
    std::atomic<bool> done_{false};
    std::atomic<int> millis_{-1};
};

class PingService {
  public:
    virtual ~PingService() = default;
    // Starts a ping of `address` (a numeric IPv4 or IPv6 address).
    virtual std::shared_ptr<const Ping> start(std::string_view address) = 0;
};

// The ping of this machine. In the order the system allows: an ICMP echo on an unprivileged ICMP
// socket, on a raw ICMP socket (needs the right to open one), else a TCP connection to
// `fallbackPort` of the address, where a refused connection counts as an answer. One thread
// measures the pings in the order they were started; destroying the service stops it (within
// about 0.1 s) and fails the pings still waiting.
class SystemPingService final : public PingService {
  public:
    explicit SystemPingService(int fallbackPort = 3003);
    ~SystemPingService() override;
    SystemPingService(const SystemPingService&) = delete;
    SystemPingService& operator=(const SystemPingService&) = delete;

    std::shared_ptr<const Ping> start(std::string_view address) override;

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

// One round trip to `address` on the calling thread, by the methods above; -1 on failure.
// `stop`, when set, ends the wait early (then -1).
int pingOnce(const std::string& address, int fallbackPort, int timeoutMillis,
             const std::atomic<bool>* stop = nullptr);
// The last resort alone: the time a TCP connection to `port` takes to be accepted or refused.
int connectPingOnce(const std::string& address, int port, int timeoutMillis,
                    const std::atomic<bool>* stop = nullptr);

}  // namespace rot
