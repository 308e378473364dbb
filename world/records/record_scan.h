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

// One element of a compact record. Trivial to make: a scan fills only the elements it reads,
// and a value-initialised element (`RecordElement{}`) is Other.
struct RecordElement {
    enum class Type : uint8_t { Other, Text, Int, UInt, Float } type;
    const char* textData;  // Text: the characters between the quotes (no escapes)
    std::size_t textSize;
    int64_t i;
    uint64_t u;
    double d;

    std::string_view text() const { return {textData, textSize}; }
    void setText(std::string_view t) {
        type = Type::Text;
        textData = t.data();
        textSize = t.size();
    }
};

// The elements of a flat record, in order (array elements or member values); only the first
// `count` are set.
struct ScannedRecord {
    static constexpr size_t kMaxElements = 64;
    RecordElement elements[kMaxElements];
    size_t count = 0;
};

// Reads `text` into `out`; false when the text is not of the simple shape above.
bool scanFlatRecord(std::string_view text, ScannedRecord& out);

}  // namespace rot::world
