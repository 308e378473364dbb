// The UDP channel to the game server: one socket for sending and receiving and the receive
// thread that appends each datagram from the server's address to the UDP queue.
//
// Shared with the main thread: the queue (its own lock) and three atomics owned by the caller:
// the running flag, the reconnect flag and the time of the last sign of UDP life.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/udp/udp_queue.h"
#include "platform/net/udp_receiver.h"
#include "platform/net/udp_socket.h"

namespace rot::game {

class UdpChannel {
  public:
    struct Shared {
        UdpQueue& queue;
        std::atomic<bool>& udpThread;
        std::atomic<bool>& reconnectShow;
        std::atomic<int64_t>& lastTimePingReceivedUDP;
        // Unix milliseconds; called on the receive thread too, so it must be thread-safe.
        std::function<int64_t()> now;
    };
    enum class OpenResult { Opened, NotNumericAddress, SocketFailed };

    // The receive thread stops once this many datagrams wait.
    static constexpr std::size_t kQueueStop = 800;

    explicit UdpChannel(Shared shared) : shared_(std::move(shared)) {}
    ~UdpChannel() { close(); }
    UdpChannel(const UdpChannel&) = delete;
    UdpChannel& operator=(const UdpChannel&) = delete;

    // Makes the socket for `ip` (a numeric address) and starts the receive thread.
    OpenResult open(std::string ip, uint16_t port);
    // One datagram to the server. A failure raises the reconnect flag and stops the thread.
    bool sendString(std::string_view message);
    // Clears the running flag, joins the thread and closes the socket.
    void close();

    bool threadRunning() const { return receiver_.running(); }
    // The pause after each datagram taken in (1 ms; the benchmark sets 0).
    void setReceivePause(std::chrono::microseconds pause) { pause_ = pause; }
    uint16_t localPort() const { return socket_.localPort(); }

  private:
    bool onDatagram(std::string_view bytes);

    Shared shared_;
    UdpSocket socket_;
    UdpReceiver receiver_;
    std::string ip_;
    uint16_t port_ = 0;
    std::chrono::microseconds pause_{1000};
    bool toldToStop_ = false;  // receive thread only
};

}  // namespace rot::game
