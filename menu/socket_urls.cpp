/*
 * Tells numeric addresses from host names and joins already checked parts into WebSocket URLs. The
 * two URL builders validate nothing themselves, so a caller runs the matching check first. All
 * functions are stateless.
 */
#include "menu/socket_urls.h"

#include <arpa/inet.h>

#include <string>

namespace rot::menu {

namespace {

bool isIpv6(std::string_view text) {
    // INET6_ADDRSTRLEN counts the terminating zero, so text of exactly that size is already too
    // long. The copy below supplies the terminator inet_pton needs, which a string_view doesn't
    // guarantee.
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return false;
    const std::string s(text);
    in6_addr out{};
    return inet_pton(AF_INET6, s.c_str(), &out) == 1;
}

bool isIpv4(std::string_view text) {
    if (text.empty() || text.size() >= INET_ADDRSTRLEN) return false;
    const std::string s(text);
    in_addr out{};
    return inet_pton(AF_INET, s.c_str(), &out) == 1;
}

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string domainSocketUrl(std::string_view host) {
    std::string url = "wss://";
    url += host;
    url += kSocketIoPath;
    return url;
}

std::string directSocketUrl(std::string_view ip, int port) {
    std::string url = "ws://";
    if (isIpv6(ip)) {
        url += '[';
        url += ip;
        url += ']';
    } else {
        url += ip;
    }
    url += ':';
    url += std::to_string(port);
    url += kSocketIoPath;
    return url;
}

bool isNumericIpAddress(std::string_view text) {
    return isIpv4(text) || isIpv6(text);
}

bool isPlainHostName(std::string_view text) {
    if (text.empty() || text.size() > 253) return false;
    size_t labelStart = 0;
    // Runs one step past the end so the last label gets the same checks as those closed by a dot.
    // For "a." the final step finds length 0 and refuses the name.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            const size_t len = i - labelStart;
            if (len == 0 || len > 63) return false;
            if (text[labelStart] == '-' || text[i - 1] == '-') return false;
            labelStart = i + 1;
            continue;
        }
        if (!isAsciiAlnum(text[i]) && text[i] != '-') return false;
    }
    return true;
}

}  // namespace rot::menu
