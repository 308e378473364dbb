// Readers of one key of a player state record. The decoder has typed every value and dropped the
// ones of the wrong type; what is left to check here is the avatar's own rule: a coordinate far
// outside any world is logged and read as absent, so the caller leaves its state as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/records/compact_record.h"

namespace rot::world {

// Coordinates beyond this are no world position (the physics clamps at the same bound).
inline constexpr float kMaxRecordCoordinate = 1.0e6f;

// A number key (always finite).
inline std::optional<float> recordNumber(const DecodedRecord& record, PlayerKey key) {
    return record.number(key);
}
// A number within +-kMaxRecordCoordinate.
std::optional<float> recordCoordinate(const DecodedRecord& record, PlayerKey key);
// A number truncated toward zero (saturating).
std::optional<int> recordInt(const DecodedRecord& record, PlayerKey key);
// An id ("id", "clan"), as the decoder read it by the id rule.
inline std::optional<int64_t> recordId(const DecodedRecord& record, PlayerKey key) {
    return record.exactId(key);
}
// A text; nullptr when absent.
inline const std::string* recordText(const DecodedRecord& record, PlayerKey key) {
    return record.text(key);
}

}  // namespace rot::world
