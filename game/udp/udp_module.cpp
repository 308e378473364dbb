/*
 * Chooses whether the player's position travels over UDP or socket.io, and hands queued datagrams
 * to their handlers. PlayerAdded opens the channel once and the status becomes Trying; RunTask
 * then repeats the handshake until ConnectionProcessor, reached through the drain, sets Ok. The
 * watchdog sets No when player records stay away. The receive thread shares the queue, the ping
 * stamp and two connection flags; the status and the counters have no lock and belong to the
 * thread that runs the hooks.
 */
#include "game/udp/udp_module.h"

#include <cmath>
#include <string>

#include "game/motion/movement_math.h"
#include "game/test_socket_io.h"
#include "game/udp/datagram_dispatch.h"
#include "game/udp/udp_messages.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

namespace {
constexpr int kHandshakeEvery = 5;  // task ticks
// At one send per five ticks of 0.1 s, ten trials span about five seconds.
constexpr int kHandshakeTrials = 10;
constexpr float kMoveThreshold = 0.01f;
constexpr int64_t kSilentMillis = 3000;
// With a record stamped at 0 and checks on whole seconds, 3000 ms still counts as alive; 4000,
// 5000 and 6000 count 1, 2 and 3, and the third gives up.
constexpr int kSilentChecks = 3;
}  // namespace

UdpModule::UdpModule(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<UdpLink>(*this);
}
UdpModule::~UdpModule() = default;

void UdpModule::bindEvents(EventBinder& b) {
    b.bind("playerAdded", [this](const Json* d) { PlayerAdded(d); });
    b.datagram("c", [this](const Json& d) {
        if (has(d, "status")) ConnectionProcessor(d);
    });
    b.datagram("ping", [this](const Json&) {
        // The receive thread has stamped this datagram on arrival already; this stamps the moment
        // it is drained.
        if (ConnectionStatus == UdpStatus::Ok) lastTimePingReceivedUDP = controller().now();
    });
}

void UdpModule::run(Hook hook, float dt) {
    switch (hook) {
        case Hook::UdpWatchdog:
            lastTimePlayersDataTimer -= dt;
            // The timer starts at 0, so the first call checks at once. It restarts from a full
            // second, so a long frame causes one check, not several.
            if (lastTimePlayersDataTimer <= 0) {
                watchdogCheck();
                lastTimePlayersDataTimer = 1.0f;
            }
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

void UdpModule::setStatus(UdpStatus status) {
    if (status != ConnectionStatus)
        log::info("[udp] ConnectionStatus " + std::string(udpStatusText(status)));
    ConnectionStatus = status;
}

// Each call with data renews the stamp that arms the watchdog. The flag is set before opening and
// stays set after a failure, so a later "playerAdded" does not try again.
void UdpModule::PlayerAdded(const Json* data) {
    if (!data) return;
    lastTimePlayersDataReceived = controller().now();
    if (has(*data, "sector") && !initUdpStarted) {
        initUdpStarted = true;
        ++openCount_;
        initUDPSend();
    }
}

void UdpModule::playerRecordArrived() {
    // Uses the time of the latest watchdog check, not a fresh clock reading, so the stamp can lag
    // by one check interval.
    lastTimePlayersDataReceived = currentSecondTimestamp;
}

void UdpModule::initUDPSend() {
    TestSocketIO& c = controller();
    IP = c.settings().getString("ip");
    // Added in 64 bits so a huge stored value cannot overflow before the range check; a stored
    // 65525 gives 65535, the highest accepted.
    const int64_t wanted = int64_t{c.settings().getInt("port")} + 10;
    if (wanted < 1 || wanted > 65535) {
        log::warning("[udp] the stored port gives no UDP port: the channel stays closed");
        setStatus(UdpStatus::No);
        return;
    }
    port = static_cast<int>(wanted);
    // The channel keeps references to queueData and the stamp. Both are declared before channel_,
    // so the channel is destroyed, and its thread stopped, before they go.
    channel_ = std::make_unique<UdpChannel>(
        UdpChannel::Shared{queueData, c.connection.udpThread, c.connection.reconnectShow,
                           lastTimePingReceivedUDP, [&c] { return c.now(); }});
    switch (channel_->open(IP, static_cast<uint16_t>(port))) {
        case UdpChannel::OpenResult::Opened:
            setStatus(UdpStatus::Trying);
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
    channel_.reset();
    setStatus(UdpStatus::No);
}

bool UdpModule::sendString(std::string_view message) {
    return channel_ && channel_->sendString(message);
}

void UdpModule::RunTask() {
    TestSocketIO& c = controller();
    // The tick count advances only while Trying. After the last trial the status stays Trying and
    // positions keep going over socket.io.
    if (ConnectionStatus == UdpStatus::Trying && ++runTick >= kHandshakeEvery) {
        runTick = 0;
        if (trialsUdp < kHandshakeTrials && initUdpStarted) {
            ++trialsUdp;
            sendString(handshakeDatagram(c.settings().getString("userToken")));
        }
    }
    if (!c.connection.isConnected) return;
    const OwnAvatarView& own = c.ownAvatar();
    GameObject* container = own.container();
    AvatarControl* control = own.control();
    if (!container || !control) {
        c.callTask("gd");
        return;
    }
    const Vec3 position = container->worldPosition();
    const float dx = position.x - control->serverX;
    const float dy = position.y - control->serverY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Too far from the server's position: the avatar is moved back there and nothing is reported
    // in this tick.
    if (d > kPutBackDistance) {
        container->setWorldPosition(
            {control->serverX, control->serverY, avatarDepth(control->serverY)});
        return;
    }
    // Written as a negation so that a NaN distance also ends here instead of being reported.
    if (!(d > kMoveThreshold) || !c.camera.cameraPlayerFollow) return;
    const float x = position.x;
    // The distance above is in world units; only the reported y is converted to server scale.
    const float y = position.y * kServerYScale;
    if (ConnectionStatus != UdpStatus::Ok) {
        c.emit("pos", positionMessage(x, y, c.control._r));
    } else if (initUdpStarted) {
        sendString(positionDatagram(x, y, c.control._r));
    }
}

std::size_t UdpModule::drain() {
    return drainUdpQueue(queueData, controller().bindings(), &packetType);
}

void UdpModule::ConnectionProcessor(const Json& data) {
    if (getString(data, "status") != "ok") return;
    log::info("Handshake Received");
    setStatus(UdpStatus::Ok);
    lastTimePingReceivedUDP = controller().now();
}

void UdpModule::watchdogCheck() {
    TestSocketIO& c = controller();
    const int64_t now = c.now();
    // Set before the early returns, because playerRecordArrived takes its stamp from here.
    currentSecondTimestamp = now;
    if (lastTimePlayersDataReceived == 0) return;
    if (now - lastTimePlayersDataReceived <= kSilentMillis) {
        lastTimePlayersTicker = 0;
        return;
    }
    if (++lastTimePlayersTicker >= kSilentChecks) {
        c.callTask("unsubUdp");
        setStatus(UdpStatus::No);
    }
}

void UdpModule::sceneEnd() {
    // Closing keeps the object, so channel() still returns it; the destructor's second close comes
    // later.
    if (channel_) channel_->close();
}

}  // namespace rot::game
