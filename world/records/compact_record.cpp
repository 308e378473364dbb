/*
 * Decodes compact records, in which a text mask comes first and the values follow without names.
 * The input is a JSON tree or raw text; text goes through a flat scan first and is parsed as full
 * JSON only when the scan refuses it. Both paths reduce the input to RecordElement values,
 * readMask turns the mask into key indices, and expand pairs indices with values by position and
 * stores them by each key's kind. A record without an id is refused, and a full player record gets
 * defaults for keys it lacks.
 */
#include "world/records/compact_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "world/records/record_scan.h"

namespace rot::world {
namespace {

// Bits of a triple that each mask character selects: 1 first, 2 second, 4 third.
constexpr uint8_t selectedBits(char c) {
    switch (c) {
        case '1':
            return 0b111;
        case '2':
            return 0b001;
        case '3':
            return 0b010;
        case '4':
            return 0b100;
        case '5':
            return 0b011;
        case '6':
            return 0b101;
        case '7':
            return 0b110;
        default:
            return 0;
    }
}

// Stops at 1e22 because that is the last power of ten a double holds exactly; sevenDigitValue
// relies on exact operands.
constexpr std::array<double, 23> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

const char* kindName(RecordKind kind) {
    return kind == RecordKind::Player ? "player" : "object";
}

}  // namespace

std::string_view decodeErrorText(DecodeError error) {
    switch (error) {
        case DecodeError::None:
            return "decoded";
        case DecodeError::NotAContainer:
            return "not a list or an object";
        case DecodeError::MaskNotText:
            return "first element is not a text mask";
        case DecodeError::EmptyMask:
            return "empty mask";
        case DecodeError::MaskBeyondKeys:
            return "mask selects past the key list";
        case DecodeError::NoId:
            return "no id";
        case DecodeError::NotJson:
            return "not JSON";
        case DecodeError::TooDeep:
            return "JSON nested too deeply";
    }
    return "unknown";
}

bool DecodedRecord::carries(std::string_view name) const {
    const int i = recordKeyIndex(kind, name);
    // An unknown name gives a negative index, which must be caught before the cast to an unsigned
    // type.
    return i >= 0 && has(static_cast<std::size_t>(i));
}

ValueKind DecodedRecord::kindOf(std::size_t index) const {
    return recordKeys(kind)[index].kind;
}

// Checks the key's kind but not its presence: for an Id key that was never set it returns whatever
// the slot holds, so callers test presence first. The same goes for presentText.
std::optional<int64_t> DecodedRecord::presentId(std::size_t index) const {
    if (kindOf(index) != ValueKind::Id) return std::nullopt;
    return ids_[recordKeySlot(kind, index)];
}

const std::string* DecodedRecord::presentText(std::size_t index) const {
    if (kindOf(index) != ValueKind::Text) return nullptr;
    return &texts_[recordKeySlot(kind, index)];
}

// Numbers are stored directly by key index, while ids and texts use the smaller slot numbers from
// recordKeySlot. The setters do not check the kind, so the caller has to pick the one that matches
// the key.
void DecodedRecord::setNumber(std::size_t index, double sevenDigit) {
    numbers_[index] = sevenDigit;
    keys |= 1u << index;
    numberKeys_ |= 1u << index;
}

void DecodedRecord::setId(std::size_t index, int64_t value) {
    ids_[recordKeySlot(kind, index)] = value;
    keys |= 1u << index;
    // Key 0 is the record's id; the copy in `id` must follow each change of it.
    if (index == 0) id = value;
}

void DecodedRecord::setText(std::size_t index, std::string_view value) {
    texts_[recordKeySlot(kind, index)].assign(value);
    keys |= 1u << index;
}

Json DecodedRecord::toJson() const {
    Json out = Json::object();
    const auto list = recordKeys(kind);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!has(i)) continue;
        const std::string name(list[i].name);
        switch (list[i].kind) {
            case ValueKind::Number: {
                const double v = *sevenDigitAt(i);
                // Integral values as integers, as they read back from text.
                if (std::trunc(v) == v && std::fabs(v) < 9007199254740992.0)
                    out[name] = static_cast<int64_t>(v);
                else
                    out[name] = v;
                break;
            }
            case ValueKind::Id:
                out[name] = *idAt(i);
                break;
            case ValueKind::Text:
                out[name] = *textAt(i);
                break;
        }
    }
    return out;
}

// Character k of the mask covers keys 3k to 3k+2. For "15", '1' selects keys 0, 1 and 2, and '5'
// selects 3 and 4. A character outside '1' to '7' selects nothing but still uses up its three
// keys, so "03" selects key 4 alone.
std::optional<MaskSelection> selectKeys(std::string_view mask, RecordKind kind,
                                        DecodeError* error) {
    if (mask.empty()) {
        if (error) *error = DecodeError::EmptyMask;
        return std::nullopt;
    }
    const size_t keyCount = recordKeys(kind).size();
    MaskSelection sel;
    for (size_t k = 0; k < mask.size(); ++k) {
        const uint8_t bits = selectedBits(mask[k]);
        for (size_t j = 0; j < 3; ++j) {
            if (!(bits & (1u << j))) continue;
            const size_t key = 3 * k + j;
            // Only a selected key past the end is an error; surplus characters that select nothing
            // are accepted.
            if (key >= keyCount) {
                if (error) *error = DecodeError::MaskBeyondKeys;
                return std::nullopt;
            }
            // Keys are appended in rising order and at most once each, which is what lets values
            // be matched by position.
            sel.keys[sel.count++] = static_cast<uint8_t>(key);
        }
    }
    if (error) *error = DecodeError::None;
    return sel;
}

// Rounds a float to seven significant decimal digits and returns the double nearest that decimal.
// For 0.1f the first exponent guess is -2, which scales to about 10000000.15 and is too large;
// with -1 it scales to about 1000000.015, rounds to 1000000, and dividing by 1e7 gives 0.1. Zero
// of either sign becomes 0.0, and infinities and NaN come back unchanged.
double sevenDigitValue(float x) {
    if (!std::isfinite(x) || x == 0.0f) return x == 0.0f ? 0.0 : static_cast<double>(x);
    const double v = static_cast<double>(x);  // exact
    // Whole numbers of at most seven digits are their own seven-digit text.
    if (std::trunc(x) == x && std::fabs(x) <= 9999999.0f) return v;
    // Scale to a seven-digit integer: exact enough (one rounding) to decide unless the scaled
    // value sits next to a half, where the exact decimal expansion decides instead.
    // The power of ten from the power of two: floor(log10 |v|) or one less, which the first
    // attempt finds out (a logarithm would cost more than the rest together).
    constexpr double kLog10Of2 = 0.30102999566398120;
    int exponent = static_cast<int>(std::floor(std::ilogb(x) * kLog10Of2));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 6 - exponent;
        // Outside this range the scale would not be exact, so very large and very small values
        // take the text route below.
        if (k < -22 || k > 22) break;
        const double scale = kPowersOfTen[static_cast<size_t>(k < 0 ? -k : k)];
        const double scaled = k >= 0 ? v * scale : v / scale;
        const double a = std::fabs(scaled);
        if (a >= 1e7) {
            ++exponent;
            continue;
        }
        if (a < 1e6) {
            --exponent;
            continue;
        }
        const double rounded = std::nearbyint(scaled);
        // The scaled value carries a rounding error of its own, so this close to a half it cannot
        // tell which way to round.
        if (std::fabs(std::fabs(scaled - rounded) - 0.5) < 1e-6) break;
        // One correctly rounded operation from exact operands: the double nearest the decimal.
        return k >= 0 ? rounded / scale : rounded * scale;
    }
    char buf[40];
    // Six digits after the point plus the one before it make seven, rounded from the exact value
    // of v.
    auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
    double out = v;
    std::from_chars(buf, written.ptr, out);
    return out;
}

std::optional<double> sevenDigitNumber(const Json& value) {
    std::optional<float> f = asFloat(value);
    // Values that are no number, or not finite once read as a float, have no seven-digit form.
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return sevenDigitValue(*f);
}

namespace {

RecordElement elementOf(const Json& v) {
    RecordElement e{};
    switch (v.type()) {
        case Json::value_t::string:
            e.setText(v.get_ref<const std::string&>());
            break;
        case Json::value_t::number_integer:
            e.type = RecordElement::Type::Int;
            e.i = v.get_ref<const Json::number_integer_t&>();
            break;
        case Json::value_t::number_unsigned:
            e.type = RecordElement::Type::UInt;
            e.u = v.get_ref<const Json::number_unsigned_t&>();
            break;
        case Json::value_t::number_float:
            e.type = RecordElement::Type::Float;
            e.d = v.get_ref<const Json::number_float_t&>();
            break;
        default:
            break;
    }
    return e;
}

// The same readings as asFloat / asId on the element's JSON value.
std::optional<float> elementFloat(const RecordElement& e) {
    switch (e.type) {
        case RecordElement::Type::Int:
            return static_cast<float>(e.i);
        case RecordElement::Type::UInt:
            return static_cast<float>(e.u);
        case RecordElement::Type::Float:
            return toFloat32(e.d);
        default:
            return std::nullopt;
    }
}

std::optional<int64_t> elementId(const RecordElement& e) {
    switch (e.type) {
        case RecordElement::Type::Int:
            // Returned as it is, because a detour through a floating type would change large ids.
            return e.i;
        case RecordElement::Type::UInt:
            return idFromUnsigned(e.u);
        case RecordElement::Type::Float:
            return idFromDouble(e.d);
        default:
            return std::nullopt;
    }
}

// The mask and as many values as a mask can select.
constexpr size_t kMostElements = 1 + kMaxRecordKeys;

// The first elements of a list, or the first member values of an object, from the container's
// storage (the tree's iterators ask for the container's type at every step); the count read.
size_t readElements(const Json& record, RecordElement (&out)[kMostElements]) {
    size_t n = 0;
    if (record.is_array()) {
        for (const Json& v : record.get_ref<const Json::array_t&>()) {
            // Bounds the writes to `out`; elements beyond what a mask can select are ignored.
            if (n == kMostElements) break;
            out[n++] = elementOf(v);
        }
    } else {
        // An object is read like a list: its values count in iteration order and the member names
        // play no part.
        for (const auto& member : record.get_ref<const Json::object_t&>()) {
            if (n == kMostElements) break;
            out[n++] = elementOf(member.second);
        }
    }
    return n;
}

// Where a failing record came from, for its log line.
struct Source {
    // Null when the record came as raw text; preview then uses `text`, a view that must stay valid
    // until the log line is written.
    const Json* json = nullptr;
    std::string_view text;

    // Cut while written: a huge or deep payload costs no more than its preview.
    std::string preview() const {
        return json ? previewJson(*json, log::kPreviewBytes) : std::string(text);
    }
};

// Stores the reason when the caller asked for one and logs the refused record; returning false is
// left to the caller.
void fail(DecodeError why, DecodeError* error, RecordKind kind, const Source& source) {
    if (error) *error = why;
    log::warningWith([&] {
        return std::string("compact ") + kindName(kind) + " record not applied (" +
               std::string(decodeErrorText(why)) + "): " + source.preview();
    });
}

// Reads the mask; on success `sel` and `full` are set.
bool readMask(const RecordElement* mask, RecordKind kind, DecodeError* error, const Source& source,
              MaskSelection& sel, bool& full) {
    if (!mask || mask->type != RecordElement::Type::Text) {
        fail(DecodeError::MaskNotText, error, kind, source);
        return false;
    }
    std::string_view m = mask->text();
    if (m.empty()) {
        fail(DecodeError::EmptyMask, error, kind, source);
        return false;
    }
    // Only a leading '9' marks a full record. "91" is full and selects keys 0, 1 and 2, as "1"
    // would; a '9' further on selects nothing.
    full = m.front() == '9';
    if (full) m.remove_prefix(1);
    // After the leading 9 the mask may be empty: it selects nothing and the record has no id.
    if (m.empty()) return true;
    DecodeError why = DecodeError::None;
    auto s = selectKeys(m, kind, &why);
    if (!s) {
        fail(why, error, kind, source);
        return false;
    }
    sel = *s;
    return true;
}

// Stores one element under key `index` by the key's typing rule; false when its type is wrong.
bool store(DecodedRecord& out, std::size_t index, ValueKind kind, const RecordElement& element) {
    switch (kind) {
        case ValueKind::Text:
            if (element.type != RecordElement::Type::Text) return false;
            out.setText(index, element.text());
            return true;
        case ValueKind::Id: {
            const std::optional<int64_t> id = elementId(element);
            if (!id) return false;
            out.setId(index, *id);
            return true;
        }
        case ValueKind::Number: {
            const std::optional<float> f = elementFloat(element);
            // Rejecting non-finite values here keeps them out of the record, since setNumber
            // itself takes anything.
            if (!f || !std::isfinite(*f)) return false;
            out.setNumber(index, sevenDigitValue(*f));
            return true;
        }
    }
    return false;
}

// Expands the values after the mask (`values[0..count)`, in order) into `out`.
bool expand(const MaskSelection& sel, bool full, const RecordElement* values, size_t count,
            RecordKind kind, DecodeError* error, const Source& source, DecodedRecord& out) {
    // Clears what an earlier record left behind, so one DecodedRecord can be reused for many.
    out.reset(kind);
    out.full = full;
    const auto keys = recordKeys(kind);
    int skipped = 0;
    // Ends at the shorter of the two: selected keys without a value stay absent, and surplus
    // values are ignored.
    for (size_t n = 0; n < sel.count && n < count; ++n) {
        const uint8_t index = sel.keys[n];
        // A value of the wrong type still uses up its key, so later values stay aligned. With keys
        // 0, 1 and 2 and a bad second value, keys 0 and 2 are set.
        if (!store(out, index, keys[index].kind, values[n])) ++skipped;
    }
    // Tested before the defaults are filled in, so no default can stand in for a missing id.
    if (!out.has(std::size_t{0})) {
        fail(DecodeError::NoId, error, kind, source);
        return false;
    }
    if (full && kind == RecordKind::Player) {
        for (const PlayerDefault& d : playerDefaults()) {
            // Values that were sent win over defaults. This also covers keys whose value was
            // skipped for its type: they count as absent and get the default.
            if (out.has(d.keyIndex)) continue;
            if (d.text) {
                out.setText(d.keyIndex, std::string_view());
            } else if (keys[d.keyIndex].kind == ValueKind::Id) {
                out.setId(d.keyIndex, d.value);
            } else {
                out.setNumber(d.keyIndex, d.value);
            }
        }
    }
    if (skipped > 0) {
        log::warningWith([&] {
            return std::string("compact ") + kindName(kind) + " record " + std::to_string(out.id) +
                   ": " + std::to_string(skipped) + " value(s) of the wrong type left out";
        });
    }
    if (error) *error = DecodeError::None;
    return true;
}

}  // namespace

// Returns false when the record is refused. `out` is untouched if the container or the mask was at
// fault, but already reset and partly filled if the id is missing, so its contents count only
// after true.
bool decodeRecordInto(const Json& record, RecordKind kind, DecodedRecord& out, DecodeError* error) {
    const Source source{&record, {}};
    if (!record.is_array() && !record.is_object()) {
        fail(DecodeError::NotAContainer, error, kind, source);
        return false;
    }
    RecordElement elements[kMostElements];
    const size_t n = readElements(record, elements);
    MaskSelection sel;
    bool full = false;
    if (!readMask(n ? &elements[0] : nullptr, kind, error, source, sel, full)) return false;
    // The mask itself is one of the n elements. If it selects five keys and three values follow, n
    // is 4 and three values are used.
    const size_t values = std::min<size_t>(sel.count, n ? n - 1 : 0);
    return expand(sel, full, elements + 1, values, kind, error, source, out);
}

std::optional<DecodedRecord> decodeRecord(const Json& record, RecordKind kind, DecodeError* error) {
    std::optional<DecodedRecord> out(std::in_place, kind);
    if (!decodeRecordInto(record, kind, *out, error)) out.reset();
    return out;
}

// The scan spares building a JSON tree for plain records. Its refusal is not yet an error: the
// text may still be valid JSON of another shape, so the full parser has the last word.
bool decodeRecordTextInto(std::string_view text, RecordKind kind, DecodedRecord& out,
                          DecodeError* error) {
    ScannedRecord scanned;
    if (scanFlatRecord(text, scanned)) {
        const Source source{nullptr, text};
        MaskSelection sel;
        bool full = false;
        if (!readMask(scanned.count ? &scanned.elements[0] : nullptr, kind, error, source, sel,
                      full)) {
            return false;
        }
        // Cannot wrap around: readMask fails when there is no first element, so count is at least
        // 1 here.
        const size_t values = scanned.count - 1;
        return expand(sel, full, scanned.elements + 1, values, kind, error, source, out);
    }
    JsonError why = JsonError::None;
    std::optional<Json> json = parseJson(text, &why);
    if (!json) {
        fail(why == JsonError::TooDeep ? DecodeError::TooDeep : DecodeError::NotJson, error, kind,
             Source{nullptr, text});
        return false;
    }
    return decodeRecordInto(*json, kind, out, error);
}

std::optional<DecodedRecord> decodeRecordText(std::string_view text, RecordKind kind,
                                              DecodeError* error) {
    std::optional<DecodedRecord> out(std::in_place, kind);
    if (!decodeRecordTextInto(text, kind, *out, error)) out.reset();
    return out;
}

// Sets one key by the same typing rules as decoding. An index past the key list or a value of the
// wrong type returns false and leaves the record as it was.
bool setRecordValue(DecodedRecord& record, std::size_t index, const Json& value) {
    const auto keys = recordKeys(record.kind);
    if (index >= keys.size()) return false;
    return store(record, index, keys[index].kind, elementOf(value));
}

const Json* recordListOf(const Json& body) {
    return getArray(body, "l");
}

}  // namespace rot::world
