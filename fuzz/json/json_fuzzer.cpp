// JSON text as any server message carries it, read with the number rules.
//
// Checked on every value of the parsed tree: the text written again parses to the same tree; a
// number reads as the nearest 32-bit float; integers are that float truncated, saturating; ids are
// exact integers or the number truncated, absent beyond 64 bits; a member reader gives what the
// value reader gives on that member. The
// first eight bytes are also read as a double's bits, so NaN, infinities and huge values reach the
// conversions that JSON text cannot spell.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/base/json.h"

namespace {

using rot::Json;

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo31 = 2147483648.0;

// True when no float is closer to `x` than `f` (ties allowed: either neighbour may win them).
bool isNearestFloat(long double x, float f) {
    if (!std::isfinite(f)) return false;
    const long double d = std::fabs(static_cast<long double>(f) - x);
    for (float n : {std::nextafter(f, std::numeric_limits<float>::infinity()),
                    std::nextafter(f, -std::numeric_limits<float>::infinity())}) {
        if (std::isfinite(n) && std::fabs(static_cast<long double>(n) - x) < d) return false;
    }
    return true;
}

void checkToFloat32(double v) {
    const float f = rot::toFloat32(v);
    if (std::isnan(v)) {
        ROT_FUZZ_CHECK(std::isnan(f), "NaN");
        return;
    }
    if (std::isinf(v)) {
        ROT_FUZZ_CHECK(f == static_cast<float>(v), "infinity");
        return;
    }
    // Beyond FLT_MAX, round to nearest treats 2^128 as the next step, which is infinity.
    const long double two128 = std::ldexp(1.0L, 128);
    const long double a = std::fabs(static_cast<long double>(v));
    if (a > FLT_MAX) {
        const bool toInfinity = two128 - a <= a - static_cast<long double>(FLT_MAX);
        ROT_FUZZ_CHECK(std::signbit(f) == std::signbit(v), "sign");
        ROT_FUZZ_CHECK(toInfinity ? std::isinf(f) : std::fabs(f) == FLT_MAX, std::to_string(v));
        return;
    }
    ROT_FUZZ_CHECK(isNearestFloat(v, f), std::to_string(v));
}

void checkTruncation(double v) {
    const int32_t i = rot::truncToInt32(v);
    const int64_t l = rot::truncToInt64(v);
    if (std::isnan(v)) {
        ROT_FUZZ_CHECK(i == 0 && l == 0, "NaN");
        return;
    }
    const double t = std::trunc(v);
    if (t >= kTwo31 - 1) {
        ROT_FUZZ_CHECK(i == std::numeric_limits<int32_t>::max(), std::to_string(v));
    } else if (t <= -kTwo31) {
        ROT_FUZZ_CHECK(i == std::numeric_limits<int32_t>::min(), std::to_string(v));
    } else {
        ROT_FUZZ_CHECK(static_cast<double>(i) == t, std::to_string(v));
    }
    if (t >= kTwo63) {
        ROT_FUZZ_CHECK(l == std::numeric_limits<int64_t>::max(), std::to_string(v));
    } else if (t <= -kTwo63) {
        ROT_FUZZ_CHECK(l == std::numeric_limits<int64_t>::min(), std::to_string(v));
    } else {
        ROT_FUZZ_CHECK(static_cast<double>(l) == t, std::to_string(v));
    }
}

// The id rule on a double: truncated toward zero when that fits in int64, else none.
void checkIdOfDouble(double d, const std::optional<int64_t>& id, std::string_view shown) {
    const double t = std::trunc(d);
    const bool fits = std::isfinite(d) && t >= -kTwo63 && t < kTwo63;
    ROT_FUZZ_CHECK(fits ? (id && static_cast<double>(*id) == t) : !id, shown);
}

void checkNumber(const Json& v) {
    const std::optional<float> f = rot::asFloat(v);
    ROT_FUZZ_CHECK(f.has_value(), rot::dumpJson(v));
    const std::optional<int32_t> i = rot::asInt(v);
    ROT_FUZZ_CHECK(i && *i == rot::truncToInt32(*f), rot::dumpJson(v));
    const std::optional<int64_t> id = rot::asId(v);
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        const int64_t x = v.get<int64_t>();
        ROT_FUZZ_CHECK(isNearestFloat(static_cast<long double>(x), *f), rot::dumpJson(v));
        ROT_FUZZ_CHECK(id && *id == x, rot::dumpJson(v));
    } else if (v.is_number_unsigned()) {
        const uint64_t x = v.get<uint64_t>();
        ROT_FUZZ_CHECK(isNearestFloat(static_cast<long double>(x), *f), rot::dumpJson(v));
        const bool fits = x <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        ROT_FUZZ_CHECK(fits ? (id && static_cast<uint64_t>(*id) == x) : !id, rot::dumpJson(v));
        ROT_FUZZ_CHECK(rot::idFromUnsigned(x) == id, rot::dumpJson(v));
    } else {
        const double d = v.get<double>();
        checkToFloat32(d);
        ROT_FUZZ_CHECK(*f == rot::toFloat32(d), rot::dumpJson(v));
        checkIdOfDouble(d, id, rot::dumpJson(v));
        checkTruncation(d);
    }
}

void checkNotNumber(const Json& v) {
    ROT_FUZZ_CHECK(!rot::asFloat(v) && !rot::asInt(v) && !rot::asId(v), rot::dumpJson(v));
}

void checkMember(const Json& obj, const std::string& key, const Json& v) {
    ROT_FUZZ_CHECK(rot::has(obj, key), key);
    // Parsed JSON holds no NaN, so the floats compare with ==.
    ROT_FUZZ_CHECK(rot::getFloat(obj, key) == rot::asFloat(v), key);
    ROT_FUZZ_CHECK(rot::getInt(obj, key) == rot::asInt(v), key);
    ROT_FUZZ_CHECK(rot::getId(obj, key) == rot::asId(v), key);
    ROT_FUZZ_CHECK(rot::getString(obj, key) == rot::asString(v), key);
    ROT_FUZZ_CHECK(rot::getBool(obj, key) == rot::asBool(v), key);
    ROT_FUZZ_CHECK((rot::getObject(obj, key) != nullptr) == v.is_object(), key);
    ROT_FUZZ_CHECK((rot::getArray(obj, key) != nullptr) == v.is_array(), key);
}

// Nodes deeper than this are left out of the walk (the tree itself may be deeper).
constexpr int kWalkDepth = 64;

void walk(const Json& v, int depth) {
    if (v.is_number()) {
        checkNumber(v);
    } else {
        checkNotNumber(v);
    }
    ROT_FUZZ_CHECK(v.is_string() == rot::asString(v).has_value(), rot::dumpJson(v));
    ROT_FUZZ_CHECK(v.is_boolean() == rot::asBool(v).has_value(), rot::dumpJson(v));
    if (!v.is_object()) {
        // Member readers of anything but an object find nothing.
        ROT_FUZZ_CHECK(!rot::has(v, "x") && !rot::getFloat(v, "x"), rot::dumpJson(v));
    }
    if (depth >= kWalkDepth) return;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            checkMember(v, it.key(), it.value());
            walk(it.value(), depth + 1);
        }
    } else if (v.is_array()) {
        for (const Json& e : v) walk(e, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= sizeof(double)) {
        uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        const double v = std::bit_cast<double>(bits);
        checkToFloat32(v);
        checkTruncation(v);
        checkIdOfDouble(v, rot::idFromDouble(v), std::to_string(v));
        checkTruncation(static_cast<double>(rot::toFloat32(v)));
    }
    const std::string_view text = rot::fuzz::asText(data, size);
    const std::optional<Json> parsed = rot::parseJson(text);
    if (!parsed) return 0;
    walk(*parsed, 0);
    const std::string written = rot::dumpJson(*parsed);
    const std::optional<Json> again = rot::parseJson(written);
    ROT_FUZZ_CHECK(again && *again == *parsed, written);
    ROT_FUZZ_CHECK(rot::dumpJson(*again) == written, written);
    return 0;
}
