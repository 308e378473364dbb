// The dialog texts: the 32-column wrapping and the characters the typewriter appends.
#include "activities/quests/dialog_text.h"

#include <gtest/gtest.h>

#include <string>

namespace rot::activities {
namespace {

std::string repeat(std::string_view word, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += (k ? " " : "") + std::string(word);
    return s;
}

TEST(DialogTextTest, WrapsAt32UnitsCountingTheBlankAfterEachWord) {
    const std::string forty(40, 'x');
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        // Eight words of four units fill a line; the ninth starts the next.
        {repeat("aaa", 9), repeat("aaa", 8) + " |aaa "},
        {"ab<br>cd", "ab |cd "},
        // Two breaks in a row leave an empty word between them.
        {"ab<br><br>cd", "ab | |cd "},
        // A word longer than 31 units takes a line of its own, even the first.
        {forty, "|" + forty + " "},
        {"a " + forty, "a |" + forty + " "},
        // Two blanks give an empty word, which still counts its blank.
        {"a  b", "a  b "},
        {"", " "},
        // UTF-16 units: a Cyrillic letter counts one, a character outside the BMP two.
        {repeat("яяя", 9), repeat("яяя", 8) + " |яяя "},
        {repeat("\U0001F600\U0001F600", 6) + " xx", repeat("\U0001F600\U0001F600", 6) + " |xx "},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapQuestText(c.in), c.out) << c.in;
}

TEST(DialogTextTest, TypedTextIndexesUtf16UnitsAndKeepsPairsWhole) {
    const TypedText t("a\U0001F600я");
    EXPECT_EQ(t.length(), 4);
    ASSERT_TRUE(t.at(0));
    EXPECT_EQ(t.at(0)->utf8, "a");
    ASSERT_TRUE(t.at(1));
    EXPECT_EQ(t.at(1)->utf8, "\U0001F600");
    EXPECT_EQ(t.at(1)->units, 2);
    EXPECT_FALSE(t.at(2));  // the pair's second half
    EXPECT_EQ(t.at(3)->utf8, "я");
    EXPECT_FALSE(t.at(4));
    EXPECT_FALSE(t.at(-1));
    // Broken UTF-8 is typed as the replacement character, never as loose bytes.
    const TypedText broken(std::string("x\xff", 2));
    EXPECT_EQ(broken.length(), 2);
    EXPECT_EQ(broken.at(1)->utf8, "\uFFFD");
}

}  // namespace
}  // namespace rot::activities
