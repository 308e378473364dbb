/*
 * Runs a receive loop on its own thread, filters datagrams by sender and size, and passes the rest
 * to a callback. start() and stop() steer the loop through the atomic running flag, and stop()
 * also shuts the socket down to wake a blocked receive.
 */
#include "platform/net/udp_receiver.h"

#include <vector>

#include "platform/base/log.h"

namespace rot {

bool UdpReceiver::start(UdpSocket& socket, Settings settings, DatagramHandler onDatagram,
                        StopHandler onStop) {
    if (thread_.joinable()) {
        if (running_) return false;
        // A finished thread stays joinable until joined, and assigning over a joinable std::thread
        // terminates the program.
        thread_.join();  // an earlier thread that ended by itself
    }
    if (!socket.isOpen()) return false;
    socket_ = &socket;
    // Set before the thread exists, or run() could see false and end at once.
    running_ = true;
    thread_ = std::thread(&UdpReceiver::run, this, std::move(settings), std::move(onDatagram),
                          std::move(onStop));
    return true;
}

void UdpReceiver::stop() {
    if (!thread_.joinable()) return;
    // A thread cannot join itself; a handler ends the loop by returning false instead.
    if (thread_.get_id() == std::this_thread::get_id()) return;
    // Cleared before the wake-up, so run() treats whatever receive() returns as a normal stop.
    running_ = false;
    socket_->shutdown();
    thread_.join();
}

void UdpReceiver::run(Settings settings, DatagramHandler onDatagram, StopHandler onStop) {
    // The spare byte lets a datagram over the limit show a size above maxDatagram.
    std::vector<std::byte> buffer(settings.maxDatagram + 1);
    // Senders are reported in canonical form; the expected address may be written another way.
    const std::string expected = UdpSocket::canonicalAddress(settings.expectedAddress);
    StopReason reason = StopReason::Stopped;
    while (running_) {
        UdpSocket::Received r = socket_->receive(buffer);
        if (!running_ || r.status == UdpSocket::Received::Status::ShutDown) break;
        if (r.status == UdpSocket::Received::Status::Failed) {
            log::warning("udp: receive failed: " + r.error);
            reason = StopReason::ReceiveFailed;
            break;
        }
        if (expected.empty() || r.senderAddress != expected ||
            (settings.expectedPort != 0 && r.senderPort != settings.expectedPort)) {
            log::debug("udp: dropped a datagram from an unexpected sender " + r.senderAddress);
            continue;
        }
        if (r.size > settings.maxDatagram) {
            log::warning("udp: dropped an oversized datagram");
            continue;
        }
        // This view points into the buffer that the next receive overwrites, so a handler must
        // copy what it keeps.
        std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), r.size);
        if (!onDatagram(bytes)) {
            reason = StopReason::CallbackStopped;
            break;
        }
    }
    running_ = false;
    if (onStop) onStop(reason);
}

}  // namespace rot
