/*
 * Turns the server's redirect data into a socket URL and stores it in the settings. applyRedirect
 * picks the route from the stored "proxyStep" and hands the data to parseRedirect, which checks
 * the fields one by one and stops at the first refusal. The host route builds a wss URL from
 * "host", the direct route a ws URL from "ip" and "port". The settings are written after parsing
 * has succeeded, so a refusal leaves the earlier values in place.
 */
#include "game/redirect.h"

#include "platform/base/text.h"

#include <arpa/inet.h>

#include <cctype>
#include <charconv>

namespace rot::game {

namespace {
constexpr std::string_view kSocketPath = "/socket.io/?EIO=4&transport=websocket";

// INET6_ADDRSTRLEN counts the closing NUL, so a text of that length or more cannot be an address.
// The copy is needed because inet_pton wants a NUL-terminated string, which a string_view does not
// promise.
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
    // The loop runs one step past the last character so that the end closes the final label just
    // as a dot does. "a.b" closes labels at i = 1 and i = 3; "a." closes an empty one at i = 2 and
    // is refused.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            const size_t len = i - labelStart;
            if (len == 0 || len > 63) return false;
            if (text[labelStart] == '-' || text[i - 1] == '-') return false;
            labelStart = i + 1;
            continue;
        }
        // isalnum is undefined for negative values, which a plain char above 127 may be.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '-') return false;
    }
    return true;
}

// Text that is no numeric address gives false here, so a true result speaks about numeric
// addresses only; callers test the form separately.
bool isUnusableAddress(std::string_view ip) {
    if (ip.empty() || ip.size() >= INET6_ADDRSTRLEN) return false;
    const std::string s(ip);
    auto unusableV4 = [](const unsigned char* a) {
        const bool unspecified = a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0;
        const bool broadcast = a[0] == 255 && a[1] == 255 && a[2] == 255 && a[3] == 255;
        // The top four bits 1110 mark 224 to 239: 239 & 0xF0 is 0xE0, while 240 & 0xF0 is 0xF0.
        // inet_pton stores network byte order, so a[0] is the first octet on every platform.
        const bool multicast = (a[0] & 0xF0) == 0xE0;
        return unspecified || broadcast || multicast;
    };
    in_addr v4{};
    if (inet_pton(AF_INET, s.c_str(), &v4) == 1)
        return unusableV4(reinterpret_cast<const unsigned char*>(&v4));
    in6_addr v6{};
    if (inet_pton(AF_INET6, s.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) return unusableV4(&v6.s6_addr[12]);
    return IN6_IS_ADDR_UNSPECIFIED(&v6) || v6.s6_addr[0] == 0xFF;
}

// "[::1]:443" splits into name "::1" and port "443". An IPv6 address without brackets is cut at
// its last colon, and the colons left in the name then fail isPlainHostName.
bool isServerHost(std::string_view text) {
    std::string_view name = text;
    std::string_view port;
    bool bracketed = false;
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return false;
        name = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
        bracketed = true;
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        name = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty()) return false;
    }
    if (!port.empty()) {
        // Five digits at most keep the value within int, so from_chars cannot overflow; 65536 to
        // 99999 fall to the range check.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        int n = 0;
        std::from_chars(port.data(), port.data() + port.size(), n);
        if (n < 1 || n > 65535) return false;
    }
    if (bracketed) return isIpv6(name) && !isUnusableAddress(name);
    if (!isPlainHostName(name)) return false;
    // Dotted IPv4 text also passes as a host name, since its labels are digits, so it still needs
    // the address check.
    return !isIpAddress(name) || !isUnusableAddress(name);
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

// With domain "example.com", "eu1.example.com" becomes "eu1test.example.com". An empty domain
// returns early, as the pattern would otherwise be a bare "." and match every dot.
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
    // Escaping changes a text exactly when it holds control characters or is not UTF-8.
    auto plainText = [](const std::string& s) { return escapeControls(s) == s; };
    const auto ip = getString(data, "ip");
    if (!ip) return fail("\"ip\" is missing or not a text");
    if (!plainText(*ip)) return fail("\"ip\" holds control characters");
    // Checked before the route is chosen, because the host route stores "ip" too.
    if (isUnusableAddress(*ip))
        return fail("\"ip\" is an unspecified, broadcast or multicast address");
    const auto port = getInt(data, "port");
    if (!port || *port < 1 || *port > kMaxRedirectPort)
        return fail("\"port\" is not 1..65525 (the UDP channel uses port + 10)");

    Redirect r;
    r.ip = *ip;
    r.port = *port;
    if (route.viaHost) {
        const auto host = getString(data, "host");
        if (!host) return fail("\"host\" is missing or not a text");
        if (!plainText(*host) || !isServerHost(*host))
            return fail("\"host\" is not a host name with an optional port");
        r.url = hostSocketUrl(route.testMode ? testModeHost(*host, route.productDomain) : *host);
    } else {
        if (!isIpAddress(*ip)) return fail("\"ip\" is not an IP address");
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
