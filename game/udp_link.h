// UdpLink: what the rest of the game scene reads of the UDP channel, and the one thing it tells
// it. The UDP module implements it and owns everything behind it.
//
// Valid from start-up to scene end; with no UDP module in the scene nobody provides it and the
// callers skip what needs it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rot::game {

// The UDP status. Its log text is the status value the channel's rules name.
enum class UdpStatus : uint8_t {
    None,    // "": the channel is not open
    Trying,  // "trying": the handshake is being repeated
    Ok,      // "ok": positions go over UDP
    No,      // "no": the socket failed or the watchdog gave up
};
std::string_view udpStatusText(UdpStatus status);

class UdpLink {
  public:
    virtual ~UdpLink() = default;
    virtual UdpStatus status() const = 0;
    // Unix ms of the last sign of UDP life.
    virtual int64_t lastSignMillis() const = 0;
    // Datagrams waiting in the queue.
    virtual std::size_t waiting() const = 0;
    // A player record was applied (either channel): the watchdog counts it as seen.
    virtual void playerRecordArrived() = 0;
};

}  // namespace rot::game
