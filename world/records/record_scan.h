// A fast reader for the flat JSON text of one compact record, so a UDP datagram can be decoded
// without building a JSON tree first.
//
// It reads only the common shape: one array or object whose elements are texts without escapes,
// numbers, true, false or null. Anything else (escapes, nested values, duplicate member names, a
// number outside the double range, more than 64 elements, malformed text) is refused, and the
// caller takes the general parser instead; refusing is never an error by itself. Elements read
// the way parseJson would: non-negative integers as unsigned, negative ones as signed, 64-bit
// overflow and fractions as doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rot::world {

// One element of a compact record.
struct RecordElement {
    enum class Type : uint8_t { Text, Int, UInt, Float, Other } type = Type::Other;
    std::string_view text;  // Text: the characters between the quotes (no escapes)
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
};

// The elements of a flat record, in order (array elements or member values).
struct ScannedRecord {
    static constexpr size_t kMaxElements = 64;
    RecordElement elements[kMaxElements];
    size_t count = 0;
};

// Reads `text` into `out`; false when the text is not of the simple shape above.
bool scanFlatRecord(std::string_view text, ScannedRecord& out);

}  // namespace rot::world
