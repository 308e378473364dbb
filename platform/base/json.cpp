/*
 * Turns JSON trees into typed values and log text, and guards the recursion and number conversions
 * this takes. A get reader looks its key up through member() and hands the value to the matching
 * as reader, so an absent key and a wrong type end alike. Plain numbers pass through float32
 * before truncation, while ids take a separate path that rejects what does not fit instead of
 * clamping it. Text output is either the library's full dump or a walk that stops at a byte
 * budget.
 */
#include "platform/base/json.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace rot {

// The views point at string literals, so they stay valid for the life of the program.
std::string_view jsonErrorText(JsonError error) {
    switch (error) {
        case JsonError::None:
            return "valid JSON";
        case JsonError::Syntax:
            return "not valid JSON";
        case JsonError::TooDeep:
            return "JSON nested too deeply";
    }
    return "not valid JSON";
}

// Works on raw text in one pass with no recursion, so hostile nesting costs no stack. Brackets are
// counted without matching their kinds, so malformed text gets an answer too. With maxDepth 1,
// "[1]" passes and "[[1]]" fails at its second bracket.
bool jsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string and expose
                // brackets that belong to its text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

namespace {

void releaseChildren(Json& v, int depth) {
    // The root is depth 0, so containers at depths 0 to 127 are emptied here, which bounds this
    // recursion.
    if (depth >= kMaxJsonDepth) return;
    if (v.is_object()) {
        auto& members = v.get_ref<Json::object_t&>();
        for (auto& m : members) releaseChildren(m.second, depth + 1);
        // Cleared only after the children were emptied: each nested container is then destroyed
        // with nothing left to move out of it.
        members.clear();
    } else if (v.is_array()) {
        auto& elements = v.get_ref<Json::array_t&>();
        for (Json& e : elements) releaseChildren(e, depth + 1);
        elements.clear();
    }
}

}  // namespace

void releaseJson(Json& tree) {
    releaseChildren(tree, 0);
    tree = nullptr;
}

std::string dumpJson(const Json& value) {
    try {
        // An indent of -1 selects the compact form, and false keeps non-ASCII characters
        // unescaped. The replace handler keeps bad UTF-8 from throwing, which leaves failures such
        // as running out of memory to the catch.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return "null";
    }
}

namespace {

// Depth-first writer with a byte budget. Once cut_ is set it stays set, so each pending call
// returns false and the walk unwinds without visiting the remaining members.
class Preview {
  public:
    explicit Preview(std::size_t maxBytes) : max_(maxBytes) {}

    // False once the budget is spent.
    bool value(const Json& v, int depth) {
        if (full()) return false;
        switch (v.type()) {
            case Json::value_t::object: {
                if (depth >= kMaxJsonDepth) return put("{...}");
                // The result can be ignored: a spent budget is seen again by the next put() or
                // value().
                put("{");
                bool first = true;
                for (auto it = v.cbegin(); it != v.cend(); ++it) {
                    if (!first && !put(",")) return false;
                    first = false;
                    if (!text(it.key()) || !put(":") || !value(it.value(), depth + 1)) return false;
                }
                return put("}");
            }
            case Json::value_t::array: {
                if (depth >= kMaxJsonDepth) return put("[...]");
                put("[");
                bool first = true;
                for (const Json& e : v) {
                    if (!first && !put(",")) return false;
                    first = false;
                    if (!value(e, depth + 1)) return false;
                }
                return put("]");
            }
            case Json::value_t::string:
                return text(v.get_ref<const Json::string_t&>());
            default:
                // A scalar prints without recursion.
                return put(dumpJson(v));
        }
    }

    std::string take() {
        // The marker comes on top of the budget. A text that fits exactly leaves cut_ false and
        // gets none.
        if (cut_) out_ += "...";
        return std::move(out_);
    }

  private:
    bool full() {
        if (out_.size() >= max_) cut_ = true;
        return cut_;
    }
    bool put(std::string_view s) {
        // This check must precede the subtraction: an escape can carry out_ past max_, and the
        // unsigned room would then wrap to a huge number.
        if (full()) return false;
        const std::size_t room = max_ - out_.size();
        out_.append(s.substr(0, room));
        if (s.size() > room) cut_ = true;
        return !cut_;
    }
    bool text(std::string_view s) {
        if (!put("\"")) return false;
        for (char c : s) {
            // Checked before each character, and an escape is then written whole, so the output
            // may pass the budget by up to five bytes but never ends inside an escape.
            if (full()) return false;
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (c == '\n') {
                out_ += "\\n";
            } else if (c == '\r') {
                out_ += "\\r";
            } else if (c == '\t') {
                out_ += "\\t";
            } else if (c == '\b') {
                out_ += "\\b";
            } else if (c == '\f') {
                out_ += "\\f";
            } else if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[u >> 4];
                out_ += kHex[u & 15];
            } else {
                out_ += c;
            }
        }
        return put("\"");
    }

    std::size_t max_;
    std::string out_;
    bool cut_ = false;
};

}  // namespace

std::string previewJson(const Json& value, std::size_t maxBytes) {
    try {
        Preview p(maxBytes);
        // The result is not needed, since the object remembers the cut for take(). A maxBytes of 0
        // gives just "...".
        p.value(value, 0);
        return p.take();
    } catch (...) {
        return "null";
    }
}

float toFloat32OutOfRange(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // Halfway between FLT_MAX and the next (unrepresentable) step, 2^128: at or above it,
    // round-to-nearest gives infinity; below it, FLT_MAX. Casting outside the range is undefined.
    constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    if (v >= kOverflow) return std::numeric_limits<float>::infinity();
    if (v <= -kOverflow) return -std::numeric_limits<float>::infinity();
    // Values between FLT_MAX and the halfway point round down: 3.4028235e38 becomes FLT_MAX.
    if (v > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (v < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(v);
}

int32_t truncToInt32(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    // Both int32 limits are exact as doubles, so the cast below only sees values strictly between
    // them.
    if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int64_t truncToInt64(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    // The largest int64, 2^63 - 1, has no exact double, so the test is against 2^63 itself; the
    // nearest double below that is 2^63 - 1024, which casts cleanly.
    if (t >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (t <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

namespace {

// Shared lookup of the get readers. The pointer refers into obj, so no value is copied, and the
// ordered object is searched linearly.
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
    // Large integers are rounded by the float step first: 100000001 reads 100000000, and
    // 2147483647 becomes 2147483648.0, which saturates back to 2147483647.
    return truncToInt32(*f);
}

std::optional<int64_t> idFromDouble(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double t = std::trunc(v);
    // The lower bound is included because -2^63 fits int64, the upper one excluded because 2^63
    // does not. Clamping would turn an oversized number into some other id.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(t);
}

std::optional<int64_t> idFromUnsigned(uint64_t v) {
    // The parser stores non-negative integers as unsigned, so ordinary ids come this way;
    // 9223372036854775807 passes and the next number is refused.
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<int64_t> asId(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer:
            return v.get_ref<const Json::number_integer_t&>();
        case Json::value_t::number_unsigned:
            return idFromUnsigned(v.get_ref<const Json::number_unsigned_t&>());
        case Json::value_t::number_float:
            return idFromDouble(v.get_ref<const Json::number_float_t&>());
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

std::optional<int64_t> getId(const Json& obj, std::string_view key) {
    const Json* m = member(obj, key);
    return m ? asId(*m) : std::nullopt;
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

// Tells a key holding null from an absent one, which the typed readers report alike.
bool has(const Json& obj, std::string_view key) {
    return member(obj, key) != nullptr;
}

}  // namespace rot
