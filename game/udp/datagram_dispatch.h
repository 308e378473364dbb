// The UDP queue drain: how many datagrams one fixed step handles, and dispatch by datagram type
// to the handlers the modules bound.
//
// Main thread only (the UDP module's drain step). Every datagram is untrusted text: one that is not
// a JSON object, has no type or a type nobody binds is logged and dropped, and a throwing handler
// never stops the datagrams behind it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/event_binder.h"
#include "game/udp/udp_queue.h"
#include "platform/base/json.h"

namespace rot::game {

// The string of "T", else of "title"; "" when neither is a string.
std::string datagramType(const Json& datagram);

// The type of a JSON object text whose last member is "T" with a plain text value, read without
// parsing (how record datagrams arrive); nullopt for any other text. Spaces around the last
// member are allowed; the text must start with '{'.
std::optional<std::string_view> trailingType(std::string_view text);

// Handles one datagram text. A type with a text handler whose "T" stands last goes to it as text;
// any other datagram is parsed and goes to every handler of its type, in bind order. Returns the
// type, or "" when the datagram was dropped (not a JSON object, no type, a type nobody binds).
// Bad input is logged; a throwing handler is caught and logged, and the next handler still runs.
// `packetType`, when given, is set before the handlers run.
std::string dispatchDatagram(std::string_view text, const EventBinder& bindings,
                             std::string* packetType = nullptr);

// Handles queued datagrams for one step: at most 16, or 36 while 500 or more still wait. Every
// datagram taken is removed, whether or not its handling succeeded. Returns the number handled.
std::size_t drainUdpQueue(UdpQueue& queue, const EventBinder& bindings,
                          std::string* packetType = nullptr);

}  // namespace rot::game
