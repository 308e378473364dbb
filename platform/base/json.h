// JSON values and the number rules every server message is read with.
//
// Member order is kept as received and as inserted (ordered_json): compact records are read by
// value order, so keys are never sorted.
//
// Numbers coming from a server are read as 32-bit floats; integers are that float truncated toward
// zero with a checked, saturating conversion. Nothing in this header throws, and no NaN, infinity
// or huge value reaches an undefined conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rot {

using Json = nlohmann::ordered_json;

// Parses JSON text. Returns nullopt on any syntax error (nothing is thrown); a number beyond the
// double range (1e400) counts as one. Integers up to 64 bits are kept exactly.
std::optional<Json> parseJson(std::string_view text);

// Compact text (no spaces), member order kept, UTF-8 kept as is; invalid UTF-8 in strings is
// replaced by U+FFFD. Non-finite numbers are written as null. Never throws.
std::string dumpJson(const Json& value);

// Double -> float32 rounded to nearest; values beyond the float range become +-infinity, NaN stays
// NaN.
float toFloat32(double v);

// Truncation toward zero, saturating: NaN -> 0, above the range -> max, below -> min.
int32_t truncToInt32(double v);
int64_t truncToInt64(double v);

// --- Readers of one member of an object. All return nullopt (or nullptr) when `obj` is not an
// object, the key is absent, or the value has another type. A bool or a string is never a number.

// The number as float32.
std::optional<float> getFloat(const Json& obj, std::string_view key);
// The number read as float32, then truncated (saturating): 16777217 reads 16777216.
std::optional<int32_t> getInt(const Json& obj, std::string_view key);
// The exact integer value for ids: an integer number exactly, a floating number with no fraction
// that fits in int64 exactly; otherwise (fraction, NaN, out of range, other type) nullopt.
std::optional<int64_t> getExactInt64(const Json& obj, std::string_view key);
std::optional<std::string> getString(const Json& obj, std::string_view key);
std::optional<bool> getBool(const Json& obj, std::string_view key);
// Pointers into `obj`; valid while `obj` is alive and unchanged.
const Json* getObject(const Json& obj, std::string_view key);
const Json* getArray(const Json& obj, std::string_view key);
// True when `obj` is an object with this key (of any type, null included).
bool has(const Json& obj, std::string_view key);

// --- The same readers for a value itself (list elements).
std::optional<float> asFloat(const Json& v);
std::optional<int32_t> asInt(const Json& v);
std::optional<int64_t> asExactInt64(const Json& v);
std::optional<std::string> asString(const Json& v);
std::optional<bool> asBool(const Json& v);

}  // namespace rot
