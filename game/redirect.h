// The game-server redirect "srvRdy": which server data is accepted and the URL it leads to.
//
// Both scenes call it with the server's data as received. Data that names no address, a port out
// of 1..65535 or, on the host route, no plain host name writes nothing and says why; an accepted
// redirect writes "ip", "port" and "urlSrv" together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

// True for a textual IPv4 or IPv6 address (no brackets, no port, no zone).
bool isIpAddress(std::string_view text);
// True for a plain DNS host name: dot-separated labels of letters, digits and hyphens, no label
// empty, longer than 63 or starting or ending with a hyphen, at most 253 characters.
bool isPlainHostName(std::string_view text);

// "ws://ip:port/socket.io/?EIO=4&transport=websocket"; an IPv6 address is put in brackets.
std::string directSocketUrl(std::string_view ip, int port);
// "wss://host/socket.io/?EIO=4&transport=websocket".
std::string hostSocketUrl(std::string_view host);
// Every "." + productDomain in host becomes "test." + productDomain.
std::string testModeHost(std::string host, std::string_view productDomain);

struct RedirectRoute {
    bool viaHost = false;  // the "justLaunched" proxy step: connect by host name over TLS
    bool testMode = false;
    std::string productDomain;
};

struct Redirect {
    std::string ip;
    int port = 0;
    std::string url;
};

// The rule both scenes follow on "srvRdy": the route is the host route while "proxyStep" is
// "justLaunched"; an accepted redirect writes "ip", "port" and "urlSrv", a refused one writes
// nothing and gives nullopt with the reason in `why`.
std::optional<Redirect> applyRedirect(SettingsStore& settings, const Json& data, bool testMode,
                                      std::string_view productDomain, std::string* why = nullptr);

// The accepted redirect, or nullopt (with the reason in `why`) when "ip" is not an address,
// "port" is not 1..65535, or on the host route "host" is not a plain host name.
std::optional<Redirect> parseRedirect(const Json& data, const RedirectRoute& route,
                                      std::string* why = nullptr);

}  // namespace rot::game
