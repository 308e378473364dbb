// The one JSON reader. It builds the ordered tree straight from the text in one pass and gives
// exactly the library parser's results: the same number kinds (unsigned for non-negative
// integers, signed for negative ones, a double past 64 bits), the first position and last value
// of a repeated key, and the same refusals (bad UTF-8, lone surrogates, controls in texts,
// numbers beyond the double range). Each value is made in place, with no temporary to destroy,
// and each container is built once at its final size from a per-thread scratch stack, so a small
// list or object costs two allocations.
#include "platform/base/json_parser.h"

#include "platform/base/json_scan.h"
#include "platform/base/text.h"

#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace rot {

namespace {

using Array = Json::array_t;
using Object = Json::object_t;
using Type = Json::value_t;

// Elements of the lists under construction, made in place until their list closes. The
// elements moved out into it are left null, owning nothing, and are dropped without their
// destructor: a destructor call per element would cost as much as making it.
class ElementStack {
  public:
    ElementStack() = default;
    ElementStack(const ElementStack&) = delete;
    ElementStack& operator=(const ElementStack&) = delete;
    ~ElementStack() {
        discard(0);
        ::operator delete(data_);
    }

    std::size_t size() const { return size_; }

    template <class... A>
    [[gnu::always_inline]] Json& emplace(A&&... args) {
        if (size_ == capacity_) [[unlikely]]
            grow();
        return *::new (data_ + size_++) Json(std::forward<A>(args)...);
    }

    // Moves the elements from `mark` up into `array`, which is empty.
    void moveInto(Array& array, std::size_t mark) {
        array.assign(std::make_move_iterator(data_ + mark), std::make_move_iterator(data_ + size_));
        size_ = mark;
    }

    void discard(std::size_t mark) {
        while (size_ > mark) data_[--size_].~Json();
    }

    // A burst of one huge message should not pin its memory for the thread's life.
    void trim(std::size_t keep) {
        if (size_ != 0 || capacity_ <= keep) return;
        ::operator delete(data_);
        data_ = nullptr;
        capacity_ = 0;
    }

  private:
    [[gnu::noinline]] void grow() {
        const std::size_t capacity = capacity_ ? capacity_ * 2 : 256;
        auto* data = static_cast<Json*>(::operator new(capacity * sizeof(Json)));
        for (std::size_t i = 0; i < size_; ++i) ::new (data + i) Json(std::move(data_[i]));
        ::operator delete(data_);
        data_ = data;
        capacity_ = capacity;
    }

    Json* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Kept per thread and reused: the elements of open lists, and the members of open objects, which
// wait likewise until their object closes.
struct Scratch {
    ElementStack elements;
    std::vector<std::pair<std::string, Json>> members;

    void trim() {
        constexpr std::size_t kKeep = 4096;
        elements.trim(kKeep);
        if (members.capacity() > kKeep) std::vector<std::pair<std::string, Json>>().swap(members);
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// The value of a fresh scalar node, written through the pointer the library hands out
// (assigning a new node instead would destroy a temporary out of line).
template <class V>
void setScalar(Json& node, V v) {
    *node.template get_ptr<V*>() = v;
}

// Makers: each constructs the value in its final place from the library's constructor
// arguments and returns it. Payloads of containers and texts live on the heap, so a pointer to
// them stays valid while the node itself moves with its scratch stack.
struct IntoStack {
    ElementStack& stack;
    template <class... A>
    [[gnu::always_inline]] Json& operator()(A&&... args) const {
        return stack.emplace(std::forward<A>(args)...);
    }
};

struct IntoOptional {
    std::optional<Json>& v;
    template <class... A>
    [[gnu::always_inline]] Json& operator()(A&&... args) const {
        return v.emplace(std::forward<A>(args)...);
    }
};

struct IntoMembers {
    std::vector<std::pair<std::string, Json>>& stack;
    std::string& key;
    template <class... A>
    [[gnu::always_inline]] Json& operator()(A&&... args) const {
        return stack
            .emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                          std::forward_as_tuple(std::forward<A>(args)...))
            .second;
    }
};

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
        // Compact text has none: one comparison rules out every byte above the space.
        while (p_ < end_ && static_cast<unsigned char>(*p_) <= ' ' &&
               (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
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

    // One value at the cursor, made by `make`; `depth` is the nesting of the container holding
    // it. On failure a partial value may have been made.
    template <class Make>
    bool value(const Make& make, int depth) {
        for (;;) {
            if (p_ >= end_) return false;
            switch (*p_) {
                case ' ':
                case '\n':
                case '\r':
                case '\t':
                    ++p_;
                    continue;
                case '{':
                    if (!enter(depth + 1)) return false;
                    return objectMembers(*make(Type::object).template get_ptr<Object*>(),
                                         depth + 1);
                case '[':
                    if (!enter(depth + 1)) return false;
                    return listElements(*make(Type::array).template get_ptr<Array*>(), depth + 1);
                case '"':
                    return string(*make(Type::string).template get_ptr<std::string*>());
                case 't':
                    return literal("true") && (setScalar<bool>(make(Type::boolean), true), true);
                case 'f':
                    return literal("false") && (make(Type::boolean), true);
                case 'n':
                    return literal("null") && (make(), true);
                default:
                    return number(make);
            }
        }
    }

    // A text at the cursor (which must be its opening quote), unescaped.
    bool string(std::string& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        // Most texts are plain bytes to the closing quote: copied in one piece.
        const char* q = p_;
        while (q < end_ && json_scan::classOf(*q) == json_scan::kPlain) ++q;
        if (q < end_ && *q == '"') {
            out.assign(run, q);
            p_ = q + 1;
            return true;
        }
        p_ = q;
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
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0) {
            return false;
        }
        p_ += word.size();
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

    // After an element: a comma before the next one, or the closing bracket.
    enum class Next { Element, Closed, Bad };
    Next after(char close) {
        for (;;) {
            if (p_ >= end_) return Next::Bad;
            const char c = *p_++;
            if (c == ',') return Next::Element;
            if (c == close) return Next::Closed;
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return Next::Bad;
        }
    }

    bool listElements(Array& array, int depth) {
        if (take(']')) return true;
        ElementStack& stack = scratch().elements;
        const std::size_t mark = stack.size();
        for (;;) {
            if (!value(IntoStack{stack}, depth)) break;
            const Next next = after(']');
            if (next == Next::Element) continue;
            if (next == Next::Bad) break;
            stack.moveInto(array, mark);
            return true;
        }
        stack.discard(mark);
        return false;
    }

    bool objectMembers(Object& object, int depth) {
        if (take('}')) return true;
        auto& stack = scratch().members;
        const std::size_t mark = stack.size();
        const bool ok = members(stack, mark, depth);
        if (ok) {
            object.reserve(stack.size() - mark);
            for (std::size_t i = mark; i < stack.size(); ++i) {
                object.emplace_back(std::move(stack[i].first), std::move(stack[i].second));
            }
        }
        stack.resize(mark);
        return ok;
    }

    bool members(std::vector<std::pair<std::string, Json>>& stack, std::size_t mark, int depth) {
        for (;;) {
            if (!peekIs('"')) return false;
            std::string key;
            if (!string(key) || !take(':')) return false;
            // A repeated key keeps its first place and takes the last value, as the library does.
            // The place is kept by index: reading the value may grow the stack.
            std::size_t repeated = stack.size();
            for (std::size_t i = mark; i < stack.size(); ++i) {
                if (stack[i].first == key) {
                    repeated = i;
                    break;
                }
            }
            if (repeated == stack.size()) {
                if (!value(IntoMembers{stack, key}, depth)) return false;
            } else {
                std::optional<Json> v;
                if (!value(IntoOptional{v}, depth)) return false;
                stack[repeated].second = std::move(*v);
            }
            const Next next = after('}');
            if (next != Next::Element) return next == Next::Closed;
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

    template <class Make>
    bool number(const Make& make) {
        json_scan::Number n;
        switch (json_scan::readShortNumber(p_, end_, n)) {
            case json_scan::ShortRead::Read:
                break;
            case json_scan::ShortRead::NotANumber:
                return false;
            case json_scan::ShortRead::TooLong: {
                // Kept apart so that `n` stays in registers on the short path.
                json_scan::Number full;
                if (!json_scan::readNumberInFull(p_, end_, full)) return false;
                n = full;
                break;
            }
        }
        switch (n.kind) {
            case json_scan::Number::Kind::Unsigned:
                setScalar<Json::number_unsigned_t>(make(Type::number_unsigned), n.u);
                break;
            case json_scan::Number::Kind::Signed:
                setScalar<Json::number_integer_t>(make(Type::number_integer), n.i);
                break;
            case json_scan::Number::Kind::Float:
                setScalar<Json::number_float_t>(make(Type::number_float), n.d);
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
    std::optional<Json> v;
    const bool ok = parser.value(IntoOptional{v}, 0) && parser.atEnd();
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
            ok = parser.value(IntoOptional{result.first}, 1);
            std::optional<Json> ignored;
            while (ok && parser.take(',')) ok = parser.value(IntoOptional{ignored}, 1);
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
