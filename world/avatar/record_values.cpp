/*
 * Narrows single numbers from a player record: an oversized coordinate becomes absent with a
 * warning, an integer read truncates, and an absent value passes through both as nullopt.
 */
#include "world/avatar/record_values.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace rot::world {

std::optional<float> recordCoordinate(const DecodedRecord& record, PlayerKey key) {
    const std::optional<float> v = record.number(key);
    if (v && std::fabs(*v) > kMaxRecordCoordinate) {
        // The key's enum value doubles as its index into the player key table, so both must keep
        // the same order.
        const auto index = static_cast<std::size_t>(key);
        log::warning("avatar record: \"" + std::string(recordKeys(RecordKind::Player)[index].name) +
                     "\" is not a usable coordinate; ignored");
        return std::nullopt;
    }
    return v;
}

std::optional<int> recordInt(const DecodedRecord& record, PlayerKey key) {
    const std::optional<float> v = record.number(key);
    if (!v) return std::nullopt;
    return truncToInt32(*v);
}

}  // namespace rot::world
