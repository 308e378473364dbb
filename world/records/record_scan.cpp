#include "world/records/record_scan.h"

#include <charconv>
#include <system_error>

namespace rot::world {
namespace {

class Scanner {
  public:
    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void skipWhite() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool atEnd() const { return p_ == end_; }
    bool consume(char c) {
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    char peek() const { return p_ < end_ ? *p_ : '\0'; }

    // A text without escapes, valid UTF-8 and no control characters.
    bool text(std::string_view& out) {
        if (!consume('"')) return false;
        const char* start = p_;
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = std::string_view(start, static_cast<size_t>(p_ - start));
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20) return false;
            if (c < 0x80) {
                ++p_;
            } else if (!utf8Sequence()) {
                return false;
            }
        }
        return false;
    }

    bool value(RecordElement& e) {
        const char c = peek();
        if (c == '"') {
            e.type = RecordElement::Type::Text;
            return text(e.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(e);
        e.type = RecordElement::Type::Other;
        return word("true") || word("false") || word("null");
    }

  private:
    bool word(std::string_view w) {
        if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) {
            return false;
        }
        p_ += w.size();
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool number(RecordElement& e) {
        const char* start = p_;
        const bool negative = consume('-');
        if (consume('0')) {
        } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && isDigit(*p_)) ++p_;
        } else {
            return false;
        }
        bool integral = true;
        if (consume('.')) {
            integral = false;
            if (!(p_ < end_ && isDigit(*p_))) return false;
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!(p_ < end_ && isDigit(*p_))) return false;
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (integral) {
            if (negative) {
                auto r = std::from_chars(start, p_, e.i);
                if (r.ec == std::errc() && r.ptr == p_) {
                    e.type = RecordElement::Type::Int;
                    return true;
                }
            } else {
                auto r = std::from_chars(start, p_, e.u);
                if (r.ec == std::errc() && r.ptr == p_) {
                    e.type = RecordElement::Type::UInt;
                    return true;
                }
            }
        }
        // Fractions, exponents and integers past 64 bits are doubles; beyond the double range
        // (or below it) the general parser decides.
        auto r = std::from_chars(start, p_, e.d);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        e.type = RecordElement::Type::Float;
        return true;
    }

    // One multi-byte UTF-8 sequence: no overlong forms, no surrogates, at most U+10FFFF.
    bool utf8Sequence() {
        const auto b0 = static_cast<unsigned char>(*p_);
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
        } else if (b0 == 0xE0) {
            extra = 2, lo = 0xA0;
        } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
            extra = 2;
        } else if (b0 == 0xED) {
            extra = 2, hi = 0x9F;
        } else if (b0 == 0xF0) {
            extra = 3, lo = 0x90;
        } else if (b0 >= 0xF1 && b0 <= 0xF3) {
            extra = 3;
        } else if (b0 == 0xF4) {
            extra = 3, hi = 0x8F;
        } else {
            return false;
        }
        if (end_ - p_ <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(p_[k]);
            const unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
            if (b < l || b > h) return false;
        }
        p_ += extra + 1;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool scanFlatRecord(std::string_view text, ScannedRecord& out) {
    out.count = 0;
    Scanner s(text);
    s.skipWhite();
    const bool isObject = s.consume('{');
    if (!isObject && !s.consume('[')) return false;
    const char close = isObject ? '}' : ']';
    std::string_view names[ScannedRecord::kMaxElements];
    s.skipWhite();
    if (!s.consume(close)) {
        for (;;) {
            if (out.count == ScannedRecord::kMaxElements) return false;
            if (isObject) {
                std::string_view name;
                if (!s.text(name)) return false;
                // A repeated name would replace the earlier value in place; leave that to the
                // general parser.
                for (size_t k = 0; k < out.count; ++k) {
                    if (names[k] == name) return false;
                }
                names[out.count] = name;
                s.skipWhite();
                if (!s.consume(':')) return false;
                s.skipWhite();
            }
            if (!s.value(out.elements[out.count])) return false;
            ++out.count;
            s.skipWhite();
            if (s.consume(',')) {
                s.skipWhite();
                continue;
            }
            if (s.consume(close)) break;
            return false;
        }
    }
    s.skipWhite();
    return s.atEnd();
}

}  // namespace rot::world
