// The queue of received UDP datagrams: the receive thread appends, the main loop takes. Every
// call holds the one lock; the texts are kept as received, unparsed.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace rot::game {

class UdpQueue {
  public:
    void push(std::string datagram) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(datagram));
    }
    std::optional<std::string> take() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::string front = std::move(items_.front());
        items_.pop_front();
        return front;
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        items_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> items_;
};

}  // namespace rot::game
