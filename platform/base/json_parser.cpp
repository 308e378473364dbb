// The one JSON reader. It builds the ordered tree straight from the text in one pass and gives
// exactly the library parser's results: the same number kinds (unsigned for non-negative
// integers, signed for negative ones, a double past 64 bits), the first position and last value
// of a repeated key, and the same refusals (bad UTF-8, lone surrogates, controls in texts,
// numbers beyond the double range). Each container is built once at its final size from a
// per-thread scratch stack, so a small object costs two allocations.
#include "platform/base/json_parser.h"

#include "platform/base/json_scan.h"
#include "platform/base/text.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace rot {

namespace {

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
            switch (json_scan::classOf(*p_)) {
                case json_scan::kPlain:
                    ++p_;
                    continue;
                case json_scan::kQuote:
                    out.append(run, p_);
                    ++p_;
                    return true;
                case json_scan::kControl:
                    return false;
                case json_scan::kMultiByte:
                    if (!utf8Sequence()) return false;
                    continue;
                case json_scan::kEscape:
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
        const int n = json_scan::utf8SequenceLength(p_, end_);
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

    bool number(Json& out) {
        json_scan::Number n;
        if (!json_scan::readNumber(p_, end_, n)) return false;
        switch (n.kind) {
            case json_scan::Number::Kind::Unsigned:
                out = Json(static_cast<Json::number_unsigned_t>(n.u));
                break;
            case json_scan::Number::Kind::Signed:
                out = Json(static_cast<Json::number_integer_t>(n.i));
                break;
            case json_scan::Number::Kind::Float:
                out = Json(n.d);
                break;
        }
        return true;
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
