// The receive thread of a UDP channel: blocks in UdpSocket::receive() and hands each datagram
// from the expected sender to a callback, on the receive thread.
//
// The thread ends when stop() is called, when the callback returns false, or when a receive
// fails; it then clears the running flag and calls the stop callback (on the receive thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/net/udp_socket.h"

namespace rot {

class UdpReceiver {
  public:
    enum class StopReason { Stopped, CallbackStopped, ReceiveFailed };

    // Called for every datagram from the expected sender; return false to end the thread.
    using DatagramHandler = std::function<bool(std::string_view bytes)>;
    using StopHandler = std::function<void(StopReason reason)>;

    struct Settings {
        // Numeric, in any form ("::1", "0:0::1"); datagrams from other addresses are dropped.
        std::string expectedAddress;
        std::uint16_t expectedPort = 0;   // 0: any port of that address
        std::size_t maxDatagram = 65536;  // longer datagrams are dropped
    };

    UdpReceiver() = default;
    ~UdpReceiver() { stop(); }
    UdpReceiver(const UdpReceiver&) = delete;
    UdpReceiver& operator=(const UdpReceiver&) = delete;

    // Starts the thread on an open socket that outlives the receiver (or its stop()). Returns
    // false when already running or the socket is not open.
    bool start(UdpSocket& socket, Settings settings, DatagramHandler onDatagram,
               StopHandler onStop = {});

    // Clears the running flag, wakes the blocked receive and joins the thread. Returns at once
    // when not running; safe from any thread but the receive thread itself, and more than once.
    // The socket stays shut down for receiving afterwards.
    void stop();

    // True from start() until the thread ends.
    bool running() const { return running_.load(); }

  private:
    void run(Settings settings, DatagramHandler onDatagram, StopHandler onStop);

    UdpSocket* socket_ = nullptr;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace rot
