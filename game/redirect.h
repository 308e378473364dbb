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
// True for a numeric address no server has: unspecified (0.0.0.0, ::), broadcast
// (255.255.255.255) or multicast (224.0.0.0/4, ff00::/8), also in the IPv4-mapped IPv6 form.
bool isUnusableAddress(std::string_view ip);
// True for the host of a URL that keeps its meaning: a plain host name, or "[" IPv6 "]", each
// with an optional ":" and a port 1..65535; an address in it must not be an unusable one.
bool isServerHost(std::string_view text);

// The largest "port" a redirect may name: the UDP channel uses port + 10.
inline constexpr int kMaxRedirectPort = 65535 - 10;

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
//
// Refused: a missing or non-text "ip", one holding control characters (NUL included) or bytes
// that are not UTF-8, or naming an unusable address; a missing or non-number "port", or one that
// truncated leaves 1..kMaxRedirectPort. On the host route "host" must pass isServerHost (a
// non-numeric "ip" is kept: the UDP channel then reports status "no"); on the direct route the
// URL is built from "ip", which must be a numeric address.
std::optional<Redirect> applyRedirect(SettingsStore& settings, const Json& data, bool testMode,
                                      std::string_view productDomain, std::string* why = nullptr);

// The accepted redirect by the rule above, or nullopt with the reason in `why`.
std::optional<Redirect> parseRedirect(const Json& data, const RedirectRoute& route,
                                      std::string* why = nullptr);

}  // namespace rot::game
