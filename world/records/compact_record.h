// The compact record codec: expands a nearby player's or world object's compact record into a
// typed state record with a presence bit per key.
//
// A compact record is a JSON array whose elements are the mask and then the values, or a JSON
// object whose member values, in the order they stand, are the mask and then the values (member
// names are not read; a UDP "p"/"o" datagram is such an object, its type member standing last).
// The mask is a text of digits, one per key triple of the list:
//
//   "1" all three keys, "2" first, "3" second, "4" third, "5" first+second, "6" first+third,
//   "7" second+third, any other character nothing.
//
// A leading '9' marks a full record and is dropped before the digits are read; a full player
// record gains every default key it does not carry (record_keys.h). The n-th value after the mask
// fills the n-th selected key; extra values are ignored, keys without a value stay absent.
//
// Value typing:
//   - number keys: the element's number as a 32-bit float, then rounded to seven significant
//     digits (12345678 reads 12345680; 10.5 stays 10.5), kept as the double of that decimal, so
//     number() gives back the float the seven-digit text would parse to. Only finite values.
//   - id keys ("id", and "clan" / "o"): the id rule of getId (platform/base/json.h): exact up to
//     64 bits, a fractional number truncated toward zero. A number beyond int64 leaves the key
//     absent.
//   - text keys: the text unchanged.
//   An element of the wrong JSON type, or a number beyond the float range, leaves its key absent
//   and the rest of the record still applies; the record logs one warning line about it.
//
// A record that cannot be decoded (not an array or object, first element not a text, empty mask,
// a digit selecting past the end of the key list, no "id" after expansion) yields nothing and logs
// one warning line. List envelopes go on with the records after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "world/records/record_keys.h"

namespace rot::world {

// Why a compact record was not decoded.
enum class DecodeError : uint8_t {
    None,
    NotAContainer,   // neither an array nor an object
    MaskNotText,     // no first element, or it is not a text
    EmptyMask,       // the mask is "" (a lone "9" is not empty: it selects nothing, so NoId)
    MaskBeyondKeys,  // a digit selects a key past the end of the key list
    NoId,            // the expanded record has no (exact integer) "id"
    NotJson,         // decodeRecordText: the text is not JSON
    TooDeep,         // decodeRecordText: the text nests deeper than kMaxJsonDepth
};

// A short English description of `error` for log lines.
std::string_view decodeErrorText(DecodeError error);

// One expanded compact record, typed: a presence bit per key of its list and the key's value,
// decoded once. Readers ask by key (PlayerKey, ObjectKey) and get nothing for an absent key.
//
// Number keys hold the seven-digit value (as a double; the 32-bit float readers take is
// number()); id keys the exact integer; text keys the text. A full player record also holds every
// default it did not carry. `id` repeats the "id" key.
class DecodedRecord {
  public:
    RecordKind kind = RecordKind::Player;
    int64_t id = 0;
    bool full = false;
    uint32_t keys = 0;  // bit i: key i of the list is present

    DecodedRecord() = default;
    explicit DecodedRecord(RecordKind k) : kind(k) {}

    bool has(std::size_t index) const { return index < 32 && (keys & (1u << index)) != 0; }
    bool has(PlayerKey k) const { return has(static_cast<std::size_t>(k)); }
    bool has(ObjectKey k) const { return has(static_cast<std::size_t>(k)); }
    // True when the record holds the key `name` of its list.
    bool carries(std::string_view name) const;

    // A number key as a 32-bit float (finite: the decoder admits no other).
    std::optional<float> number(PlayerKey k) const { return numberAt(static_cast<std::size_t>(k)); }
    std::optional<float> number(ObjectKey k) const { return numberAt(static_cast<std::size_t>(k)); }
    // An id key exactly.
    std::optional<int64_t> exactId(PlayerKey k) const { return idAt(static_cast<std::size_t>(k)); }
    std::optional<int64_t> exactId(ObjectKey k) const { return idAt(static_cast<std::size_t>(k)); }
    // A text key; nullptr when absent.
    const std::string* text(PlayerKey k) const { return textAt(static_cast<std::size_t>(k)); }
    const std::string* text(ObjectKey k) const { return textAt(static_cast<std::size_t>(k)); }

    // Key `index` of the list, read by its own value kind; nullopt / nullptr when absent or of
    // another kind. Numbers are answered here, without a call: most reads are of them.
    std::optional<float> numberAt(std::size_t index) const {
        if (!hasNumber(index)) return std::nullopt;
        return toFloat32(numbers_[index]);
    }
    std::optional<double> sevenDigitAt(std::size_t index) const {
        if (!hasNumber(index)) return std::nullopt;
        return numbers_[index];
    }
    std::optional<int64_t> idAt(std::size_t index) const {
        return has(index) ? presentId(index) : std::nullopt;
    }
    const std::string* textAt(std::size_t index) const {
        return has(index) ? presentText(index) : nullptr;
    }

    // Empties the record for the next decode into it, as kind `k`: no key present. The values
    // stay behind unread, and the texts keep their memory.
    void reset(RecordKind k) {
        kind = k;
        id = 0;
        full = false;
        keys = 0;
        numberKeys_ = 0;
    }

    // Stores key `index` (of the kind the list gives it) and marks it present.
    void setNumber(std::size_t index, double sevenDigit);
    void setId(std::size_t index, int64_t value);
    void setText(std::size_t index, std::string_view value);

    // The record as a JSON object in list order, for log lines and tests: integral numbers as
    // integers, others as doubles, ids as integers, texts as strings.
    Json toJson() const;

  private:
    bool hasNumber(std::size_t index) const {
        return index < 32 && (numberKeys_ & (1u << index)) != 0;
    }
    ValueKind kindOf(std::size_t index) const;
    std::optional<int64_t> presentId(std::size_t index) const;
    const std::string* presentText(std::size_t index) const;

    // Number keys by their place in the list, as their seven-digit values.
    uint32_t numberKeys_ = 0;
    std::array<double, kMaxRecordKeys> numbers_{};
    std::array<int64_t, 2> ids_{};
    std::array<std::string, 8> texts_;
};

// Stores one value in `record` under key `index` by that key's typing rule (the one the decoder
// applies to each value after the mask). Returns false, storing nothing, for a value of the
// wrong JSON type or a number beyond the float range.
bool setRecordValue(DecodedRecord& record, std::size_t index, const Json& value);

// Expands one compact record with the key list of `kind`.
//
// \param record the array or object as received.
// \param kind   which key list to read it with.
// \param error  when not null, receives the reason of a failure (DecodeError::None on success).
// \returns the state record, or nullopt when the record cannot be decoded (one warning is logged).
std::optional<DecodedRecord> decodeRecord(const Json& record, RecordKind kind,
                                          DecodeError* error = nullptr);
// The same into a record kept by the caller (reset first), so that a stream of records reuses one
// record's memory. \returns false when the record cannot be decoded (`out` is then unspecified).
bool decodeRecordInto(const Json& record, RecordKind kind, DecodedRecord& out,
                      DecodeError* error = nullptr);

// The keys a mask selects: `count` positions in the key list, in value order.
struct MaskSelection {
    uint8_t count = 0;
    uint8_t keys[32] = {};
};

// Reads a mask (without the full-record '9') against the key list of `kind`.
//
// \returns the selection, or nullopt with `error` set for an empty mask (EmptyMask) or a digit
//          selecting past the list (MaskBeyondKeys).
std::optional<MaskSelection> selectKeys(std::string_view mask, RecordKind kind,
                                        DecodeError* error = nullptr);

// The same for the JSON text of one record, as a UDP "p" / "o" datagram arrives. Gives exactly
// what decodeRecord(parseJson(text)) gives, without building a JSON tree for the common flat
// record; text that is not JSON fails with DecodeError::NotJson.
std::optional<DecodedRecord> decodeRecordText(std::string_view text, RecordKind kind,
                                              DecodeError* error = nullptr);
// The same into a record kept by the caller, as decodeRecordInto.
bool decodeRecordTextInto(std::string_view text, RecordKind kind, DecodedRecord& out,
                          DecodeError* error = nullptr);

// A float written with seven significant digits and read back, as a double: the decimal value of
// formatFloatG7(x). 12345678 -> 12345680, 0.1f -> 0.1. Non-finite values come back unchanged.
double sevenDigitValue(float x);

// A number as a number key carries it: through a 32-bit float, then seven significant digits.
// nullopt for a non-number and for values beyond the float range.
std::optional<double> sevenDigitNumber(const Json& value);

// Counts of one list envelope.
struct ListDecodeResult {
    bool hadList = false;  // the body carried the list "l"
    size_t decoded = 0;
    size_t rejected = 0;
};

// The list "l" of a list envelope ("playersNearbyL", "objectsNearbyL", UDP "pl" / "ol"), or null
// when `body` is not an object with an array "l" (an event to ignore).
const Json* recordListOf(const Json& body);

// Decodes every record of the list envelope `body` in list order and hands each decoded one to
// `apply(DecodedRecord&&)` before the next is read (one record is reused for the whole list).
// Undecodable records are skipped; the rest of the list still applies. A body without "l" changes
// nothing.
template <typename Apply>
ListDecodeResult decodeRecordList(const Json& body, RecordKind kind, Apply&& apply) {
    ListDecodeResult result;
    const Json* list = recordListOf(body);
    if (!list) return result;
    result.hadList = true;
    DecodedRecord record(kind);
    for (const Json& element : *list) {
        if (decodeRecordInto(element, kind, record)) {
            ++result.decoded;
            apply(std::move(record));
        } else {
            ++result.rejected;
        }
    }
    return result;
}

}  // namespace rot::world
