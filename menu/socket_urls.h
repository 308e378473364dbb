// The socket.io URL forms of the lobby and game servers: "wss://" + host name, or "ws://" +
// numeric address + ":" + port, each followed by the Engine.IO v4 WebSocket path.
#pragma once

#include <string>
#include <string_view>

namespace rot::menu {

inline constexpr std::string_view kSocketIoPath = "/socket.io/?EIO=4&transport=websocket";
// The lobby server's port on the direct route.
inline constexpr int kLobbyDirectPort = 3003;

// "wss://" + host + path.
std::string domainSocketUrl(std::string_view host);
// "ws://" + ip + ":" + port + path; an IPv6 address is written in brackets.
std::string directSocketUrl(std::string_view ip, int port);

// True for a textual IPv4 or IPv6 address (no brackets, port or zone).
bool isNumericIpAddress(std::string_view text);
// True for a plain host name: dot-separated labels of ASCII letters, digits and hyphens, no empty
// label, no label longer than 63 or starting or ending with a hyphen, at most 253 characters.
bool isPlainHostName(std::string_view text);

}  // namespace rot::menu
