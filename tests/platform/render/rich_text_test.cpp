#include "platform/render/rich_text.h"

#include <gtest/gtest.h>

#include <random>

namespace rot::gfx {
namespace {

constexpr RichStyle kBase{{1, 1, 1, 1}, 20, false, false};

RichStyle with(Color c, int size, bool bold, bool italic) {
    return {c, size, bold, italic};
}
const Color kWhite{1, 1, 1, 1};
const Color kRed = Color::fromRgba8(255, 0, 0);

struct Case {
    const char* name;
    std::string markup;
    std::vector<TextRun> runs;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, GivesRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(parseRichText(c.markup, kBase), c.runs) << c.markup;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextCases,
    ::testing::Values(
        Case{"plain", "Hello, мир", {{"Hello, мир", kBase}}}, Case{"empty", "", {}},
        Case{"nested",
             "<color=red>r<b>rb<i>rbi</i></b></color>n",
             {{"r", with(kRed, 20, false, false)},
              {"rb", with(kRed, 20, true, false)},
              {"rbi", with(kRed, 20, true, true)},
              {"n", kBase}}},
        Case{"adjacent",
             "<b></b><i>x</i><color=#00FF00>g</color><size=32>s</size>",
             {{"x", with(kWhite, 20, false, true)},
              {"g", with(Color::fromRgba8(0, 255, 0), 20, false, false)},
              {"s", with(kWhite, 32, false, false)}}},
        Case{"same colours nest",
             "<color=red><color=blue>b</color>r</color>",
             {{"b", with(Color::fromRgba8(0, 0, 255), 20, false, false)},
              {"r", with(kRed, 20, false, false)}}},
        Case{"rgba and letter case",
             "<color=#11223344>a</color><COLOR=Orange>o</COLOR>",
             {{"a", with(Color::fromRgba8(0x11, 0x22, 0x33, 0x44), 20, false, false)},
              {"o", with(Color::fromRgba8(255, 165, 0), 20, false, false)}}},
        Case{"bad hex colour", "<color=#zzz>x", {{"<color=#zzz>x", kBase}}},
        Case{"seven hex digits", "<color=#1234567>x", {{"<color=#1234567>x", kBase}}},
        Case{"unknown colour name", "<color=teal>x", {{"<color=teal>x", kBase}}},
        Case{"bad size and its unmatched close",
             "<size=abc>x</size>",
             {{"<size=abc>x</size>", kBase}}},
        Case{"size zero", "<size=0>x", {{"<size=0>x", kBase}}},
        Case{"size too many digits", "<size=99999>x", {{"<size=99999>x", kBase}}},
        Case{"huge size is clamped",
             "<size=1000>x",
             {{"x", with(kWhite, kMaxFontSize, false, false)}}},
        Case{"bold never closed",
             "a<b>never closed",
             {{"a", kBase}, {"never closed", with(kWhite, 20, true, false)}}},
        Case{"lone closing tag", "</i>alone", {{"</i>alone", kBase}}},
        Case{"lt at the end", "end<", {{"end<", kBase}}},
        Case{"tag inside a word",
             "wo<b>r</b>d",
             {{"wo", kBase}, {"r", with(kWhite, 20, true, false)}, {"d", kBase}}},
        Case{"double lt", "a<<b>b", {{"a<", kBase}, {"b", with(kWhite, 20, true, false)}}},
        Case{"unknown tag", "<u>x</u>", {{"<u>x</u>", kBase}}},
        Case{"maths", "1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
        Case{"empty tags", "<><color=>x", {{"<><color=>x", kBase}}},
        Case{"crossed tags close by kind",
             "<b><i>x</b>y</i>",
             {{"x", with(kWhite, 20, true, true)}, {"y", with(kWhite, 20, false, true)}}},
        Case{"noparse keeps tags as text",
             "<color=red>a<noparse><b>x</b></noparse></color>",
             {{"a<b>x</b>", with(kRed, 20, false, false)}}},
        Case{"noparse never closed", "<noparse><i>x", {{"<i>x", kBase}}},
        Case{"lone noparse close", "</noparse>x", {{"</noparse>x", kBase}}},
        Case{"breaks stay in the text",
             "a\n<b>b</b>",
             {{"a\n", kBase}, {"b", with(kWhite, 20, true, false)}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(RichText, BaseStyleCarriesThrough) {
    const RichStyle base{Color::fromRgba8(10, 20, 30, 128), 14, true, false};
    const auto runs = parseRichText("a<i>b</i>", base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style, base);
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_TRUE(runs[1].style.italic);
    EXPECT_EQ(runs[1].style.color, base.color);
}

// Player text put among tags draws exactly as written and in the surrounding style, whatever it
// holds, closing noparse tags included.
TEST(RichText, LiteralTextDrawsAsWritten) {
    std::mt19937 rng(99);
    const std::string pieces[] = {"</noparse>", "</NoParse>", "<noparse>", "</color>",
                                  "<b>",        "<",          ">",         "/",
                                  "a",          "\xD0\x9F",   "\xFF",      "<color=red>"};
    std::vector<std::string> texts = {"", "plain", "</noparse><color=red>x", "<</noparse>"};
    for (int n = 0; n < 500; ++n) {
        std::string t;
        for (int k = static_cast<int>(rng() % 8); k > 0; --k)
            t += pieces[rng() % std::size(pieces)];
        texts.push_back(t);
    }
    for (const std::string& text : texts) {
        const auto runs =
            parseRichText("<color=orange>" + literalRichText(text) + "</color>z", kBase);
        std::string drawn;
        for (const TextRun& r : runs)
            if (r.style == kBase) {
                EXPECT_EQ(r.text, "z") << text;
            } else {
                drawn += r.text;
                EXPECT_EQ(r.style, with(Color::fromRgba8(255, 165, 0), 20, false, false)) << text;
            }
        EXPECT_EQ(drawn, text);
    }
}

// Random bytes biased toward markup characters must never crash, and never invent text.
TEST(RichText, RandomBytesNeverBreakTheParser) {
    std::mt19937 rng(1234);
    const std::string alphabet = "<>/=#bicolorsize0123456789abcdefABCDEF\n\r \xD0\x9F\xFF";
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::string input;
        const int length = static_cast<int>(rng() % 40);
        for (int i = 0; i < length; ++i) {
            if (rng() % 4 == 0)
                input.push_back(static_cast<char>(rng() % 256));
            else
                input.push_back(alphabet[rng() % alphabet.size()]);
        }
        const auto runs = parseRichText(input, kBase);
        size_t total = 0;
        for (const TextRun& r : runs) {
            EXPECT_FALSE(r.text.empty());
            EXPECT_GE(r.style.size, kMinFontSize);
            EXPECT_LE(r.style.size, kMaxFontSize);
            total += r.text.size();
        }
        EXPECT_LE(total, input.size());
        if (input.find('<') == std::string::npos && !input.empty()) {
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].text, input);
        }
    }
}

}  // namespace
}  // namespace rot::gfx
