#include "world/avatar/record_values.h"

#include <cmath>

#include "platform/base/log.h"

namespace rot::world {
namespace {

void logBad(std::string_view key, std::string_view what) {
    std::string line = "avatar record: \"";
    line += key;
    line += "\" is not ";
    line += what;
    line += "; ignored";
    log::warning(line);
}

}  // namespace

std::optional<float> recordNumber(const Json& record, std::string_view key) {
    if (!has(record, key)) return std::nullopt;
    const std::optional<float> v = getFloat(record, key);
    if (!v || !std::isfinite(*v)) {
        logBad(key, "a finite number");
        return std::nullopt;
    }
    return v;
}

std::optional<float> recordCoordinate(const Json& record, std::string_view key) {
    if (!has(record, key)) return std::nullopt;
    const std::optional<float> v = getFloat(record, key);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kMaxRecordCoordinate) {
        logBad(key, "a usable coordinate");
        return std::nullopt;
    }
    return v;
}

std::optional<int> recordInt(const Json& record, std::string_view key) {
    const std::optional<float> v = recordNumber(record, key);
    if (!v) return std::nullopt;
    return truncToInt32(*v);
}

std::optional<int64_t> recordId(const Json& record, std::string_view key) {
    if (!has(record, key)) return std::nullopt;
    const std::optional<int64_t> v = getId(record, key);
    if (!v) logBad(key, "an id");
    return v;
}

std::optional<std::string> recordText(const Json& record, std::string_view key) {
    if (!has(record, key)) return std::nullopt;
    std::optional<std::string> v = getString(record, key);
    if (!v) logBad(key, "a text");
    return v;
}

}  // namespace rot::world
