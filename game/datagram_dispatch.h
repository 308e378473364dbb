// The UDP queue drain: how many datagrams one fixed step handles, and dispatch by datagram type.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "game/udp_queue.h"
#include "platform/base/json.h"

namespace rot::game {

// Where each datagram type goes. The world handlers are empty until their module fills them; an
// empty handler drops its datagrams.
struct DatagramTargets {
    std::function<void(const Json&)> PlayersNearbyProcessor;  // "p", and each "pl" element
    // A "p" datagram as text: when set, "p" datagrams whose type stands last go here unparsed.
    std::function<void(std::string_view)> PlayersNearbyText;
    std::function<void(const Json&)> ObjectsNearbyProcessor;  // "o", and each "ol" element
    std::function<void(const Json&)> CheckIDs;                // "i"
    std::function<void(const Json&)> CheckDeleteIDs;          // "d"
    std::function<void(const Json&)> speedAndAmmo;            // "pd"
    std::function<void(const Json&)> bcProcessor;             // "bc"
    std::function<void(const Json&)> ConnectionProcessor;     // "c"
    std::function<void()> udpPing;                            // "ping"
};

// The string of "T", else of "title"; "" when neither is a string.
std::string datagramType(const Json& datagram);

// True when `text` is a JSON object whose last member is "T":"p" (how "p" datagrams arrive), so
// it can be decoded without a JSON tree. Spaces around the last member are allowed.
bool endsWithPlayerType(std::string_view text);

// Parses and handles one datagram text. Returns its type ("" when dropped). Bad input is logged
// and dropped; a throwing handler is caught here. `packetType`, when given, is set before the
// handler runs.
std::string dispatchDatagram(std::string_view text, const DatagramTargets& targets,
                             std::string* packetType = nullptr);

// Handles queued datagrams for one step: at most 16, or 36 while 500 or more still wait. Every
// datagram taken is removed, whether or not its handling succeeded. Returns the number handled.
// `packetType`, when given, holds the type of the datagram being handled.
std::size_t drainUdpQueue(UdpQueue& queue, const DatagramTargets& targets,
                          std::string* packetType = nullptr);

}  // namespace rot::game
