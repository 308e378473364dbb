// The game scene's UDP channel: opening it when "playerAdded" names a sector, the handshake and
// position reports of the task tick, the queue drain and the watchdog. Every field of the channel
// lives here; the rest of the scene reads the channel through UdpLink.
//
// Who writes it: this module on the main thread; the receive thread writes only the queue and
// the time stamp (and the controller's running and reconnect flags). A stored port or address
// that gives no channel sets the status "no" and positions go over socket.io.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "game/game_module.h"
#include "game/udp/udp_channel.h"
#include "game/udp/udp_queue.h"
#include "game/udp_link.h"

namespace rot::game {

class UdpModule final : public GameModule, public UdpLink {
  public:
    explicit UdpModule(TestSocketIO& controller);
    ~UdpModule() override;
    std::string_view name() const override { return "udp"; }
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;
    void sceneEnd() override;

    // ---- UdpLink ----
    UdpStatus status() const override { return ConnectionStatus; }
    int64_t lastSignMillis() const override { return lastTimePingReceivedUDP; }
    std::size_t waiting() const override { return queueData.size(); }
    void playerRecordArrived() override;

    // Opens the channel: status "trying" with a running receive thread, or "no".
    void initUDPSend();
    // One datagram to the game server; false when there is no channel or the send failed.
    bool sendString(std::string_view message);
    // The task tick (every 0.1 s).
    void RunTask();
    // The drain of one fixed step; returns the number handled.
    std::size_t drain();
    // The once-a-second check for player records.
    void watchdogCheck();
    // The handshake answer.
    void ConnectionProcessor(const Json& data);
    // "playerAdded": the watchdog's stamp, and the channel opened once per scene load.
    void PlayerAdded(const Json* data);

    UdpChannel* channel() const { return channel_.get(); }
    int openCount() const { return openCount_; }

    // The channel's state; the receive thread shares the queue and the stamp.
    UdpQueue queueData;
    std::atomic<int64_t> lastTimePingReceivedUDP{0};
    UdpStatus ConnectionStatus = UdpStatus::None;
    bool initUdpStarted = false;
    std::string IP;
    int port = 0;
    int trialsUdp = 0;
    int runTick = 0;
    std::string packetType;
    // The watchdog.
    float lastTimePlayersDataTimer = 0;
    int64_t lastTimePlayersDataReceived = 0;
    int64_t currentSecondTimestamp = 0;
    int lastTimePlayersTicker = 0;

  private:
    void setStatus(UdpStatus status);

    std::unique_ptr<UdpChannel> channel_;
    int openCount_ = 0;
};

}  // namespace rot::game
