// Compact records of players and world objects, in both forms and through both decoders.
//
// The input is the JSON text of one record (a list or an object) or of a list envelope {"l":[...]}.
// Checked, with both key lists: the text decoder (the UDP path) gives exactly what parsing and
// then decoding the tree gives, error included; every record of an envelope decodes as its own
// text does; a decoded record is well formed (its key bits, its id, finite seven-digit decimals,
// the defaults of a full player record); the fast seven-digit rounding equals the seven-digit
// text for every number met and for the first four bytes read as a float's bits.
#include <bit>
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
    const auto keys = rot::world::recordKeys(kind);
    ROT_FUZZ_CHECK(r.keys >> keys.size() == 0, input);
    ROT_FUZZ_CHECK(r.idAt(0) == r.id, input);
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool bit = (r.keys >> i) & 1u;
        ROT_FUZZ_CHECK(bit == r.has(i) && bit == r.carries(keys[i].name), input);
        // A key reads only by its own kind, and only when present.
        const auto seven = r.sevenDigitAt(i);
        const auto id = r.idAt(i);
        const std::string* text = r.textAt(i);
        ROT_FUZZ_CHECK(seven.has_value() == (bit && keys[i].kind == ValueKind::Number), input);
        ROT_FUZZ_CHECK(id.has_value() == (bit && keys[i].kind == ValueKind::Id), input);
        ROT_FUZZ_CHECK((text != nullptr) == (bit && keys[i].kind == ValueKind::Text), input);
        if (seven) {
            // A decimal of at most seven significant digits, read as a finite float.
            ROT_FUZZ_CHECK(isSevenDigitDecimal(*seven), input);
            ROT_FUZZ_CHECK(std::isfinite(*r.numberAt(i)), input);
        }
    }
    if (r.full && kind == RecordKind::Player) {
        for (const auto& d : rot::world::playerDefaults()) ROT_FUZZ_CHECK(r.has(d.keyIndex), input);
    }
}

// The same record: every key present in both with the same value, numbers to the bit.
void checkSame(const std::optional<DecodedRecord>& a, const std::optional<DecodedRecord>& b,
               std::string_view input) {
    ROT_FUZZ_CHECK(a.has_value() == b.has_value(), input);
    if (!a) return;
    ROT_FUZZ_CHECK(a->kind == b->kind && a->id == b->id && a->keys == b->keys && a->full == b->full,
                   input);
    for (size_t i = 0; i < rot::world::recordKeys(a->kind).size(); ++i) {
        const auto x = a->sevenDigitAt(i), y = b->sevenDigitAt(i);
        ROT_FUZZ_CHECK(x.has_value() == y.has_value(), input);
        if (x) ROT_FUZZ_CHECK(std::bit_cast<uint64_t>(*x) == std::bit_cast<uint64_t>(*y), input);
        ROT_FUZZ_CHECK(a->idAt(i) == b->idAt(i), input);
        const std::string *s = a->textAt(i), *t = b->textAt(i);
        ROT_FUZZ_CHECK((s == nullptr) == (t == nullptr) && (!s || *s == *t), input);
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
