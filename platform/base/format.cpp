/*
 * Converts numbers to text and back without regard to the locale, and rounds doubles half to even.
 * Floating-point formatting runs in three steps: std::to_chars writes scientific notation,
 * splitScientific() breaks it into sign, digits and exponent, and layout() sets these out as fixed
 * or E notation. The parsers trim white space, take off the sign, and check the rest by hand
 * before giving a value; malformed text yields an empty optional. The functions keep no state, so
 * they can be called in any order.
 */
#include "platform/base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace rot {
namespace {

// A finite, non-zero value as decimal digits d1 d2 ... times 10^(exponent - digits + 1), i.e.
// scientific d1.d2d3... E exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no trailing zeros, at least one digit
    int exponent = 0;
};

// Splits the output of to_chars(scientific), e.g. "-1.2345e+07", into a Decimal.
Decimal splitScientific(std::string_view s) {
    // "-1.2345e+07" becomes negative, digits "12345" and exponent 7.
    Decimal d;
    size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] != '.') d.digits.push_back(s[i]);
    }
    if (i < s.size()) {
        ++i;  // 'e'
        bool negExp = false;
        // The sign is taken off by hand because from_chars doesn't accept a leading plus.
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negExp = s[i] == '-';
            ++i;
        }
        int e = 0;
        std::from_chars(s.data() + i, s.data() + s.size(), e);
        d.exponent = negExp ? -e : e;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    // layout() reads digits[0], so the string must not be empty.
    if (d.digits.empty()) d.digits = "0";
    return d;
}

// Lays out digits the way the general format does: fixed notation when
// -5 < exponent < maxDigits, else d.dddE+XX.
std::string layout(const Decimal& d, int maxDigits) {
    std::string out;
    if (d.negative) out.push_back('-');
    const int n = static_cast<int>(d.digits.size());
    // With maxDigits 7, digits "12345" and exponent 7 give 1.2345E+07, while exponent 6 still
    // gives 1234500.
    if (d.exponent >= maxDigits || d.exponent <= -5) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(d.exponent < 0 ? '-' : '+');
        int e = std::abs(d.exponent);
        // The exponent has at least two digits: E+05, but E+123.
        if (e < 10) out.push_back('0');
        out += std::to_string(e);
        return out;
    }
    if (d.exponent < 0) {
        out += "0.";
        // Exponent -3 with digits "12" puts two zeros after the point: 0.0012.
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += d.digits;
        return out;
    }
    const int intDigits = d.exponent + 1;
    // No fraction is left, so zeros fill up to the units: digits "12" with exponent 3 give 1200.
    // Otherwise the point goes inside the digits: "12345" with exponent 2 gives 123.45.
    if (n <= intDigits) {
        out += d.digits;
        out.append(static_cast<size_t>(intDigits - n), '0');
    } else {
        out.append(d.digits, 0, static_cast<size_t>(intDigits));
        out.push_back('.');
        out.append(d.digits, static_cast<size_t>(intDigits), std::string::npos);
    }
    return out;
}

// NaN / infinity words, or empty for a finite value.
const char* specialWord(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

// Without a precision, to_chars writes the fewest digits that read back as the same T. The type
// therefore matters: 0.1f gives 0.1 as a float, but would give 0.10000000149011612 if widened to
// double first.
template <typename T>
std::string formatShortest(T v, int maxDigits) {
    if (const char* w = specialWord(static_cast<double>(v))) return w;
    // Negative zero also compares equal to 0, so the sign bit decides. formatFloatG7() drops that
    // sign.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return layout(splitScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf))),
                  maxDigits);
}

bool isWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimWhite(std::string_view s) {
    while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only; other bytes must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Shortest texts switch to scientific notation from this decimal exponent up (1E+15).
constexpr int kShortestScientificExponent = 15;

}  // namespace

std::string formatFloatG7(float v) {
    if (const char* w = specialWord(v)) return w;
    if (v == 0.0f) return "0";
    // The float converts to double exactly, so rounding to 7 digits is done on its exact value.
    char buf[64];
    // Precision 6 counts the digits after the point, so 7 are significant. 16777216 becomes
    // 1.677722e+07 and is laid out as 1.677722E+07; for 0.1f the trailing zeros are cut, leaving
    // 0.1.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                           std::chars_format::scientific, 6);
    return layout(splitScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf))), 7);
}

std::string formatFloatShortest(float v) {
    return formatShortest(v, kShortestScientificExponent);
}

std::string formatDouble(double v) {
    return formatShortest(v, kShortestScientificExponent);
}

// digits is the least number of digits and doesn't count the minus: -5 with 3 gives -005. Longer
// numbers are never cut, and widths outside 0 to 64 are clamped.
std::string formatPadded(int64_t v, int digits) {
    digits = std::clamp(digits, 0, 64);
    const bool negative = v < 0;
    // Magnitude in unsigned arithmetic so that INT64_MIN is fine.
    uint64_t mag = negative ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
    std::string num = std::to_string(mag);
    std::string out;
    if (negative) out.push_back('-');
    if (static_cast<int>(num.size()) < digits)
        out.append(static_cast<size_t>(digits) - num.size(), '0');
    out += num;
    return out;
}

std::optional<int64_t> parseInt64(std::string_view text) {
    std::string_view s = trimWhite(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // The magnitude of int64's minimum is the largest one allowed.
    constexpr uint64_t kLimit = uint64_t{1} << 63;
    uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so value never passes 2^63. After 922337203685477580 a final
        // 8 is accepted, as (2^63 - 8) / 10 is just that number; a 9 lowers the bound by one and
        // is refused.
        if (value > (kLimit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // 2^63 doesn't fit in an int64_t, so it can't be cast and negated; the minimum is returned
    // directly.
    if (negative)
        return value == kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    // Without a minus, 2^63 is one too large.
    if (value == kLimit) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<int32_t> parseInt32(std::string_view text) {
    const std::optional<int64_t> v = parseInt64(text);
    // Parsing in 64 bits first makes the 32-bit limits a plain comparison.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<float> parseFloat(std::string_view text) {
    std::string_view s = trimWhite(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    const float sign = negative ? -1.0f : 1.0f;
    // The sign is accepted but has no effect on NaN.
    if (equalsIgnoreCase(s, "nan")) return std::numeric_limits<float>::quiet_NaN();
    if (equalsIgnoreCase(s, "infinity")) return sign * std::numeric_limits<float>::infinity();

    // Validate and copy the number without group separators:
    // digits[,digits...][.digits][e[+-]digits]
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    bool anyDigit = false;
    bool firstNonZero = false;      // a non-zero mantissa digit seen
    long long leadingPosition = 0;  // decimal position of the first non-zero digit (10^k)
    long long intDigitsAfter = 0;   // integer digits seen after the first non-zero digit
    long long fracZeros = 0;        // zeros after the point before the first non-zero digit
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ',')) {
        if (s[i] == ',') {
            // A comma needs a digit before it, but group sizes aren't checked: "1,2,,3" reads as
            // 123. Commas are left out of clean because from_chars would stop at them.
            if (!anyDigit) return std::nullopt;
        } else {
            anyDigit = true;
            if (firstNonZero) {
                ++intDigitsAfter;
            } else if (s[i] != '0') {
                firstNonZero = true;
            }
            clean.push_back(s[i]);
        }
        ++i;
    }
    // For "1234.5" three integer digits follow the first, so it stands at 10^3.
    if (firstNonZero) leadingPosition = intDigitsAfter;
    if (i < s.size() && s[i] == '.') {
        clean.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            anyDigit = true;
            if (!firstNonZero) {
                if (s[i] != '0') {
                    firstNonZero = true;
                    // For "0.0012" two zeros come before the 1, so its position is -3.
                    leadingPosition = -(fracZeros + 1);
                } else {
                    ++fracZeros;
                }
            }
            clean.push_back(s[i]);
            ++i;
        }
    }
    // Accepts ".5" and "5." but refuses a lone point.
    if (!anyDigit) return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean.push_back('e');
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negExp = s[i] == '-';
            clean.push_back(s[i]);
            ++i;
        }
        bool expDigit = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            expDigit = true;
            // Stops growing once it reaches 100000, so a long run of exponent digits can't
            // overflow. That is enough for the range decision below; clean still gets the full
            // text.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            clean.push_back(s[i]);
            ++i;
        }
        if (!expDigit) return std::nullopt;
        if (negExp) exponent = -exponent;
    }
    // Anything left over, such as a second point or a comma after the point, makes the whole text
    // invalid.
    if (i != s.size()) return std::nullopt;
    // A zero mantissa is zero whatever its exponent, so "0e99999" never reaches the range
    // handling, and "-0" keeps its sign.
    if (!firstNonZero) return sign * 0.0f;

    float value = 0.0f;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value,
                             std::chars_format::general);
    // from_chars reports the same error for too large and too small. "1e50" has position 0 + 50
    // and becomes infinity; "0.001e-50" has -3 - 50 = -53 and becomes zero.
    if (r.ec == std::errc::result_out_of_range) {
        // Decide by magnitude: the first non-zero digit's power of ten.
        return leadingPosition + exponent > 0 ? sign * std::numeric_limits<float>::infinity()
                                              : sign * 0.0f;
    }
    if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) return std::nullopt;
    return sign * value;
}

double roundHalfEven(double v, int decimals) {
    // Doubles from 2^53 (about 9.007e15) up have no fraction, so values this large are already
    // whole.
    if (!std::isfinite(v) || std::fabs(v) >= 1e16) return v;
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // decimals outside 0 to 15 is clamped, which keeps the index inside the table.
    const double p = kPow10[std::clamp(decimals, 0, 15)];
    double scaled = v * p;
    double fl = std::floor(scaled);
    // floor() rounds down for negative values too, so diff is never negative and one comparison
    // serves both signs.
    double diff = scaled - fl;
    double r;
    if (diff > 0.5) {
        r = fl + 1.0;
    } else if (diff < 0.5) {
        r = fl;
    } else {
        // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3,
        // which is odd, so the result is -2.
        r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    }
    double out = r / p;
    // Keep the sign of a value that rounds to zero (-0.001 -> -0).
    return std::copysign(out, v);
}

}  // namespace rot
