// The id lists of the UDP removal datagrams "d" and "i" ("5, 7,abc"): any text.
//
// Checked: every id named is a 32-bit integer and comes from its own ","-separated part, in
// order; a part names an id exactly when, without the blanks around it, it is an optional sign
// and 1 to 10 digits whose value fits in 32 bits; the ids written back as a list read the same.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "world/pools/udp_ids.h"

namespace {

using rot::world::parseUdpId;
using rot::world::parseUdpIdList;

std::vector<std::string_view> parts(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The reading of one part written out plainly: sign, digits, range.
std::optional<int64_t> expected(std::string_view part) {
    while (!part.empty() && blank(part.front())) part.remove_prefix(1);
    while (!part.empty() && blank(part.back())) part.remove_suffix(1);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty() || part.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = rot::fuzz::asText(data, size);
    const std::vector<int64_t> ids = parseUdpIdList(text);
    std::vector<int64_t> wanted;
    for (std::string_view part : parts(text)) {
        const std::optional<int64_t> id = parseUdpId(part);
        ROT_FUZZ_CHECK(id == expected(part), part);
        if (id) wanted.push_back(*id);
    }
    ROT_FUZZ_CHECK(ids == wanted, text);
    std::string written;
    for (int64_t id : ids) {
        ROT_FUZZ_CHECK(
            id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max(),
            text);
        if (!written.empty()) written += ",";
        written += std::to_string(id);
    }
    ROT_FUZZ_CHECK(parseUdpIdList(written) == ids, written);
    return 0;
}
