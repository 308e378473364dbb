// The one JSON reader. It builds the ordered tree straight from the text in one pass and gives
// exactly the library parser's results: the same number kinds (unsigned for non-negative
// integers, signed for negative ones, a double past 64 bits), the first position and last value
// of a repeated key, and the same refusals (bad UTF-8, lone surrogates, controls in texts,
// numbers beyond the double range). Each container is built once at its final size from a
// per-thread scratch stack, so a small object costs two allocations.
#include "platform/base/json_parser.h"

#include "platform/base/text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace rot {

namespace {

// What a byte starts inside a JSON text.
enum ByteClass : unsigned char { kPlain, kQuote, kEscape, kControl, kMultiByte };

constexpr auto kStringBytes = [] {
    struct Table {
        unsigned char v[256];
    } t{};
    for (int c = 0; c < 256; ++c) {
        t.v[c] = c < 0x20 ? kControl : c >= 0x80 ? kMultiByte : kPlain;
    }
    t.v[static_cast<unsigned char>('"')] = kQuote;
    t.v[static_cast<unsigned char>('\\')] = kEscape;
    return t;
}();

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Containers under construction: elements and members wait here until their list or object
// closes, then move into a container reserved at its final size. Kept per thread and reused.
struct Scratch {
    std::vector<Json> elements;
    std::vector<std::pair<std::string, Json>> members;

    // A burst of one huge message should not pin its scratch memory for the thread's life.
    void trim() {
        constexpr std::size_t kKeep = 4096;
        if (elements.capacity() > kKeep) std::vector<Json>().swap(elements);
        if (members.capacity() > kKeep) std::vector<std::pair<std::string, Json>>().swap(members);
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool tooDeep() const { return tooDeep_; }

    void skipByteOrderMark() {
        // The library accepts a UTF-8 byte order mark before the value, and only there.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[1]) == 0xBB &&
                static_cast<unsigned char>(p_[2]) == 0xBF) {
                p_ += 3;
            } else {
                p_ = end_ + 1;  // poisoned: the caller's next step fails
            }
        }
    }

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool atEnd() {
        skipSpace();
        return p_ == end_;
    }

    // Consumes `c` after optional white space.
    bool take(char c) {
        skipSpace();
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }

    bool peekIs(char c) {
        skipSpace();
        return p_ < end_ && *p_ == c;
    }

    // One value at the cursor; `depth` is the nesting of the container holding it.
    bool value(Json& out, int depth) {
        skipSpace();
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return list(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return literal("true", out, Json(true));
            case 'f':
                return literal("false", out, Json(false));
            case 'n':
                return literal("null", out, Json(nullptr));
            default:
                return number(out);
        }
    }

    // A text at the cursor (which must be its opening quote), unescaped.
    bool string(std::string& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        for (;;) {
            if (p_ >= end_) return false;
            switch (kStringBytes.v[static_cast<unsigned char>(*p_)]) {
                case kPlain:
                    ++p_;
                    continue;
                case kQuote:
                    out.append(run, p_);
                    ++p_;
                    return true;
                case kControl:
                    return false;
                case kMultiByte:
                    if (!utf8Sequence()) return false;
                    continue;
                case kEscape:
                    out.append(run, p_);
                    if (!escape(out)) return false;
                    run = p_;
                    continue;
            }
        }
    }

  private:
    bool literal(std::string_view word, Json& out, Json v) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0) {
            return false;
        }
        p_ += word.size();
        out = std::move(v);
        return true;
    }

    bool enter(int depth) {
        if (depth > kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        ++p_;  // the opening bracket
        return true;
    }

    bool list(Json& out, int depth) {
        if (!enter(depth)) return false;
        std::vector<Json>& stack = scratch().elements;
        const std::size_t mark = stack.size();
        bool ok = listElements(stack, depth);
        if (ok) {
            Json result(Json::value_t::array);
            auto& array = result.get_ref<Json::array_t&>();
            array.reserve(stack.size() - mark);
            for (std::size_t i = mark; i < stack.size(); ++i) array.push_back(std::move(stack[i]));
            out = std::move(result);
        }
        stack.resize(mark);
        return ok;
    }

    bool listElements(std::vector<Json>& stack, int depth) {
        if (take(']')) return true;
        for (;;) {
            Json element;
            if (!value(element, depth)) return false;
            stack.push_back(std::move(element));
            if (take(',')) continue;
            return take(']');
        }
    }

    bool object(Json& out, int depth) {
        if (!enter(depth)) return false;
        auto& stack = scratch().members;
        const std::size_t mark = stack.size();
        bool ok = objectMembers(stack, mark, depth);
        if (ok) {
            Json result(Json::value_t::object);
            auto& members = result.get_ref<Json::object_t&>();
            members.reserve(stack.size() - mark);
            for (std::size_t i = mark; i < stack.size(); ++i) {
                members.emplace_back(std::move(stack[i].first), std::move(stack[i].second));
            }
            out = std::move(result);
        }
        stack.resize(mark);
        return ok;
    }

    bool objectMembers(std::vector<std::pair<std::string, Json>>& stack, std::size_t mark,
                       int depth) {
        if (take('}')) return true;
        for (;;) {
            if (!peekIs('"')) return false;
            std::string key;
            if (!string(key) || !take(':')) return false;
            Json v;
            if (!value(v, depth)) return false;
            // A repeated key keeps its first place and takes the last value, as the library does.
            bool repeated = false;
            for (std::size_t i = mark; i < stack.size(); ++i) {
                if (stack[i].first == key) {
                    stack[i].second = std::move(v);
                    repeated = true;
                    break;
                }
            }
            if (!repeated) stack.emplace_back(std::move(key), std::move(v));
            if (take(',')) continue;
            return take('}');
        }
    }

    bool utf8Sequence() {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const auto left = end_ - p_;
        auto cont = [&](int i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return i < left && u[i] >= lo && u[i] <= hi;
        };
        const unsigned c = u[0];
        int n = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = cont(1) ? 2 : 0;
        } else if (c == 0xE0) {
            n = cont(1, 0xA0) && cont(2) ? 3 : 0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            n = cont(1) && cont(2) ? 3 : 0;
        } else if (c == 0xED) {
            n = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        } else if (c == 0xF0) {
            n = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        } else if (c >= 0xF1 && c <= 0xF3) {
            n = cont(1) && cont(2) && cont(3) ? 4 : 0;
        } else if (c == 0xF4) {
            n = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        }
        p_ += n;
        return n != 0;
    }

    bool hex4(std::uint32_t& cp) {
        if (end_ - p_ < 4) return false;
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            int d = hexDigitValue(p_[i]);
            if (d < 0) return false;
            cp = cp * 16 + static_cast<std::uint32_t>(d);
        }
        p_ += 4;
        return true;
    }

    bool escape(std::string& out) {
        ++p_;  // the backslash
        if (p_ >= end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate without a high one
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, static_cast<char32_t>(cp));
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ >= end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && isDigit(*p_)) ++p_;
        } else {
            return false;
        }
        const char* integerEnd = p_;
        bool isFloat = false;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (p_ >= end_ || !isDigit(*p_)) return false;
            while (p_ < end_ && isDigit(*p_)) ++p_;
            isFloat = true;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ >= end_ || !isDigit(*p_)) return false;
            while (p_ < end_ && isDigit(*p_)) ++p_;
            isFloat = true;
        }
        if (!isFloat && integer(start + negative, integerEnd, negative, out)) return true;
        return floating(start, p_, out);
    }

    // An integer that fits 64 bits, kept exactly; false sends it to the double path.
    static bool integer(const char* first, const char* last, bool negative, Json& out) {
        std::uint64_t v = 0;
        for (const char* q = first; q < last; ++q) {
            if (__builtin_mul_overflow(v, 10u, &v) ||
                __builtin_add_overflow(v, static_cast<std::uint64_t>(*q - '0'), &v)) {
                return false;
            }
        }
        if (!negative) {
            out = Json(static_cast<Json::number_unsigned_t>(v));
            return true;
        }
        constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
        if (v > kMinMagnitude) return false;
        out = Json(v == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                      : -static_cast<std::int64_t>(v));
        return true;
    }

    static bool floating(const char* first, const char* last, Json& out) {
        double v = 0;
        if (!exactDouble(first, last, v)) {
            auto [ptr, ec] = std::from_chars(first, last, v);
            if (ec == std::errc::result_out_of_range) {
                v = localeStrtod(first, last);
            } else if (ec != std::errc() || ptr != last) {
                return false;
            }
        }
        if (!std::isfinite(v)) return false;  // beyond the double range, as the library refuses
        out = Json(v);
        return true;
    }

    // The exact fast case: at most 15 significant digits and a power of ten a double holds
    // exactly, so one multiplication or division rounds correctly.
    static bool exactDouble(const char* first, const char* last, double& out) {
        const bool negative = *first == '-';
        const char* q = first + negative;
        std::uint64_t mantissa = 0;
        int digits = 0;
        int exponent = 0;
        bool seenPoint = false;
        for (; q < last && *q != 'e' && *q != 'E'; ++q) {
            if (*q == '.') {
                seenPoint = true;
                continue;
            }
            if (mantissa == 0 && *q == '0') {
                if (seenPoint) --exponent;
                continue;
            }
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
            if (seenPoint) --exponent;
        }
        if (q < last) {
            ++q;
            bool negativeExponent = false;
            if (*q == '+' || *q == '-') negativeExponent = *q++ == '-';
            int e = 0;
            for (; q < last; ++q) {
                if (e > 10000) return false;
                e = e * 10 + (*q - '0');
            }
            exponent += negativeExponent ? -e : e;
        }
        double v = static_cast<double>(mantissa);
        if (mantissa != 0) {
            if (exponent < -22 || exponent > 22) return false;
            v = exponent < 0 ? v / kPow10[-exponent] : v * kPow10[exponent];
        }
        out = negative ? -v : v;
        return true;
    }

    // Under- and overflowing numbers take the C library's answer, as the library's parser does
    // (with the locale's decimal point): a denormal or zero, or an infinity that is refused.
    static double localeStrtod(const char* first, const char* last) {
        std::string text(first, last);
        const char point = *std::localeconv()->decimal_point;
        for (char& c : text) {
            if (c == '.') c = point;
        }
        return std::strtod(text.c_str(), nullptr);
    }

    const char* p_;
    const char* end_;
    bool tooDeep_ = false;
};

JsonError failure(const Parser& parser, std::string_view text) {
    // A text refused for its syntax still says "too deep" when its brackets nest too far, as
    // when depth was checked first.
    if (parser.tooDeep() || !jsonDepthWithin(text, kMaxJsonDepth)) return JsonError::TooDeep;
    return JsonError::Syntax;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, JsonError* error) {
    Parser parser(text);
    parser.skipByteOrderMark();
    Json v;
    const bool ok = parser.value(v, 0) && parser.atEnd();
    scratch().trim();
    if (!ok) {
        if (error) *error = failure(parser, text);
        return std::nullopt;
    }
    if (error) *error = JsonError::None;
    return v;
}

NamedList parseNamedList(std::string_view text) {
    NamedList result;
    Parser parser(text);
    // The common shape, ["name", first, ...], is read without building the list.
    if (parser.take('[') && parser.peekIs('"')) {
        bool ok = parser.string(result.name);
        if (ok && parser.take(',')) {
            Json first;
            ok = parser.value(first, 1);
            if (ok) result.first = std::move(first);
            while (ok && parser.take(',')) {
                Json ignored;
                ok = parser.value(ignored, 1);
            }
        }
        ok = ok && parser.take(']') && parser.atEnd();
        scratch().trim();
        if (ok) {
            result.named = true;
            return result;
        }
        result.error = failure(parser, text);
        result.name.clear();
        result.first.reset();
        return result;
    }
    // Anything else is valid JSON of another shape at best.
    auto whole = parseJson(text, &result.error);
    if (whole && whole->is_array() && !whole->empty() && (*whole)[0].is_string()) {
        // Only reached with a byte order mark before the list.
        result.named = true;
        result.name = (*whole)[0].get<std::string>();
        if (whole->size() >= 2) result.first = std::move((*whole)[1]);
    }
    return result;
}

}  // namespace rot
