// The reader against the JSON library's own parser: the same trees (number kinds included), the
// same refusals, the same error kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "platform/base/json.h"
#include "platform/base/json_parser.h"

namespace rot {
namespace {

// What the library makes of a text, under our rules: depth checked first, a NUL refused.
std::optional<Json> libraryParse(std::string_view text, JsonError* error) {
    if (!jsonDepthWithin(text)) {
        *error = JsonError::TooDeep;
        return std::nullopt;
    }
    Json v = Json::parse(text.begin(), text.end(), nullptr, false);
    if (v.is_discarded() || text.find('\0') != std::string_view::npos) {
        *error = JsonError::Syntax;
        return std::nullopt;
    }
    *error = JsonError::None;
    return v;
}

// Equal types at every node, numbers bit for bit (-0.0 is not 0), members in the same order.
::testing::AssertionResult sameTree(const Json& a, const Json& b) {
    if (a.type() != b.type()) {
        return ::testing::AssertionFailure() << dumpJson(a) << " vs " << dumpJson(b) << ": types";
    }
    switch (a.type()) {
        case Json::value_t::number_float: {
            const double x = a.get<double>();
            const double y = b.get<double>();
            if (std::memcmp(&x, &y, sizeof x) != 0) {
                return ::testing::AssertionFailure() << x << " vs " << y;
            }
            return ::testing::AssertionSuccess();
        }
        case Json::value_t::array:
        case Json::value_t::object: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes";
            auto i = a.begin();
            auto j = b.begin();
            for (; i != a.end(); ++i, ++j) {
                if (a.is_object() && i.key() != j.key()) {
                    return ::testing::AssertionFailure() << i.key() << " vs " << j.key();
                }
                auto r = sameTree(*i, *j);
                if (!r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        default:
            if (a != b)
                return ::testing::AssertionFailure() << dumpJson(a) << " vs " << dumpJson(b);
            return ::testing::AssertionSuccess();
    }
}

void expectLikeLibrary(std::string_view text) {
    JsonError want = JsonError::None;
    JsonError got = JsonError::None;
    auto expected = libraryParse(text, &want);
    auto actual = parseJson(text, &got);
    const std::string shown = dumpJson(Json(std::string(text)));
    ASSERT_EQ(actual.has_value(), expected.has_value()) << shown;
    EXPECT_EQ(got, want) << shown;
    if (expected) {
        EXPECT_TRUE(sameTree(*actual, *expected)) << shown;
    }

    // The event reader agrees with taking the library's list apart.
    NamedList list = parseNamedList(text);
    EXPECT_EQ(list.error, want) << shown;
    const bool named =
        expected && expected->is_array() && !expected->empty() && (*expected)[0].is_string();
    ASSERT_EQ(list.named, named) << shown;
    if (!named) return;
    EXPECT_EQ(list.name, (*expected)[0].get<std::string>()) << shown;
    ASSERT_EQ(list.first.has_value(), expected->size() >= 2) << shown;
    if (list.first) {
        EXPECT_TRUE(sameTree(*list.first, (*expected)[1])) << shown;
    }
}

TEST(JsonParser, EdgeCasesMatchTheLibrary) {
    const char* cases[] = {
        // numbers: kinds, limits, grammar
        "0",
        "-0",
        "-0.0",
        "0.0",
        "1",
        "-1",
        "01",
        "-01",
        "1.",
        ".5",
        "+1",
        "1e",
        "1e+",
        "-",
        "1E5",
        "1e-5",
        "2.5E+3",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "18446744073709551615",
        "18446744073709551616",
        "123456789012345678901234567890",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1e309",
        "-1e400",
        "1e-300",
        "4.9e-324",
        "2e-324",
        "1e-400",
        "-1e-400",
        "0.1",
        "0.30000000000000004",
        "123456789012345.6",
        "1234567890123456.7",
        "9007199254740993",
        "9007199254740993.0",
        "1e22",
        "1e23",
        "3.14159265358979323846",
        "0.000000000000000000000000001",
        "100000000000000000000000e-10",
        "1e-22",
        "5e-23",
        "120.5",
        "16777217",
        "16777217.0",
        "1e00000000000000000000005",
        "[1e5,1E-5,-0e0]",
        // literals and white space
        "true",
        "false",
        "null",
        "tru",
        "nulll",
        "  \t\r\n null \n",
        "\v1",
        "\f1",
        // texts: escapes, controls, UTF-8
        R"("")",
        R"("a\"b\\c\/d\b\f\n\r\t")",
        R"("\u0041\u00e9\u4e2d\ud83d\ude00")",
        R"("\u0000")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\ud800x")",
        R"("\u12")",
        R"("\u12G4")",
        R"("\x")",
        "\"tab\there\"",
        "\"nl\nhere\"",
        "\"\x7f\"",
        "\"\xC3\xA9\"",
        "\"\xC3\"",
        "\"\xC0\x80\"",
        "\"\xE0\x80\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xEF\xBF\xBF\"",
        "\"\xF0\x9F\x98\x80\"",
        "\"\xE2\x82\"",
        "\"unterminated",
        "\"\\",
        // byte order mark and NUL
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        " \xEF\xBB\xBF{}",
        "\xEF\xBB\xBF[\"n\",1]",
        // containers
        "[]",
        "{}",
        "[1,]",
        "[,1]",
        "[1 2]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{a:1}",
        "{\"a\":1,\"b\":2,\"a\":3}",
        "{\"a\":{\"x\":1},\"a\":[2]}",
        "[[],[[]],{}]",
        "[1]]",
        "{}}",
        "[\"n\"]",
        "[\"n\",{\"i\":1}]",
        "[\"n\",1,2,3]",
        "[\"n\",1,]",
        "[\"n\" 1]",
        "[ \"n\" , [ ] ]",
        "[1,\"n\"]",
        "[[\"n\"]]",
        "[\"n\",{\"a\":1e400}]",
        "[\"\\ud800\",1]",
        "[\"n\",1]x",
        "{\"a\":1}x",
        "",
        " ",
        "[",
        "{",
        "]",
    };
    for (const char* c : cases) expectLikeLibrary(c);
    expectLikeLibrary(std::string_view("{}\0x", 4));
    expectLikeLibrary(std::string_view("\"a\0b\"", 5));
    expectLikeLibrary(std::string_view("[\"n\",1]\0", 8));
}

TEST(JsonParser, DepthLimitAndItsErrorKind) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    expectLikeLibrary(nested(kMaxJsonDepth));
    expectLikeLibrary(nested(kMaxJsonDepth + 1));
    expectLikeLibrary("[\"n\"," + nested(kMaxJsonDepth - 1) + "]");
    expectLikeLibrary("[\"n\"," + nested(kMaxJsonDepth) + "]");
    // Invalid text that also nests too deeply says so, wherever the syntax error is.
    expectLikeLibrary("x" + nested(200));
    expectLikeLibrary(nested(200) + "x");
    expectLikeLibrary(std::string(200, '{'));
    expectLikeLibrary("[\"n\"," + std::string(300, '[') + "1,]");
    // Brackets inside texts do not count.
    expectLikeLibrary("[\"" + std::string(500, '[') + "\"]");
}

// Decimal to double is rounded as the C library rounds, in the fast case and beyond it.
TEST(JsonParser, RandomNumbersRoundLikeTheLibrary) {
    std::mt19937 random(7);
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text = random() % 2 ? "-" : "";
        const int whole = 1 + static_cast<int>(random() % 20);
        std::string w = digits(whole);
        if (whole > 1 && w[0] == '0') w[0] = '1';
        text += w;
        if (random() % 2) text += "." + digits(1 + static_cast<int>(random() % 20));
        if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        expectLikeLibrary(text);
        if (HasFailure()) return;
    }
}

// Numbers of up to 19 digits without an exponent take a short path: at each length, with the
// point at each place, at the end of the text and before each byte that may follow, and around
// the borders where the rounding changes method (2^53, 2^63, 2^64, 15 to 20 digits).
TEST(JsonParser, ShortNumbersAtEveryLengthAndPoint) {
    const char* cases[] = {
        "999999999999999",       // 15 digits
        "9999999999999999",      // 16
        "99999999999999999",     // 17
        "9999999999999999999",   // 19: unsigned
        "10000000000000000000",  // 20: past the short path
        "-9223372036854775808",  // 19, the least signed
        "-9223372036854775809",  // 19, beyond it: a double
        "-9999999999999999999",
        "9007199254740992.0",      // 2^53
        "9007199254740993.0",      // a tie, to even
        "9007199254740995.0",      // a tie, to even (up)
        "9007199254740993.00001",  // 22 digits: the full reader
        "900719925474099.35",      // 17 digits, m below 2^53
        "9007199254740993.5",      // m above 2^53
        "0.30000000000000004",
        "0.1000000000000000055511151231257827",
        "1.7976931348623157",
        "123456789.0123456789",  // 19 digits
        "1234567890.123456789",
        "0.000000000000000001",  // 19 digits, tiny
        "-0.000000000000000001",
        "1.8446744073709551615",  // 2^64 - 1 as digits: 20
        "9.999999999999999999",   // 19 nines
        "1e22",
        "1e-22",
        "1.5e22",
        "1.5e-22",
        "-1e23",
        "0e400",
        "1e400",
        "-0",
        "-0.0",
        "0.0000",
        "5000000",
        "12345678",  // eight digits in one word
        "123456789",
        "1234567.8",
        "12345678.9",
        // a byte after the digits that carries when added to: the word read stops before it
        "[123\xFA"
        "4567]",
        "[1234567\xFF"
        "1]",
        "[1.2345\xFE"
        "67890]",
        "[12345678\xFA]",
    };
    for (const char* c : cases) {
        expectLikeLibrary(c);
        expectLikeLibrary(std::string("[") + c + "]");
    }
    std::mt19937 random(53);
    const char* after[] = {"", "]", ",0]", " ]", "}", "x", ".", "e1"};
    for (int length = 1; length <= 21; ++length) {
        for (int point = 0; point < length; ++point) {
            for (int round = 0; round < 6; ++round) {
                std::string digits;
                for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + random() % 10);
                if (round == 0) digits.assign(static_cast<std::size_t>(length), '9');
                if (digits.size() > 1 && (point == 0 || round % 2)) digits[0] = '1' + random() % 9;
                std::string number = round % 3 == 2 ? "-" : "";
                number += point == 0 ? digits
                                     : digits.substr(0, length - point) + "." +
                                           digits.substr(length - point);
                const std::string tail = after[random() % std::size(after)];
                expectLikeLibrary(number);
                expectLikeLibrary((tail.empty() ? "" : "[") + number + tail);
                if (HasFailure()) return;
            }
        }
    }
}

// 19-digit decimals next to a halfway point between two doubles, on both sides: rounding them
// needs every digit, including those past the 64 bits a quotient keeps.
TEST(JsonParser, NumbersBesideHalfwayPointsRoundLikeTheLibrary) {
    __extension__ using U128 = unsigned __int128;
    std::mt19937_64 random(2026);
    auto text = [](U128 m, int fractionDigits) {
        std::string digits;
        for (; m != 0; m /= 10) digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        digits.insert(digits.end() - fractionDigits, '.');
        return digits;
    };
    for (const int scale : {0, 3, 10, 20, 33}) {
        // Halfway points between doubles in [2^scale, 2^(scale + 1)): odd multiples of half an
        // ulp, n / 2^(53 - scale) with an odd 54-bit n.
        const int integerDigits =
            static_cast<int>(std::to_string(std::uint64_t{1} << scale).size());
        const int fractionDigits = 19 - integerDigits;
        U128 ten = 1;
        for (int i = 0; i < fractionDigits; ++i) ten *= 10;
        for (int round = 0; round < 2000; ++round) {
            const std::uint64_t n = (std::uint64_t{1} << 53) | (random() >> 11) | 1;
            const U128 below = (static_cast<U128>(n) * ten) >> (53 - scale);
            const std::string lower = text(below, fractionDigits);
            const std::string upper = text(below + 1, fractionDigits);
            if (lower.size() != 20 || upper.size() != 20) continue;  // 19 digits and the point
            expectLikeLibrary(lower);
            expectLikeLibrary(upper);
            if (HasFailure()) return;
        }
    }
}

// Lists are gathered on one stack shared by every open list: nested lists in any place, lists
// longer than the stack's first reservation, and texts and lists left behind by a failure.
TEST(JsonParser, ListsNestedAndLong) {
    const char* cases[] = {
        "[1,2,[3,4],5]",
        "[1,\"a\",{\"k\":[1,[2]]},[],[[]],3.5]",
        "[[1,2],[3,[4,5,[6]]],7]",
        "{\"a\":[1,2],\"b\":[[3]],\"a\":[4]}",
        "[\"a long text past the small buffer\",[\"another long text past it\"],1]",
        "[1,2,[3,4,]",
        "[1,[2,\"long text past the small buffer\",x]]",
        "[[\"text of some length\",[1,2]],[\"another\",tru]]",
    };
    for (const char* c : cases) expectLikeLibrary(c);

    std::string many = "[";
    for (int i = 0; i < 700; ++i) {
        if (i) many += ",";
        many += i % 3 ? std::to_string(i)
                      : "[\"a text too long for the small buffer " + std::to_string(i) + "\",[" +
                            std::to_string(i) + ",[]]]";
    }
    expectLikeLibrary(many + "]");
    expectLikeLibrary("[" + many + "],[" + many + "]]");
    expectLikeLibrary(many + ",]");                // refused after 700 made elements
    expectLikeLibrary("[" + many + "],[" + many);  // refused with both lists open
    expectLikeLibrary("{\"k\":" + many + ",\"k\":" + many + "]}");
}

// Random documents from the grammar, then damaged at random: every text agrees.
TEST(JsonParser, RandomTextsMatchTheLibrary) {
    std::mt19937 random(20261227);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* atoms[] = {"0",
                           "-0",
                           "1",
                           "-7",
                           "42.5",
                           "1e3",
                           "-2.5E-3",
                           "1e400",
                           "1e-400",
                           "18446744073709551616",
                           "true",
                           "false",
                           "null",
                           "\"\"",
                           "\"k\"",
                           "\"\\n\"",
                           "\"\\u00e9\"",
                           "\"Привет\"",
                           "\"\\ud83d\\ude00\"",
                           "12345678901234567890123",
                           "0.1",
                           "3.4028235e38",
                           "-9223372036854775808"};
    const char* keys[] = {"\"a\"", "\"b\"", "\"T\"", "\"id\"", "\"a\""};
    std::function<std::string(int)> doc = [&](int depth) -> std::string {
        const int kind = depth > 4 ? 0 : pick(4);
        if (kind <= 1) return atoms[pick(std::size(atoms))];
        std::string out = kind == 2 ? "[" : "{";
        const int n = pick(5);
        for (int i = 0; i < n; ++i) {
            if (i) out += pick(8) == 0 ? " , " : ",";
            if (kind == 3) out += std::string(keys[pick(std::size(keys))]) + ":";
            out += doc(depth + 1);
        }
        return out + (kind == 2 ? "]" : "}");
    };
    const char noise[] = {'[', ']', '{', '}', ',', ':',    '"',    '\\', '-',
                          '.', 'e', '0', ' ', 'x', '\x80', '\xC3', '\0', 'u'};
    for (int round = 0; round < 20000; ++round) {
        std::string text = doc(0);
        if (round % 3 == 0) text = "[\"ev\"," + text + "]";
        if (round % 2 == 1 && !text.empty()) {
            for (int m = 1 + pick(3); m > 0; --m) {
                const std::size_t at =
                    static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1));
                const char c = noise[pick(std::size(noise))];
                switch (pick(3)) {
                    case 0:
                        text.insert(text.begin() + static_cast<long>(at), c);
                        break;
                    case 1:
                        if (at < text.size()) text.erase(at, 1);
                        break;
                    default:
                        if (at < text.size()) text[at] = c;
                }
            }
        }
        expectLikeLibrary(text);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace rot
