// Readers of one key of a player state record. Every value is untrusted: a key of the wrong type,
// a non-finite number or a coordinate far outside any world is logged and read as absent, so the
// caller leaves its state as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace rot::world {

/** Coordinates beyond this are no world position (the physics clamps at the same bound). */
inline constexpr float kMaxRecordCoordinate = 1.0e6f;

/** A finite number. */
std::optional<float> recordNumber(const Json& record, std::string_view key);
/** A finite number within +-kMaxRecordCoordinate. */
std::optional<float> recordCoordinate(const Json& record, std::string_view key);
/** A finite number truncated toward zero (saturating). */
std::optional<int> recordInt(const Json& record, std::string_view key);
/** An id ("id", "clan"): the rule of getId. */
std::optional<int64_t> recordId(const Json& record, std::string_view key);
/** A text. */
std::optional<std::string> recordText(const Json& record, std::string_view key);

}  // namespace rot::world
