// The "srvRdy" rule both scenes follow: check the game server the lobby or game server names,
// build its socket.io URL for the current route and store "ip", "port" and "urlSrv".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/settings/settings_store.h"

namespace rot::menu {

struct ServerAddress {
    std::string ip;
    int port = 0;
    std::string url;
};

struct ServerReadyOptions {
    // Applied to "host" before the domain-route URL is built (the game scene's test mode); empty:
    // the host is used as sent.
    std::function<std::string(std::string_view host)> hostRewrite;
};

// Reads {"ip", "port", "host"} and, when they are usable, writes "ip", "port" (truncated to an
// integer) and "urlSrv" to `settings`: the "wss://" host URL while "proxyStep" is "justLaunched",
// else the "ws://" ip:port URL. Nothing is written, and nullopt comes back with the reason in
// `why`, unless "ip" is a numeric IPv4 or IPv6 address, "port" a number in 1..65535 and, on the
// domain route, "host" a plain host name. Reads and writes nothing else.
std::optional<ServerAddress> applyServerReady(SettingsStore& settings, const Json& data,
                                              const ServerReadyOptions& options = {},
                                              std::string* why = nullptr);

}  // namespace rot::menu
