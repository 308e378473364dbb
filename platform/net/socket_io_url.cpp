/*
 * Checks a WebSocket URL and splits it in one pass from left to right: scheme, authority, then
 * path and query. The authority is split into host and port, with separate handling for bracketed
 * IPv6 literals, and the host header is put together last from the finished parts.
 */
#include "platform/net/socket_io_url.h"

#include <charconv>

namespace rot::net {

std::optional<WebSocketUrl> parseWebSocketUrl(std::string_view url) {
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and be refused as control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;
    }
    WebSocketUrl out;
    if (url.starts_with("ws://")) {
        url.remove_prefix(5);
    } else if (url.starts_with("wss://")) {
        out.tls = true;
        url.remove_prefix(6);
    } else {
        return std::nullopt;
    }
    std::size_t slash = url.find_first_of("/?");
    std::string_view authority = url.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : url.substr(slash);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host;
    std::string_view port;
    if (authority.starts_with("[")) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // "[::1]:3000" gives host "::1" and port "3000".
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else {
        std::size_t colon = authority.rfind(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        // A second colon means an IPv6 literal without brackets, where host and port cannot be
        // told apart.
        if (host.find(':') != std::string_view::npos) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    if (port.empty()) {
        out.port = out.tls ? "443" : "80";
    } else {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end check refuses trailing text such as "80a", which from_chars alone would accept
        // as 80.
        if (ec != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) {
            return std::nullopt;
        }
        out.port = std::to_string(value);
    }
    out.host = std::string(host);
    out.target = rest.empty() ? "/" : std::string(rest);
    if (out.target[0] == '?') out.target.insert(0, "/");
    bool v6 = out.host.find(':') != std::string::npos;
    out.hostHeader = (v6 ? "[" + out.host + "]" : out.host) + ":" + out.port;
    return out;
}

}  // namespace rot::net
