// The shared request shapes of the game scene. Server-supplied names go in as JSON strings, so
// the JSON writer escapes them. Pure functions: any input gives a well-formed body.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/json.h"

namespace rot::game {

// Event "t": {"t": task}.
inline constexpr std::string_view kTaskEvent = "t";
// Event "taskV": {"id": id, "type": type}.
inline constexpr std::string_view kTaskValueEvent = "taskV";
// Event "yellowButton": {"id": id, "name": kind}.
inline constexpr std::string_view kRewardCollectEvent = "yellowButton";

Json taskMessage(std::string_view task);
// {"id": id}, or {"s": id} for requests that name a slot or a squad place.
Json idMessage(int64_t id);
Json slotMessage(int64_t slot);
Json taskValueMessage(int64_t id, std::string_view type);
Json rewardCollectMessage(int64_t id, std::string_view kind);
// A float as a JSON number written with its shortest text (80.1, not the double nearest to the
// float 80.1); null for a value that is not finite.
Json floatNumber(float v);

}  // namespace rot::game
