#include "game/udp/udp_channel.h"

#include <thread>

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace rot::game {

UdpChannel::OpenResult UdpChannel::open(std::string ip, uint16_t port) {
    UdpSocket::Family family;
    if (!UdpSocket::familyOf(ip, &family)) return OpenResult::NotNumericAddress;
    if (!socket_.open(family)) return OpenResult::SocketFailed;
    ip_ = std::move(ip);
    port_ = port;
    toldToStop_ = false;
    shared_.udpThread = true;
    // The stamp is taken whenever the thread starts to wait: first at thread start.
    shared_.lastTimePingReceivedUDP = shared_.now();
    const bool started = receiver_.start(
        socket_, {ip_, 0, 65536}, [this](std::string_view bytes) { return onDatagram(bytes); },
        [this](UdpReceiver::StopReason reason) {
            shared_.udpThread = false;
            // A thread told to stop ends quietly; a full queue or a failed receive does not.
            if (reason != UdpReceiver::StopReason::Stopped && !toldToStop_)
                shared_.reconnectShow = true;
        });
    if (!started) {
        shared_.udpThread = false;
        shared_.reconnectShow = true;
        log::warning("[udp] the receive thread did not start");
    }
    return OpenResult::Opened;
}

bool UdpChannel::onDatagram(std::string_view bytes) {
    // Datagrams are text: bytes that are not UTF-8 are dropped, and the channel goes on.
    if (!isValidUtf8(bytes)) {
        log::warning("[udp] dropped a datagram that is not UTF-8 text (" +
                     std::to_string(bytes.size()) + " bytes)");
    } else if (!bytes.empty()) {
        shared_.queue.push(std::string(bytes));
    }
    shared_.lastTimePingReceivedUDP = shared_.now();
    if (!shared_.udpThread) {
        toldToStop_ = true;
        return false;
    }
    if (shared_.queue.size() >= kQueueStop) {
        log::warning("[udp] the queue is full: the receive thread stops");
        return false;  // the stop handler raises the reconnect flag
    }
    if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
    return true;
}

bool UdpChannel::sendString(std::string_view message) {
    if (socket_.sendTo(ip_, port_, message)) return true;
    log::warning("[udp] send failed");
    shared_.reconnectShow = true;
    shared_.udpThread = false;
    return false;
}

void UdpChannel::close() {
    shared_.udpThread = false;
    receiver_.stop();
    socket_.close();
}

}  // namespace rot::game
