// The lexical rules of JSON text shared by every reader of it: what a byte in a text is, which
// UTF-8 sequences are well formed, and numbers read with the kinds and values the tree keeps
// (platform/base/json_parser.cpp builds trees with them; the compact record scanner reads flat
// records with them, so both agree on every number).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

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

// Reads any number by the JSON grammar: readNumber below without its short cut.
bool readNumberInFull(const char*& p, const char* end, Number& out);

// m / 10^k rounded to the nearest double (ties to even), for 2^53 < m < 2^64 and 1 <= k <= 19.
double exactQuotient(std::uint64_t m, int k);

inline constexpr std::uint64_t kTens[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000,
                                          1000000000000000000,
                                          10000000000000000000u};

// Appends the decimal digits at `q` to `m` (which wraps past 19 digits) and advances `q` past
// them. Most runs are a digit or two; longer ones are read eight bytes at a time.
inline void appendDigits(const char*& q, const char* end, std::uint64_t& m) {
    unsigned d = 0;
    for (int i = 0; i < 2; ++i) {
        if (q >= end || (d = static_cast<unsigned char>(*q) - '0') > 9) return;
        m = m * 10 + d;
        ++q;
    }
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    while (end - q >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, q, 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        // Digit bytes become 0x33 and others not; a carry out of a non-digit byte only touches
        // the bytes after it.
        const std::uint64_t marks = (word & kHigh) | (((word + 6 * kOnes) & kHigh) >> 4);
        const std::uint64_t others = marks ^ (0x33 * kOnes);
        const int n = others == 0 ? 8 : std::countr_zero(others) / 8;
        if (n == 0) return;
        // The n digits, shifted up behind leading zeros, combined in three multiplications.
        std::uint64_t v = (word - 0x30 * kOnes) << (8 * (8 - n));
        v = v * 10 + (v >> 8);
        v = (((v & 0x000000FF000000FFu) * 0x000F424000000064u) +
             (((v >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
            32;
        m = m * kTens[n] + v;
        q += n;
        if (n < 8) return;
    }
    while (q < end && (d = static_cast<unsigned char>(*q) - '0') <= 9) {
        m = m * 10 + d;
        ++q;
    }
}

inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

enum class ShortRead : std::uint8_t { Read, NotANumber, TooLong };

// The numbers servers send, read inline: at most 19 digits, with a fraction or without, and no
// exponent. Read advances `p` past the number; TooLong leaves `p` for readNumberInFull.
inline ShortRead readShortNumber(const char*& p, const char* end, Number& out) {
    const char* q = p;
    const bool negative = q < end && *q == '-';
    q += negative;
    const char* first = q;
    std::uint64_t m = 0;
    unsigned d = 0;
    if (q >= end || (d = static_cast<unsigned char>(*q) - '0') > 9) return ShortRead::NotANumber;
    ++q;
    m = d;
    if (d != 0) appendDigits(q, end, m);  // else a lone zero: a digit after it ends the number
    std::ptrdiff_t digits = q - first;
    std::ptrdiff_t fraction = 0;
    if (q < end && *q == '.') {
        const char* point = ++q;
        appendDigits(q, end, m);
        if (q == point) return ShortRead::NotANumber;
        fraction = q - point;
        digits += fraction;
    }
    // Past 19 digits `m` may have wrapped.
    if (digits > 19 || (q < end && (*q == 'e' || *q == 'E'))) return ShortRead::TooLong;
    constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
    if (fraction == 0) {
        if (!negative) {
            out.kind = Number::Kind::Unsigned;
            out.u = m;
        } else if (m <= kMinMagnitude) {
            out.kind = Number::Kind::Signed;
            out.i = m == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                       : -static_cast<std::int64_t>(m);
        } else {
            return ShortRead::TooLong;
        }
        p = q;
        return ShortRead::Read;
    }
    // A mantissa a double holds exactly, divided by a power of ten it holds exactly, rounds
    // correctly in one division.
    const double v = m <= (std::uint64_t{1} << 53) ? static_cast<double>(m) / kPow10[fraction]
                                                   : exactQuotient(m, static_cast<int>(fraction));
    out.kind = Number::Kind::Float;
    out.d = negative ? -v : v;
    p = q;
    return ShortRead::Read;
}

// Reads the number at `p` by the JSON grammar and advances `p` past it. False, with `p`
// unspecified, when the text there is not a number or the number is beyond the double range.
// Doubles round as the C library's strtod rounds.
inline bool readNumber(const char*& p, const char* end, Number& out) {
    switch (readShortNumber(p, end, out)) {
        case ShortRead::Read:
            return true;
        case ShortRead::NotANumber:
            return false;
        case ShortRead::TooLong:
            break;
    }
    return readNumberInFull(p, end, out);
}

}  // namespace rot::json_scan
