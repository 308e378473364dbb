// Wall-clock time in Unix milliseconds, behind an interface so tests can set it.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

namespace rot {

class UnixClock {
  public:
    virtual ~UnixClock();
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t nowMillis() const = 0;
};

// The system clock.
class SystemUnixClock final : public UnixClock {
  public:
    int64_t nowMillis() const override;
};

// A clock that only moves when told; safe to read and move from different threads.
class ManualUnixClock final : public UnixClock {
  public:
    explicit ManualUnixClock(int64_t startMillis = 0) : now_(startMillis) {}
    int64_t nowMillis() const override { return now_.load(std::memory_order_acquire); }
    void set(int64_t millis) { now_.store(millis, std::memory_order_release); }
    void advance(int64_t deltaMillis) { now_.fetch_add(deltaMillis, std::memory_order_acq_rel); }

  private:
    std::atomic<int64_t> now_;
};

// The current UTC calendar time (thread-safe).
std::tm utcNow();

}  // namespace rot
