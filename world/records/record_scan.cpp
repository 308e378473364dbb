/*
 * Reads the text of one flat record in a single forward pass, writing elements into the caller's
 * fixed array without allocating. The scan function handles brackets, commas and the element
 * limit, a cursor class reads the tokens, and a small set of names detects repeats in objects.
 * Texts are kept as views into the input, so the input must outlive the scanned record. After a
 * refusal the output may hold part of the record and must not be used.
 */
#include "world/records/record_scan.h"

#include <cstdint>
#include <cstring>

#include "platform/base/json_scan.h"

namespace rot::world {
namespace {

// A cursor that moves only forward, with `p_` never past `end_`. A failed read may leave it in the
// middle of a token, so the scan has to be given up then.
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
    // The '\0' given at the end starts no valid token, so callers need no separate end test.
    char peek() const { return p_ < end_ ? *p_ : '\0'; }

    // A text without escapes, valid UTF-8 and no control characters.
    bool text(std::string_view& out) {
        if (!consume('"')) return false;
        const char* start = p_;
        while (p_ < end_) {
            switch (json_scan::classOf(*p_)) {
                case json_scan::kPlain:
                    ++p_;
                    continue;
                case json_scan::kQuote:
                    out = std::string_view(start, static_cast<size_t>(p_ - start));
                    ++p_;
                    return true;
                case json_scan::kMultiByte: {
                    const int n = json_scan::utf8SequenceLength(p_, end_);
                    if (n == 0) return false;
                    p_ += n;
                    continue;
                }
                // Escapes and control characters end up here. An escape would need decoded text,
                // which a view into the input cannot hold.
                default:
                    return false;
            }
        }
        return false;
    }

    bool value(RecordElement& e) {
        const char c = peek();
        if (c == '"') {
            std::string_view t;
            if (!text(t)) return false;
            e.setText(t);
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(e);
        // The type is written even for true, false and null, because elements start out unset.
        // They keep their place, so later values still line up with their keys. A nested '[' or
        // '{' matches no word and is refused.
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

    // The numbers of the JSON reader; beyond the double range the general parser decides.
    bool number(RecordElement& e) {
        // Only the field that belongs to the number's kind is written, so a reader must look at
        // `type` first.
        json_scan::Number n;
        if (!json_scan::readNumber(p_, end_, n)) return false;
        switch (n.kind) {
            case json_scan::Number::Kind::Unsigned:
                e.type = RecordElement::Type::UInt;
                e.u = n.u;
                break;
            case json_scan::Number::Kind::Signed:
                e.type = RecordElement::Type::Int;
                e.i = n.i;
                break;
            case json_scan::Number::Kind::Float:
                e.type = RecordElement::Type::Float;
                e.d = n.d;
                break;
        }
        return true;
    }

    const char* p_;
    const char* end_;
};

// Member names seen so far. A small hash of each name marks a bit, so a name is compared with
// the earlier ones only when its bit was already marked.
class SeenNames {
  public:
    // False when `name` was seen before.
    bool add(std::string_view name) {
        // The hash has 256 values: the upper two bits pick one of four words, the lower six a bit
        // in it. "p" gives 37 + 784 + 112 = 933, which is 165 after masking: word 2, bit 37. Names
        // such as "abc" and "adc" share a mark, which costs a comparison but does not make them
        // equal.
        const unsigned h = hash(name);
        const std::uint64_t bit = std::uint64_t{1} << (h & 63);
        if (marks_[h >> 6] & bit) {
            for (size_t k = 0; k < count_; ++k) {
                if (names_[k].size == name.size() &&
                    std::memcmp(names_[k].data, name.data(), name.size()) == 0) {
                    return false;
                }
            }
        }
        marks_[h >> 6] |= bit;
        // There is no bounds check here; the caller must stop before adding more than kMaxElements
        // names.
        names_[count_++] = {name.data(), name.size()};
        return true;
    }

  private:
    static unsigned hash(std::string_view name) {
        // front() and back() need a non-empty name.
        if (name.empty()) return 0;
        return (static_cast<unsigned>(name.size()) * 37u +
                static_cast<unsigned char>(name.front()) * 7u +
                static_cast<unsigned char>(name.back())) &
               255u;
    }

    struct Name {
        const char* data;
        size_t size;
    };
    std::uint64_t marks_[4] = {};
    Name names_[ScannedRecord::kMaxElements];  // the first count_ are set
    size_t count_ = 0;
};

}  // namespace

bool scanFlatRecord(std::string_view text, ScannedRecord& out) {
    out.count = 0;
    Scanner s(text);
    s.skipWhite();
    const bool isObject = s.consume('{');
    if (!isObject && !s.consume('[')) return false;
    const char close = isObject ? '}' : ']';
    SeenNames names;
    s.skipWhite();
    if (!s.consume(close)) {
        for (;;) {
            // Tested before the name and value are read, which keeps both fixed arrays in bounds:
            // 64 elements pass, a 65th is refused.
            if (out.count == ScannedRecord::kMaxElements) return false;
            if (isObject) {
                std::string_view name;
                if (!s.text(name)) return false;
                // A repeated name would replace the earlier value in place; leave that to the
                // general parser.
                if (!names.add(name)) return false;
                s.skipWhite();
                if (!s.consume(':')) return false;
                s.skipWhite();
            }
            if (!s.value(out.elements[out.count])) return false;
            ++out.count;
            s.skipWhite();
            // After a comma another element must follow, so "[1,]" is refused when the next round
            // meets the bracket.
            if (s.consume(',')) {
                s.skipWhite();
                continue;
            }
            if (s.consume(close)) break;
            return false;
        }
    }
    s.skipWhite();
    // Anything but white space after the closing bracket refuses the record, as in "[1] 2".
    return s.atEnd();
}

}  // namespace rot::world
