/*
 * Pins down the text forms of numbers: writing floats and doubles, padding integers, parsing with
 * strict rules, and rounding half to even. Most tests walk a table of inputs and exact expected
 * results, with nullopt standing for refused text. Writing and parsing are also joined in a round
 * trip, and checked under a C locale with a decimal comma and from a second thread. NaN is tested
 * apart where results are compared as numbers, since it does not equal itself.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <thread>

namespace rot {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One input with its two texts: g7 keeps at most seven significant digits, shortest keeps just
// enough digits to identify the float.
struct FloatCase {
    float in;
    const char* g7;
    const char* shortest;
};

TEST(Format, FloatTexts) {
    // The two forms leave plain notation at different sizes: g7 at 1E+07, shortest at 1E+15. So
    // 12345678 is rounded to 1.234568E+07 in one and written in full in the other. For small
    // values both still write 0.0001 plainly and turn to an exponent at 1E-05.
    const FloatCase cases[] = {
        {120.5f, "120.5", "120.5"},
        {120.0f, "120", "120"},
        {1.0f, "1", "1"},
        {0.0f, "0", "0"},
        {-0.5f, "-0.5", "-0.5"},
        {0.1f, "0.1", "0.1"},
        {2.5f, "2.5", "2.5"},
        {15.0f, "15", "15"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "12345678"},
        {16777216.0f, "1.677722E+07", "16777216"},
        {16777217.0f, "1.677722E+07", "16777216"},  // reads as 16777216
        {10000000.0f, "1E+07", "10000000"},
        {9999999.0f, "9999999", "9999999"},
        {0.0001234567f, "0.0001234567", "0.0001234567"},
        {0.0001f, "0.0001", "0.0001"},
        {1e-5f, "1E-05", "1E-05"},
        {1.5e-7f, "1.5E-07", "1.5E-07"},
        {123.456789f, "123.4568", "123.45679"},
        {0.3f, "0.3", "0.3"},
        {1.1f, "1.1", "1.1"},
        {99999.99f, "99999.99", "99999.99"},
        {9.9999999f, "10", "10"},
        {-12345678.0f, "-1.234568E+07", "-12345678"},
        {1e15f, "1E+15", "1E+15"},
        {1e14f, "1E+14", "100000000000000"},
        {3.4028235e38f, "3.402823E+38", "3.4028235E+38"},
        {1.4e-45f, "1.401298E-45", "1E-45"},
        {kNaN, "NaN", "NaN"},
        {kInf, "Infinity", "Infinity"},
        {-kInf, "-Infinity", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFloatG7(c.in), c.g7) << c.g7;
        EXPECT_EQ(formatFloatShortest(c.in), c.shortest) << c.shortest;
    }
    // Negative zero separates the two forms: g7 drops the sign, shortest keeps it.
    EXPECT_EQ(formatFloatG7(-0.0f), "0");
    EXPECT_EQ(formatFloatShortest(-0.0f), "-0");
}

TEST(Format, ShortestReadsBack) {
    // The values include the largest float, the smallest normal one and a subnormal, where a digit
    // too few would read back as a neighbouring float. The comparison is therefore exact.
    for (float v : {0.1f, 1.0f / 3.0f, 123.456789f, 3.4028235e38f, 1.17549435e-38f, 7e-45f,
                    16777215.0f, -2.7182817f}) {
        auto back = parseFloat(formatFloatShortest(v));
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(*back, v);
    }
}

TEST(Format, DoubleTexts) {
    EXPECT_EQ(formatDouble(0.1), "0.1");
    EXPECT_EQ(formatDouble(0.12), "0.12");
    EXPECT_EQ(formatDouble(120.5), "120.5");
    EXPECT_EQ(formatDouble(-3.0), "-3");
    EXPECT_EQ(formatDouble(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(formatDouble(1e15), "1E+15");
    // Fifteen integer digits are still written plainly; 1e15, with sixteen, is the first power of
    // ten to get an exponent.
    EXPECT_EQ(formatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(formatDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(Format, IgnoresTheCLocale) {
    // A locale with a decimal comma must not leak into any thread's text.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that old points to.
    std::string saved = old ? old : "C";
    // Either locale may be missing on the machine, in which case these two checks are skipped and
    // the rest still runs.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        EXPECT_EQ(formatFloatG7(120.5f), "120.5");
        EXPECT_EQ(parseFloat("2.5"), 2.5f);
    }
    // The locale belongs to the whole process, so it is put back. The checks above are EXPECT
    // rather than ASSERT, so a failure there cannot return early and skip this.
    std::setlocale(LC_ALL, saved.c_str());
    std::string fromThread;
    std::thread t([&] { fromThread = formatFloatG7(0.25f) + ";" + formatPadded(3, 2); });
    // Joining before the read makes the thread's write to fromThread visible here without a data
    // race.
    t.join();
    EXPECT_EQ(fromThread, "0.25;03");
}

TEST(Format, Padded) {
    struct Case {
        int64_t v;
        int digits;
        const char* out;
    };
    // The digit count is a minimum and leaves out the sign: -5 with 2 digits is -05, and 123 is
    // not shortened. INT64_MIN is listed because its magnitude does not fit in int64_t, so
    // negating it first would overflow.
    const Case cases[] = {
        {5, 2, "05"},
        {0, 2, "00"},
        {59, 2, "59"},
        {123, 2, "123"},
        {-5, 2, "-05"},
        {-123, 2, "-123"},
        {7, 1, "7"},
        {0, 1, "0"},
        {42, 0, "42"},
        {3, 5, "00003"},
        {INT64_MIN, 2, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPadded(c.v, c.digits), c.out) << c.out;
}

TEST(Parse, Int32LikeTryParse) {
    struct Case {
        const char* in;
        std::optional<int32_t> out;
    };
    // White space is dropped at both ends but not inside, one sign is allowed, and the rest must
    // be ASCII digits. A value outside the range is refused, not clamped: 2147483647 parses and
    // 2147483648 does not.
    const Case cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t\n42\r\n", 42},
        {"+7", 7},
        {"-0", 0},
        {"-17", -17},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"4x", std::nullopt},
        {"x4", std::nullopt},
        {"4 2", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"\xE2\x88\x92"
         "1",
         std::nullopt},              // U+2212 minus sign
        {"\xD9\xA3", std::nullopt},  // Arabic-Indic digit three
    };
    // Comparing optionals keeps a refusal apart from a parsed 0.
    for (const auto& c : cases) EXPECT_EQ(parseInt32(c.in), c.out) << '"' << c.in << '"';
}

TEST(Parse, Int64KeepsTheSameRulesToItsEdges) {
    struct Case {
        const char* in;
        std::optional<int64_t> out;
    } cases[] = {
        {"9999999999", 9999999999LL},
        {" -42 ", -42},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"18446744073709551626", std::nullopt},  // wraps to a small number in 64 bits
        {"12a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt64(c.in), c.out) << '"' << c.in << '"';
}

TEST(Parse, FloatInvariant) {
    struct Case {
        const char* in;
        std::optional<float> out;
    };
    // Size is not a reason to refuse: 1e39 becomes infinity and 1e-60 becomes 0. Commas are
    // skipped without checking the group size, so 2,5 is 25. A digit may be missing on one side of
    // the point, but an exponent needs its digits.
    const Case cases[] = {
        {"2.5", 2.5f},
        {" -0.5 ", -0.5f},
        {"+3", 3.0f},
        {"1e3", 1000.0f},
        {"1E-05", 1e-5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1,000.5", 1000.5f},
        {"1e39", kInf},
        {"-1e39", -kInf},
        {"1e-60", 0.0f},
        {"Infinity", kInf},
        {"-infinity", -kInf},
        {"0.1", 0.1f},
        {"2,5", 25.0f},  // en-US: the comma groups digits
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"--1", std::nullopt},
        {"1 0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFloat(c.in), c.out) << '"' << c.in << '"';
    // Kept out of the table because NaN compares unequal to itself, so an equality check would
    // fail even on a correct result.
    auto nan = parseFloat("NaN");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(Round, HalfEvenOnTheDecimalValue) {
    struct Case {
        double in;
        int decimals;
        double out;
    };
    // Scale, round, unscale: 2.675 is stored as 2.67499999..., but 2.675 * 100 is exactly 267.5
    // in double, so it goes to 268 as the reference rounding does; 1.005 * 100 stays below 100.5.
    const Case cases[] = {
        {0.125, 2, 0.12},  {0.375, 2, 0.38},   {0.135, 2, 0.14},   {2.5, 0, 2.0},
        {3.5, 0, 4.0},     {-2.5, 0, -2.0},    {-0.125, 2, -0.12}, {1.005, 2, 1.0},
        {2.675, 2, 2.68},  {0.1235, 3, 0.124}, {0.1245, 3, 0.124}, {12.3456, 2, 12.35},
        {123.0, 2, 123.0}, {0.5, 0, 0.0},      {1.5, 0, 2.0},      {-1.5, 0, -2.0},
        {1e17, 2, 1e17},   {7.0, 20, 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
    }
    // NaN and infinity have no decimals to round and pass through as they are.
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace rot
