// The game scene's UDP channel: opening it, the handshake and position reports of the task tick,
// the queue drain and the watchdog. The datagram types of the world go to the controller's
// datagramTargets, which the world module fills.
#pragma once

#include <memory>

#include "game/game_module.h"
#include "game/udp_channel.h"

namespace rot::game {

class UdpModule final : public GameModule {
  public:
    explicit UdpModule(TestSocketIO& controller);
    ~UdpModule() override;
    std::string_view name() const override { return "udp"; }
    void run(Hook hook, float dt) override;
    void sceneEnd() override;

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

    UdpChannel* channel() const { return channel_.get(); }

  private:
    std::unique_ptr<UdpChannel> channel_;
};

}  // namespace rot::game
