// Compact records of players and world objects, in both forms and through both decoders.
//
// The input is the JSON text of one record (a list or an object) or of a list envelope {"l":[...]}.
// Checked, with both key lists: the text decoder (the UDP path) gives exactly what parsing and
// then decoding the tree gives, error included; every record of an envelope decodes as its own
// text does; a decoded record is well formed (its key bits, its id, finite seven-digit decimals,
// the defaults of a full player record); the fast seven-digit rounding equals the seven-digit
// text for every number met and for the first four bytes read as a float's bits.
#include <bit>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "world/records/compact_record.h"

namespace {

using rot::Json;
using rot::world::DecodedRecord;
using rot::world::DecodeError;
using rot::world::RecordKind;
using rot::world::ValueKind;

void checkSevenDigits(float x) {
    if (!std::isfinite(x)) return;
    const std::string text = rot::formatFloatG7(x);
    double want = 0;
    std::from_chars(text.data(), text.data() + text.size(), want);
    const double got = rot::world::sevenDigitValue(x);
    ROT_FUZZ_CHECK(std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(want),
                   rot::formatFloatShortest(x) + " -> " + rot::formatDouble(got) + " want " + text);
}

bool isSevenDigitDecimal(double d) {
    if (!std::isfinite(d)) return false;
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 6);
    double back = 0;
    std::from_chars(buf, written.ptr, back);
    return std::bit_cast<uint64_t>(back) == std::bit_cast<uint64_t>(d) || (back == 0 && d == 0);
}

void checkNumbersOf(const Json& v) {
    if (v.is_number()) {
        if (auto f = rot::asFloat(v)) checkSevenDigits(*f);
    } else if (v.is_array() || v.is_object()) {
        // Records are flat; numbers one level down are the ones a decoder reads.
        for (const Json& e : v) {
            if (auto f = rot::asFloat(e)) checkSevenDigits(*f);
        }
    }
}

void checkWellFormed(const DecodedRecord& r, RecordKind kind, std::string_view input) {
    ROT_FUZZ_CHECK(r.kind == kind, input);
    ROT_FUZZ_CHECK(r.fields.is_object(), input);
    ROT_FUZZ_CHECK(r.fields.size() == std::bitset<32>(r.keys).count(), input);
    ROT_FUZZ_CHECK(rot::getId(r.fields, "id") == r.id, input);
    const auto keys = rot::world::recordKeys(kind);
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool bit = (r.keys >> i) & 1u;
        ROT_FUZZ_CHECK(bit == r.carries(keys[i].name), input);
        ROT_FUZZ_CHECK(bit == rot::has(r.fields, keys[i].name), input);
        if (!bit) continue;
        const Json& v = r.fields[std::string(keys[i].name)];
        switch (keys[i].kind) {
            case ValueKind::Text:
                ROT_FUZZ_CHECK(v.is_string(), input);
                break;
            case ValueKind::Id:
                ROT_FUZZ_CHECK(v.is_number_integer(), input);
                break;
            case ValueKind::Number: {
                // A stored number is a decimal of at most seven significant digits.
                ROT_FUZZ_CHECK(v.is_number() && isSevenDigitDecimal(v.get<double>()), input);
                break;
            }
        }
    }
    ROT_FUZZ_CHECK(r.keys >> keys.size() == 0, input);
    if (r.full && kind == RecordKind::Player) {
        for (const auto& d : rot::world::playerDefaults()) {
            ROT_FUZZ_CHECK((r.keys >> d.keyIndex) & 1u, input);
        }
    }
}

// Same record, same members in the same order with the same JSON types.
void checkSame(const std::optional<DecodedRecord>& a, const std::optional<DecodedRecord>& b,
               std::string_view input) {
    ROT_FUZZ_CHECK(a.has_value() == b.has_value(), input);
    if (!a) return;
    ROT_FUZZ_CHECK(a->id == b->id && a->keys == b->keys && a->full == b->full, input);
    ROT_FUZZ_CHECK(rot::dumpJson(a->fields) == rot::dumpJson(b->fields), input);
    for (auto ia = a->fields.begin(), ib = b->fields.begin(); ia != a->fields.end(); ++ia, ++ib) {
        ROT_FUZZ_CHECK(ia.key() == ib.key() && ia->type() == ib->type(), input);
    }
}

void checkKind(std::string_view text, const std::optional<Json>& tree, RecordKind kind) {
    DecodeError fromText = DecodeError::None;
    const auto a = rot::world::decodeRecordText(text, kind, &fromText);
    if (a) {
        ROT_FUZZ_CHECK(fromText == DecodeError::None, text);
        checkWellFormed(*a, kind, text);
    } else {
        ROT_FUZZ_CHECK(fromText != DecodeError::None, text);
    }
    if (!tree) {
        ROT_FUZZ_CHECK(!a && (fromText == DecodeError::NotJson || fromText == DecodeError::TooDeep),
                       text);
        return;
    }
    DecodeError fromTree = DecodeError::None;
    const auto b = rot::world::decodeRecord(*tree, kind, &fromTree);
    ROT_FUZZ_CHECK(fromText == fromTree, text);
    checkSame(a, b, text);

    // A list envelope: each record as the UDP text of that record would be decoded.
    size_t seen = 0;
    const rot::world::ListDecodeResult listed =
        rot::world::decodeRecordList(*tree, kind, [&](DecodedRecord&& r) {
            checkWellFormed(r, kind, text);
            ++seen;
        });
    const Json* list = rot::world::recordListOf(*tree);
    ROT_FUZZ_CHECK(listed.hadList == (list != nullptr), text);
    ROT_FUZZ_CHECK(listed.decoded == seen, text);
    if (!list) return;
    ROT_FUZZ_CHECK(listed.decoded + listed.rejected == list->size(), text);
    for (const Json& element : *list) {
        checkNumbersOf(element);
        const std::string elementText = rot::dumpJson(element);
        checkSame(rot::world::decodeRecord(element, kind),
                  rot::world::decodeRecordText(elementText, kind), elementText);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= sizeof(float)) {
        uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkSevenDigits(std::bit_cast<float>(bits));
    }
    const std::string_view text = rot::fuzz::asText(data, size);
    const std::optional<Json> tree = rot::parseJson(text);
    if (tree) checkNumbersOf(*tree);
    checkKind(text, tree, RecordKind::Player);
    checkKind(text, tree, RecordKind::Object);
    return 0;
}
