// Splits a socket.io WebSocket URL into what the transport needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rot::net {

struct WebSocketUrl {
    bool tls = false;        // "wss://"
    std::string host;        // without brackets for an IPv6 literal
    std::string port;        // decimal; 80 or 443 when the URL gives none
    std::string target;      // path and query, at least "/"
    std::string hostHeader;  // "host:port" as sent in the handshake
};

// Parses "ws://host[:port][/path][?query]" or "wss://...". Returns nullopt for another scheme,
// an empty host, a port that is not 1..65535, or characters that do not belong in a URL
// (spaces, control characters).
std::optional<WebSocketUrl> parseWebSocketUrl(std::string_view url);

}  // namespace rot::net
