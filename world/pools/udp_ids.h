// The id lists of the UDP removal datagrams "d" and "i": ids separated by ",", each a 32-bit
// decimal integer with blanks around it and a sign allowed. A part that is anything else names
// nothing; the text "" names none.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rot::world {

// One part of a UDP id list.
std::optional<int64_t> parseUdpId(std::string_view part);
// Every part that names an id, in order. Each other part that is not blank is logged.
std::vector<int64_t> parseUdpIdList(std::string_view text);

}  // namespace rot::world
