#include "platform/base/json.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace rot {

std::optional<Json> parseJson(std::string_view text) {
    // The parser stops at a NUL byte as at the end of the text, which would accept
    // "{...}\0anything"; valid JSON never holds one.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    try {
        Json v = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (v.is_discarded()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::string dumpJson(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return "null";
    }
}

float toFloat32(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // Halfway between FLT_MAX and the next (unrepresentable) step, 2^128: at or above it,
    // round-to-nearest gives infinity; below it, FLT_MAX. Casting outside the range is undefined.
    constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    if (v >= kOverflow) return std::numeric_limits<float>::infinity();
    if (v <= -kOverflow) return -std::numeric_limits<float>::infinity();
    if (v > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (v < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(v);
}

int32_t truncToInt32(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int64_t truncToInt64(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    if (t >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (t <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

namespace {

const Json* member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    return &*it;
}

}  // namespace

std::optional<float> asFloat(const Json& v) {
    // Integers go straight to float so that a 64-bit value is rounded once, not twice.
    switch (v.type()) {
        case Json::value_t::number_integer:
            return static_cast<float>(v.get_ref<const Json::number_integer_t&>());
        case Json::value_t::number_unsigned:
            return static_cast<float>(v.get_ref<const Json::number_unsigned_t&>());
        case Json::value_t::number_float:
            return toFloat32(v.get_ref<const Json::number_float_t&>());
        default:
            return std::nullopt;
    }
}

std::optional<int32_t> asInt(const Json& v) {
    auto f = asFloat(v);
    if (!f) return std::nullopt;
    return truncToInt32(*f);
}

std::optional<int64_t> asExactInt64(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer:
            return v.get_ref<const Json::number_integer_t&>();
        case Json::value_t::number_unsigned: {
            auto u = v.get_ref<const Json::number_unsigned_t&>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
            return static_cast<int64_t>(u);
        }
        case Json::value_t::number_float: {
            double d = v.get_ref<const Json::number_float_t&>();
            if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
            if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
            return static_cast<int64_t>(d);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> asString(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get_ref<const Json::string_t&>();
}

std::optional<bool> asBool(const Json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get_ref<const Json::boolean_t&>();
}

std::optional<float> getFloat(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return m ? asFloat(*m) : std::nullopt;
}

std::optional<int32_t> getInt(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return m ? asInt(*m) : std::nullopt;
}

std::optional<int64_t> getExactInt64(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return m ? asExactInt64(*m) : std::nullopt;
}

std::optional<std::string> getString(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return m ? asString(*m) : std::nullopt;
}

std::optional<bool> getBool(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return m ? asBool(*m) : std::nullopt;
}

const Json* getObject(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return (m && m->is_object()) ? m : nullptr;
}

const Json* getArray(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return (m && m->is_array()) ? m : nullptr;
}

bool has(const Json& obj, std::string_view key) {
    return member(obj, key) != nullptr;
}

}  // namespace rot
