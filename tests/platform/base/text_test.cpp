/*
 * Checks the UTF-8 helpers: validation, length counting, percent-encoding, replacement, repair and
 * taking a suffix. Most cases are tables or literal pairs, with hex escapes where the exact bytes
 * matter. The helpers have to agree on broken input: repair turns it into U+FFFD, the counters
 * count it that way, the encoder writes it that way, and repaired text must pass validation.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

namespace rot {
namespace {

// Long ASCII runs are checked several bytes at a time: a bad byte anywhere in or after one counts.
TEST(Text, ValidUtf8AtEveryPositionOfAnAsciiRun) {
    // The bad inputs are a byte that can't occur in UTF-8, a lead byte without its continuation,
    // an encoded surrogate and a value above U+10FFFF.
    for (const char* bad : {"\xFF", "\xC3", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        for (std::size_t at = 0; at <= 20; ++at) {
            std::string text(20, 'a');
            EXPECT_TRUE(isValidUtf8(text));
            text.insert(at, bad);
            EXPECT_FALSE(isValidUtf8(text)) << at;
            // A valid two-byte character at the same places must still pass. With at = 7 its bytes
            // sit at offsets 7 and 8, across an eight-byte boundary.
            text = std::string(at, 'a') + "\xC3\xA9" + std::string(20 - at, 'b');
            EXPECT_TRUE(isValidUtf8(text)) << at;
        }
    }
}

TEST(Text, LengthsInCodePointsAndUtf16Units) {
    struct Case {
        const char* in;
        size_t codePoints;
        size_t utf16;
    };
    // A character outside the BMP takes two UTF-16 units, so "a", emoji, "b" counts 3 code points
    // but 1 + 2 + 1 = 4 units. That literal is split because the hex escape would otherwise take
    // the "b" as another digit.
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"Привет", 6, 6},            // 12 bytes
        {"\xE2\x82\xAC", 1, 1},      // euro sign, 3 bytes
        {"\xF0\x9F\x98\x80", 1, 2},  // emoji outside the BMP: a surrogate pair
        {"a\xF0\x9F\x98\x80"
         "b",
         3, 4},
        {"\xFF", 1, 1},          // invalid byte -> one U+FFFD
        {"\xE2\x82", 1, 1},      // truncated sequence -> one U+FFFD
        {"\xC0\xAF", 2, 2},      // overlong: two invalid bytes
        {"\xED\xA0\x80", 3, 3},  // encoded surrogate: not valid UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codePointCount(c.in), c.codePoints) << c.in;
        EXPECT_EQ(utf16Length(c.in), c.utf16) << c.in;
    }
}

TEST(Text, PercentEncoding) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Encoding works on the UTF-8 bytes, so one Cyrillic letter gives two escapes. An invalid byte
    // first becomes U+FFFD, whose three bytes are then escaped.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d/e?f#g%", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25"},
        {"Привет", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"\xFF", "%EF%BF%BD"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(percentEncodeUtf8(c.in), c.out) << c.in;
}

TEST(Text, ReplaceAll) {
    // Inserted text is not searched again; otherwise the new hyphens would match without end.
    EXPECT_EQ(replaceAll("a-b-c", "-", "--"), "a--b--c");
    // Matches don't overlap: "aaaa" holds two of them, not three.
    EXPECT_EQ(replaceAll("aaaa", "aa", "b"), "bb");
    // An empty search string matches nothing and leaves the text as it is.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("abc", "d", "x"), "abc");
    EXPECT_EQ(replaceAll("{0} of {0}", "{0}", "Привет"), "Привет of Привет");
    EXPECT_EQ(replaceAll("xx", "x", ""), "");
}

TEST(Text, ValidUtf8AndSuffix) {
    EXPECT_EQ(toValidUtf8("ключ,key"), "ключ,key");
    EXPECT_EQ(toValidUtf8("a\xFF"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(toValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // A truncated sequence gives one replacement for its two bytes, while each byte of the
    // overlong form above gets its own.
    EXPECT_EQ(toValidUtf8("x\xE2\x82"), "x\xEF\xBF\xBD");
    EXPECT_TRUE(isValidUtf8(toValidUtf8("\xED\xA0\x80\xF4\x90\x80\x80")));

    EXPECT_EQ(utf8Suffix("0123456789", 5), "56789");
    // The count is in code points: these three letters are six bytes, and cutting at three bytes
    // would split a letter.
    EXPECT_EQ(utf8Suffix("абвгдеж", 3), "деж");
    // Asking for more than there is returns the whole text.
    EXPECT_EQ(utf8Suffix("ab", 5), "ab");
    EXPECT_EQ(utf8Suffix("abc", 0), "");
    EXPECT_EQ(utf8Suffix("", 2), "");
}

}  // namespace
}  // namespace rot
