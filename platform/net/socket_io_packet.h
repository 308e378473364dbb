// Engine.IO v4 and socket.io v5 text packets: decoding what the server sends and encoding events.
//
// Only the default namespace is spoken; packets for another namespace decode as Invalid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace rot::net {

struct Packet {
    enum class Kind {
        Open,          // Engine.IO "0{handshake}"; data: the handshake object
        Close,         // Engine.IO "1"
        Ping,          // Engine.IO "2"
        Pong,          // Engine.IO "3"
        Upgrade,       // Engine.IO "5"
        Noop,          // Engine.IO "6"
        Connect,       // socket.io "40{...}"; data: the object when present
        Disconnect,    // socket.io "41"
        Event,         // socket.io "42[...]"; name and data (the first argument, when present)
        Ack,           // socket.io "43..." (we send no acks; dropped)
        ConnectError,  // socket.io "44{...}"; data: the error object when present
        Binary,        // socket.io "45"/"46" (not spoken; dropped)
        Invalid,       // anything else; `error` says why
    };
    Kind kind = Kind::Invalid;
    std::string name;
    std::optional<Json> data;
    std::string error;
};

// Decodes one WebSocket text message. Never throws; bad input gives Kind::Invalid.
Packet decodePacket(std::string_view text);

// `42["event",data]` in compact JSON with member order kept.
std::string encodeEvent(std::string_view event, const Json& data);

}  // namespace rot::net
