#include "game/redirect.h"

#include "platform/base/text.h"

#include <arpa/inet.h>

#include <cctype>

namespace rot::game {

namespace {
constexpr std::string_view kSocketPath = "/socket.io/?EIO=4&transport=websocket";

bool isIpv6(std::string_view text) {
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return false;
    std::string s(text);
    in6_addr out{};
    return inet_pton(AF_INET6, s.c_str(), &out) == 1;
}
}  // namespace

bool isIpAddress(std::string_view text) {
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return false;
    std::string s(text);
    in_addr v4{};
    if (inet_pton(AF_INET, s.c_str(), &v4) == 1) return true;
    return isIpv6(text);
}

bool isPlainHostName(std::string_view text) {
    if (text.empty() || text.size() > 253) return false;
    size_t labelStart = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            const size_t len = i - labelStart;
            if (len == 0 || len > 63) return false;
            if (text[labelStart] == '-' || text[i - 1] == '-') return false;
            labelStart = i + 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '-') return false;
    }
    return true;
}

std::string directSocketUrl(std::string_view ip, int port) {
    std::string url = "ws://";
    if (isIpv6(ip)) {
        url += "[";
        url += ip;
        url += "]";
    } else {
        url += ip;
    }
    url += ":" + std::to_string(port);
    url += kSocketPath;
    return url;
}

std::string hostSocketUrl(std::string_view host) {
    std::string url = "wss://";
    url += host;
    url += kSocketPath;
    return url;
}

std::string testModeHost(std::string host, std::string_view productDomain) {
    if (productDomain.empty()) return host;
    return replaceAll(std::move(host), "." + std::string(productDomain),
                      "test." + std::string(productDomain));
}

std::optional<Redirect> parseRedirect(const Json& data, const RedirectRoute& route,
                                      std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<Redirect> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const auto ip = getString(data, "ip");
    if (!ip || !isIpAddress(*ip)) return fail("\"ip\" is not an IP address");
    const auto port = getInt(data, "port");
    if (!port || *port < 1 || *port > 65535) return fail("\"port\" is not 1..65535");

    Redirect r;
    r.ip = *ip;
    r.port = *port;
    if (route.viaHost) {
        const auto host = getString(data, "host");
        if (!host || !isPlainHostName(*host)) return fail("\"host\" is not a plain host name");
        r.url = hostSocketUrl(route.testMode ? testModeHost(*host, route.productDomain) : *host);
    } else {
        r.url = directSocketUrl(r.ip, r.port);
    }
    return r;
}

std::optional<Redirect> applyRedirect(SettingsStore& settings, const Json& data, bool testMode,
                                      std::string_view productDomain, std::string* why) {
    RedirectRoute route;
    route.viaHost = settings.getString("proxyStep") == "justLaunched";
    route.testMode = testMode;
    route.productDomain = std::string(productDomain);
    auto redirect = parseRedirect(data, route, why);
    if (!redirect) return std::nullopt;
    settings.setString("ip", redirect->ip);
    settings.setInt("port", redirect->port);
    settings.setString("urlSrv", redirect->url);
    return redirect;
}

}  // namespace rot::game
