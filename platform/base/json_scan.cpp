#include "platform/base/json_scan.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace rot::json_scan {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An integer that fits 64 bits, kept exactly; false sends it to the double path.
bool integer(const char* first, const char* last, bool negative, Number& out) {
    std::uint64_t v = 0;
    for (const char* q = first; q < last; ++q) {
        if (__builtin_mul_overflow(v, 10u, &v) ||
            __builtin_add_overflow(v, static_cast<std::uint64_t>(*q - '0'), &v)) {
            return false;
        }
    }
    if (!negative) {
        out.kind = Number::Kind::Unsigned;
        out.u = v;
        return true;
    }
    constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
    if (v > kMinMagnitude) return false;
    out.kind = Number::Kind::Signed;
    out.i = v == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                               : -static_cast<std::int64_t>(v);
    return true;
}

// Under- and overflowing numbers take the C library's answer, with the locale's decimal point
// as the library's parser passes it: a denormal or zero, or an infinity that is refused.
double localeStrtod(const char* first, const char* last) {
    std::string text(first, last);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : text) {
        if (c == '.') c = point;
    }
    return std::strtod(text.c_str(), nullptr);
}

bool floating(const char* first, const char* last, Number& out) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        v = localeStrtod(first, last);
    } else if (ec != std::errc() || ptr != last) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    out.kind = Number::Kind::Float;
    out.d = v;
    return true;
}

}  // namespace

int utf8SequenceLength(const char* p, const char* end) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const auto left = end - p;
    auto cont = [&](int i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return i < left && u[i] >= lo && u[i] <= hi;
    };
    const unsigned c = u[0];
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

double exactQuotient(std::uint64_t m, int k) {
    __extension__ using U128 = unsigned __int128;
    const std::uint64_t n = kTens[k];
    // Scaled so that the quotient has 63 or 64 bits: rounding it to 53 with a sticky lowest bit
    // for a non-zero remainder rounds the exact quotient once.
    const int shift = 63 + std::bit_width(n) - std::bit_width(m);
    const U128 scaled = static_cast<U128>(m) << shift;
    const auto q = static_cast<std::uint64_t>(scaled / n);
    const bool inexact = static_cast<std::uint64_t>(scaled) != q * n;
    const double rounded = static_cast<double>(q | (inexact ? 1u : 0u));
    return rounded * std::bit_cast<double>(static_cast<std::uint64_t>(1023 - shift) << 52);
}

bool readNumberInFull(const char*& p, const char* end, Number& out) {
    // One pass gathers the grammar, the first 19 significant digits and the decimal exponent;
    // the common numbers are finished from those, the rest go to the exact slow paths.
    const char* start = p;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    if (p >= end) return false;
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits in `mantissa`, leading zeros not counted
    int dropped = 0;      // integer digits past the 19 kept
    if (*p == '0') {
        ++p;
    } else if (*p >= '1' && *p <= '9') {
        for (; p < end && isDigit(*p); ++p) {
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                ++significant;
            } else {
                ++dropped;
            }
        }
    } else {
        return false;
    }
    const char* integerEnd = p;
    bool isFloat = false;
    int exponent = dropped;
    if (p < end && *p == '.') {
        ++p;
        if (p >= end || !isDigit(*p)) return false;
        for (; p < end && isDigit(*p); ++p) {
            if (mantissa == 0 && *p == '0') {
                --exponent;
            } else if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                ++significant;
                --exponent;
            } else {
                dropped = 1;  // digits lost: only the exact path may round this
            }
        }
        isFloat = true;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p >= end || !isDigit(*p)) return false;
        int e = 0;
        for (; p < end && isDigit(*p); ++p) {
            if (e < 100000) e = e * 10 + (*p - '0');
        }
        exponent += negativeExponent ? -e : e;
        isFloat = true;
    }
    if (!isFloat) {
        if (dropped == 0) {
            // At most 19 digits: exact in 64 bits.
            if (!negative) {
                out.kind = Number::Kind::Unsigned;
                out.u = mantissa;
                return true;
            }
            if (mantissa <= (std::uint64_t{1} << 63)) {
                out.kind = Number::Kind::Signed;
                out.i = mantissa == (std::uint64_t{1} << 63)
                            ? std::numeric_limits<std::int64_t>::min()
                            : -static_cast<std::int64_t>(mantissa);
                return true;
            }
        } else if (integer(start + negative, integerEnd, negative, out)) {
            return true;
        }
        return floating(start, p, out);
    }
    // The exact fast case: at most 15 significant digits and a power of ten a double holds
    // exactly, so one multiplication or division rounds correctly.
    if (dropped == 0 && significant <= 15 &&
        (mantissa == 0 || (exponent >= -22 && exponent <= 22))) {
        double v = static_cast<double>(mantissa);
        if (mantissa != 0) v = exponent < 0 ? v / kPow10[-exponent] : v * kPow10[exponent];
        out.kind = Number::Kind::Float;
        out.d = negative ? -v : v;
        return true;
    }
    return floating(start, p, out);
}

}  // namespace rot::json_scan
