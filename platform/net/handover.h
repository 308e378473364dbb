// Values going from one producer thread to one consumer thread in batches: the producer collects
// them and hands a batch over under one short lock, the consumer takes everything handed over in
// one swap. The three vectors trade places and keep their capacity, so a steady stream of values
// allocates nothing per value, and the consumer's check for an empty hand-over takes no lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace rot::net {

template <class T>
class Handover {
  public:
    // Producer thread only: the value waits for the next publish().
    void add(T value) { collecting_.push_back(std::move(value)); }

    // Producer thread only: what was added becomes visible to take().
    void publish() {
        if (collecting_.empty()) return;
        std::lock_guard lock(mutex_);
        moveAppend(shared_, collecting_);
        ready_.store(true, std::memory_order_release);
    }

    // Consumer thread only: appends everything published so far to `out`, in order.
    void take(std::vector<T>& out) {
        if (!ready_.load(std::memory_order_acquire)) return;
        std::lock_guard lock(mutex_);
        ready_.store(false, std::memory_order_relaxed);
        moveAppend(out, shared_);
    }

    // Consumer thread only: empties `out` for the next take(), giving back the memory of an
    // unusually large batch.
    static void recycle(std::vector<T>& out) {
        constexpr std::size_t kKept = 256;
        if (out.capacity() > kKept) {
            std::vector<T>().swap(out);
        } else {
            out.clear();
        }
    }

  private:
    // Empties `from` onto the end of `to`; into an empty `to` by a swap, which keeps both
    // buffers.
    static void moveAppend(std::vector<T>& to, std::vector<T>& from) {
        if (to.empty()) {
            std::swap(to, from);
            return;
        }
        to.insert(to.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
        from.clear();
    }

    std::vector<T> collecting_;  // producer side
    std::mutex mutex_;
    std::vector<T> shared_;  // guarded by mutex_
    std::atomic<bool> ready_{false};
};

}  // namespace rot::net
