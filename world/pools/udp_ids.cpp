/*
 * Reads comma-separated id texts into 64-bit values limited to the 32-bit range. The list parser
 * cuts the text at commas and hands each part to the single-id parser, which trims it, takes an
 * optional sign and demands digits up to the end. A bad part costs only itself.
 */
#include "world/pools/udp_ids.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/base/json.h"
#include "platform/base/log.h"

namespace rot::world {

namespace {

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<int64_t> parseUdpId(std::string_view part) {
    std::string_view s = trimmed(part);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Digits only from here: a second sign or a blank inside names nothing.
    if (s.empty() || s.size() > 10 || s.front() < '0' || s.front() > '9') return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops quietly at the first non-digit, so "12x" yields 12 with the end before "x";
    // the end test rejects it.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (negative) value = -value;
    // Ten digits can exceed 32 bits: 2147483648 is refused, while -2147483648 passes because the
    // sign is applied first.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return value;
}

std::vector<int64_t> parseUdpIdList(std::string_view text) {
    std::vector<int64_t> ids;
    std::size_t start = 0;
    // The bound includes text.size() so that the part after a final comma is visited too: "5,"
    // gives "5" and an empty part, which is dropped without a log line.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view part = text.substr(start, comma - start);
        if (const std::optional<int64_t> id = parseUdpId(part)) {
            ids.push_back(*id);
        } else if (!trimmed(part).empty()) {
            log::warningWith([&] {
                return "[world] an id list part names no id: \"" +
                       previewJson(Json(std::string(part)), 80) + "\"";
            });
        }
        start = comma + 1;
    }
    return ids;
}

}  // namespace rot::world
