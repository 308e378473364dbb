// A UDP peer on loopback for channel tests: it collects what the client sends and can send back.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/udp_socket.h"

namespace rot::test {

// Polls `done` for up to `limit`.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The deadline is looked at only after `done` has failed, so the condition is tried at
        // least once even with a limit of zero.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A reader thread collects datagrams while the test thread sends and asks, so `received_` is
// touched only under `mutex_`.
class UdpPeer {
  public:
    UdpPeer() {
        socket_.open(UdpSocket::Family::V4);
        reader_ = std::thread([this] {
            // No UDP payload reaches 65536 bytes, so a datagram is never cut off.
            std::vector<std::byte> buffer(65536);
            for (;;) {
                auto r = socket_.receive(buffer);
                // Any other status ends the thread, which is how the destructor gets it out of a
                // blocking receive.
                if (r.status != UdpSocket::Received::Status::Datagram) return;
                std::lock_guard lock(mutex_);
                received_.emplace_back(reinterpret_cast<const char*>(buffer.data()), r.size);
            }
        });
    }
    ~UdpPeer() {
        // The order matters: shutdown wakes the reader, the join waits until it has left the
        // socket, and only then is the socket closed.
        socket_.shutdown();
        reader_.join();
        socket_.close();
    }
    uint16_t port() const { return socket_.localPort(); }
    std::vector<std::string> received() const {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the caller can walk it while more arrive.
        return received_;
    }
    size_t count() const {
        std::lock_guard lock(mutex_);
        return received_.size();
    }
    bool sendTo(uint16_t port, std::string_view text) {
        return socket_.sendTo("127.0.0.1", port, text);
    }

  private:
    UdpSocket socket_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
};

}  // namespace rot::test
