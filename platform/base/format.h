// en-US number formatting and parsing, independent of the C locale and safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rot {

// General format with at most 7 significant digits (the classic float "G"): 120.5 -> "120.5",
// 120 -> "120", 12345678 -> "1.234568E+07", 1e-5 -> "1E-05". Scientific when the decimal exponent
// is >= 7 or <= -5, written "E+07" / "E-05" (sign, at least two digits). NaN -> "NaN",
// infinities -> "Infinity" / "-Infinity"; negative zero prints "0".
std::string formatFloatG7(float v);

// The shortest text that reads back as the same float: 15 -> "15", 2.5 -> "2.5",
// 16777216 -> "16777216". Scientific when the decimal exponent is >= 15 or <= -5 ("1E+15",
// "1E-05"). Same NaN / Infinity words; negative zero prints "-0".
std::string formatFloatShortest(float v);

// The shortest round-trip text of a double, with the same layout rules as formatFloatShortest.
std::string formatDouble(double v);

// An integer with at least `digits` digits, zero padded after the sign: (5, 2) -> "05",
// (-5, 2) -> "-05", (123, 2) -> "123". `digits` <= 0 means no padding; it is capped at 64.
std::string formatPadded(int64_t v, int digits);

// Integer parsing as a lenient "TryParse": leading and trailing white space (space, \t \n \v \f
// \r), one leading '+' or '-', then ASCII digits only. Returns nullopt for anything else, an empty
// text, or a value outside int32.
std::optional<int32_t> parseInt32(std::string_view text);
// The same rules over int64.
std::optional<int64_t> parseInt64(std::string_view text);

// Float parsing, en-US invariant: white space around, optional sign, digits with an optional '.'
// and exponent, ',' group separators before the point, or the words "NaN", "Infinity"
// (any case). Values beyond the float range read +-Infinity, tiny ones +-0. nullopt otherwise.
std::optional<float> parseFloat(std::string_view text);

// Rounds to `decimals` decimal places (clamped to 0..15) with halves to even, in double, the way
// the classic Math.Round(double, int) does it: scale by 10^decimals, round half to even, unscale.
// 0.125 -> 0.12, 0.375 -> 0.38. NaN, infinities and |v| >= 1e16 come back unchanged.
double roundHalfEven(double v, int decimals);

}  // namespace rot
