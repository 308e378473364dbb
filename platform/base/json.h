// JSON values and the number rules every server message is read with.
//
// Member order is kept as received and as inserted (ordered_json): compact records are read by
// value order, so keys are never sorted.
//
// Numbers coming from a server are read as 32-bit floats; integers are that float truncated toward
// zero with a checked, saturating conversion. Ids are the exception: they are read exactly, up to
// 64 bits (getId). Nothing in this header throws, and no NaN, infinity or huge value reaches an
// undefined conversion.
//
// Every JSON text the client reads goes through parseJson, which refuses nesting deeper than
// kMaxJsonDepth: the JSON library copies, compares and prints trees recursively, so a tree from
// parseJson can be handled without running out of stack.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rot {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxJsonDepth = 128;

enum class JsonError { None, Syntax, TooDeep };

// "not valid JSON" / "JSON nested too deeply", for log lines.
std::string_view jsonErrorText(JsonError error);

// Parses JSON text. Returns nullopt on any syntax error (nothing is thrown), a number beyond the
// double range (1e400) counting as one, and on text nested deeper than kMaxJsonDepth; `error`,
// when given, tells which. Integers up to 64 bits are kept exactly.
std::optional<Json> parseJson(std::string_view text, JsonError* error = nullptr);

// True when no array or object in `text` is nested deeper than `maxDepth` (strings are skipped).
bool jsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// Empties a tree from the leaves up, leaving `tree` null. The library's destructor moves the
// children of every list and object into a new heap vector first, so that no tree can run it out
// of stack; a tree from parseJson is at most kMaxJsonDepth deep and can go without (a deeper one,
// built in code, is left to the library below that depth).
void releaseJson(Json& tree);

// Compact text (no spaces), member order kept, UTF-8 kept as is; invalid UTF-8 in strings is
// replaced by U+FFFD. Non-finite numbers are written as null. Never throws.
std::string dumpJson(const Json& value);

// The start of dumpJson(value) for log lines: writing stops once `maxBytes` are out (a long text
// is cut inside), so a huge payload costs no more than its preview, and "..." marks the cut.
// Nesting beyond kMaxJsonDepth is written as "[...]". Never throws.
std::string previewJson(const Json& value, std::size_t maxBytes);

// Double -> float32 rounded to nearest; values beyond the float range become +-infinity, NaN stays
// NaN. A value within the range (nearly every one) is converted inline.
float toFloat32OutOfRange(double v);
inline float toFloat32(double v) {
    if (v >= -static_cast<double>(FLT_MAX) && v <= static_cast<double>(FLT_MAX))
        return static_cast<float>(v);
    return toFloat32OutOfRange(v);
}

// Truncation toward zero, saturating: NaN -> 0, above the range -> max, below -> min.
int32_t truncToInt32(double v);
int64_t truncToInt64(double v);

// --- Readers of one member of an object. All return nullopt (or nullptr) when `obj` is not an
// object, the key is absent, or the value has another type. A bool or a string is never a number.

// The number as float32.
std::optional<float> getFloat(const Json& obj, std::string_view key);
// The number read as float32, then truncated (saturating): 16777217 reads 16777216.
std::optional<int32_t> getInt(const Json& obj, std::string_view key);
// The one reader of ids (player, object and clan ids, "unit_id"): an integer number exactly up to
// 64 bits; a floating number truncated toward zero (17.5 is 17, -3.7 is -3) when it fits in int64;
// otherwise (beyond int64, 1e300, a text such as "12", another type) nullopt.
std::optional<int64_t> getId(const Json& obj, std::string_view key);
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
std::optional<int64_t> asId(const Json& v);
// The id rule on a number already taken apart (the compact record scanner's elements).
std::optional<int64_t> idFromDouble(double v);
std::optional<int64_t> idFromUnsigned(uint64_t v);
std::optional<std::string> asString(const Json& v);
std::optional<bool> asBool(const Json& v);

}  // namespace rot
