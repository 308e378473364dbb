// The lexical rules of JSON text shared by every reader of it: what a byte in a text is, which
// UTF-8 sequences are well formed, and numbers read with the kinds and values the tree keeps
// (platform/base/json_parser.cpp builds trees with them; the compact record scanner reads flat
// records with them, so both agree on every number).
#pragma once

#include <cstddef>
#include <cstdint>

namespace rot::json_scan {

// What a byte is inside a JSON text.
enum ByteClass : unsigned char { kPlain, kQuote, kEscape, kControl, kMultiByte };

struct ByteTable {
    unsigned char v[256];
};

inline constexpr ByteTable kStringBytes = [] {
    ByteTable t{};
    for (int c = 0; c < 256; ++c) t.v[c] = c < 0x20 ? kControl : c >= 0x80 ? kMultiByte : kPlain;
    t.v[static_cast<unsigned char>('"')] = kQuote;
    t.v[static_cast<unsigned char>('\\')] = kEscape;
    return t;
}();

inline ByteClass classOf(char c) {
    return static_cast<ByteClass>(kStringBytes.v[static_cast<unsigned char>(c)]);
}

// Bytes of the well-formed UTF-8 sequence (2 to 4 bytes: no overlong forms, no surrogates, at
// most U+10FFFF) starting at `p`, or 0.
int utf8SequenceLength(const char* p, const char* end);

// A number as the tree keeps it: non-negative integers as unsigned, negative ones as signed,
// fractions, exponents and integers past 64 bits as doubles.
struct Number {
    enum class Kind : std::uint8_t { Unsigned, Signed, Float } kind = Kind::Unsigned;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0;
};

// Reads the number at `p` by the JSON grammar and advances `p` past it. False, with `p`
// unspecified, when the text there is not a number or the number is beyond the double range.
// Doubles round as the C library's strtod rounds.
bool readNumber(const char*& p, const char* end, Number& out);

}  // namespace rot::json_scan
