/*
 * Runs the UDP side of the scene from three hooks, keeping its state in the controller's fields
 * and only the channel in the module itself. initUDPSend opens the channel and sets the status
 * text to "trying"; RunTask sends handshakes until the drain delivers an "ok" answer to
 * ConnectionProcessor. From then on positions go as datagrams, otherwise as "pos" events.
 * watchdogCheck sets "no" after repeated silence, which turns the reports back to socket.io.
 */
#include "game/udp_module.h"

#include <cmath>
#include <string>

#include "game/datagram_dispatch.h"
#include "game/motion/movement_math.h"
#include "game/test_socket_io.h"
#include "game/udp_messages.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

namespace {
constexpr int kHandshakeEvery = 5;  // task ticks
constexpr int kHandshakeTrials = 10;
// Distance in world units between the avatar and the server's position; at or below it nothing is
// reported.
constexpr float kMoveThreshold = 0.01f;
constexpr int64_t kSilentMillis = 3000;
constexpr int kSilentChecks = 3;
}  // namespace

UdpModule::UdpModule(TestSocketIO& controller) : GameModule(controller) {
    TestSocketIO& c = controller;
    // This handler captures the module, so it must not be called once the module is destroyed; the
    // ping handler below needs only the controller.
    c.datagramTargets.ConnectionProcessor = [this](const Json& d) { ConnectionProcessor(d); };
    c.datagramTargets.udpPing = [&c] {
        if (c.ConnectionStatus == "ok") c.lastTimePingReceivedUDP = c.now();
    };
}
UdpModule::~UdpModule() = default;

void UdpModule::run(Hook hook, float) {
    switch (hook) {
        case Hook::UdpWatchdog:
            // No timer is kept here: each call of this hook counts as one check, so the hook's
            // rate sets how long the silent checks take.
            watchdogCheck();
            break;
        case Hook::UdpDrain:
            drain();
            break;
        case Hook::RunTask:
            RunTask();
            break;
        default:
            break;
    }
}

void UdpModule::initUDPSend() {
    TestSocketIO& c = controller();
    c.IP = c.settings().getString("ip");
    // The sum is made in 64 bits, so the range check sees the true value even for the largest
    // stored int. A stored -9 gives 1, the lowest accepted.
    const int64_t port = int64_t{c.settings().getInt("port")} + 10;
    if (port < 1 || port > 65535) {
        log::warning("[udp] the stored port gives no UDP port: the channel stays closed");
        c.ConnectionStatus = "no";
        return;
    }
    c.port = static_cast<int>(port);
    // The channel holds references to the controller's queue, flags and stamp, which its receive
    // thread uses, so they must outlive the thread.
    channel_ = std::make_unique<UdpChannel>(
        UdpChannel::Shared{c.queueData, c.udpThread, c.reconnectShow, c.lastTimePingReceivedUDP,
                           [&c] { return c.now(); }});
    switch (channel_->open(c.IP, static_cast<uint16_t>(c.port))) {
        case UdpChannel::OpenResult::Opened:
            c.ConnectionStatus = "trying";
            return;
        case UdpChannel::OpenResult::NotNumericAddress:
            log::warning(
                "[udp] the stored game server address is not a numeric IP address: "
                "positions go over socket.io");
            break;
        case UdpChannel::OpenResult::SocketFailed:
            log::warning("[udp] the UDP socket cannot be made: positions go over socket.io");
            break;
    }
    // After a failed open there is no channel, and sendString returns false without touching a
    // socket.
    channel_.reset();
    c.ConnectionStatus = "no";
}

bool UdpModule::sendString(std::string_view message) {
    return channel_ && channel_->sendString(message);
}

void UdpModule::RunTask() {
    TestSocketIO& c = controller();
    // The handshake comes before the connection check, so it is repeated even while isConnected is
    // false. The fifth tick in "trying" sends one and restarts the count.
    if (c.ConnectionStatus == "trying" && ++c.runTick >= kHandshakeEvery) {
        c.runTick = 0;
        if (c.trialsUdp < kHandshakeTrials && c.initUdpStarted) {
            ++c.trialsUdp;
            sendString(handshakeDatagram(c.settings().getString("userToken")));
        }
    }
    if (!c.isConnected) return;
    GameObject* own = c.userPlayer.get();
    AvatarControl* control = c.ownAvatarControl();
    if (!own || !control) {
        c.callTask("gd");
        return;
    }
    const Vec3 position = own->worldPosition();
    const float dx = position.x - control->serverX;
    const float dy = position.y - control->serverY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > kPutBackDistance) {
        // Depth is computed from the server's y, so the avatar is placed at the depth that belongs
        // to its new position.
        own->setWorldPosition({control->serverX, control->serverY, avatarDepth(control->serverY)});
        return;
    }
    // An avatar that stands where the server has it sends nothing, nor does one the camera is not
    // following.
    if (!(d > kMoveThreshold) || !c.cameraPlayerFollow) return;
    const float x = position.x;
    const float y = position.y * kServerYScale;
    if (c.ConnectionStatus != "ok") {
        c.emit("pos", positionMessage(x, y, c._r));
    } else if (c.initUdpStarted) {
        // The result is not needed here: on a failed send the channel itself raises the reconnect
        // flag and clears the running flag.
        sendString(positionDatagram(x, y, c._r));
    }
}

// The handlers run inside this call, so a handshake answer changes the status before drain
// returns.
std::size_t UdpModule::drain() {
    TestSocketIO& c = controller();
    return drainUdpQueue(c.queueData, c.datagramTargets, &c.packetType);
}

void UdpModule::ConnectionProcessor(const Json& data) {
    // Any other answer leaves the status as it was, and the handshake goes on until its trials run
    // out.
    if (getString(data, "status") != "ok") return;
    TestSocketIO& c = controller();
    log::info("Handshake Received");
    c.ConnectionStatus = "ok";
    c.lastTimePingReceivedUDP = c.now();
}

void UdpModule::watchdogCheck() {
    TestSocketIO& c = controller();
    const int64_t now = c.now();
    c.currentSecondTimestamp = now;
    // Zero means no player record has been stamped yet, so silence is not counted.
    if (c.lastTimePlayersDataReceived == 0) return;
    if (now - c.lastTimePlayersDataReceived <= kSilentMillis) {
        // One recent record clears the count, so only silent checks in a row lead to giving up.
        c.lastTimePlayersTicker = 0;
        return;
    }
    if (++c.lastTimePlayersTicker >= kSilentChecks) {
        c.callTask("unsubUdp");
        c.ConnectionStatus = "no";
    }
}

void UdpModule::sceneEnd() {
    // The channel is absent if it was never opened or failed to open.
    if (channel_) channel_->close();
}

}  // namespace rot::game
