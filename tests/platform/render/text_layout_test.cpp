#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

namespace rot::gfx {
namespace {

// With the stub at size 10 every glyph is 5 wide, lines are 10 high, the baseline at 8.
constexpr RichStyle kStyle{{1, 1, 1, 1}, 10, false, false};

std::vector<TextRun> plain(std::string text) {
    return {{std::move(text), kStyle}};
}

std::vector<std::string> lineTexts(const TextLayout& layout) {
    std::vector<std::string> lines(static_cast<size_t>(layout.lineCount));
    for (const GlyphRun& r : layout.runs) lines[static_cast<size_t>(r.line)] += r.text;
    return lines;
}

struct BreakCase {
    std::string text;
    std::vector<std::string> lines;
};

TEST(TextLayout, EachBreakFormIsOneBreak) {
    StubFontMetrics metrics;
    const std::vector<BreakCase> cases = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"\n", {"", ""}},
        {"", {}},
    };
    for (const BreakCase& c : cases) {
        const TextLayout layout = layoutText(plain(c.text), metrics, {});
        EXPECT_EQ(lineTexts(layout), c.lines) << "text: " << ::testing::PrintToString(c.text);
        EXPECT_FLOAT_EQ(layout.size.y, 10.0f * static_cast<float>(c.lines.size()));
    }
}

TEST(TextLayout, BreakSplitAcrossRunsIsStillOneBreak) {
    StubFontMetrics metrics;
    RichStyle bold = kStyle;
    bold.bold = true;
    const TextLayout layout = layoutText({{"a\r", kStyle}, {"\nb", bold}}, metrics, {});
    EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.runs[1].pos.y, 10);
    EXPECT_TRUE(layout.runs[1].style.bold);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    Vec2 expected;
};

TEST(TextLayout, AlignsInTheBox) {
    StubFontMetrics metrics;
    // "abcd" is 20 x 10 in a 100 x 50 box.
    const std::vector<AlignCase> cases = {
        {HAlign::Left, VAlign::Top, {0, 0}},        {HAlign::Center, VAlign::Top, {40, 0}},
        {HAlign::Right, VAlign::Top, {80, 0}},      {HAlign::Left, VAlign::Middle, {0, 20}},
        {HAlign::Center, VAlign::Middle, {40, 20}}, {HAlign::Right, VAlign::Bottom, {80, 40}},
    };
    for (const AlignCase& c : cases) {
        LayoutOptions o;
        o.width = 100;
        o.height = 50;
        o.hAlign = c.h;
        o.vAlign = c.v;
        const TextLayout layout = layoutText(plain("abcd"), metrics, o);
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_EQ(layout.runs[0].pos, c.expected)
            << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
        EXPECT_EQ(layout.size, (Vec2{20, 10}));
    }
}

TEST(TextLayout, ZeroBoxCentresAroundTheOrigin) {
    StubFontMetrics metrics;
    LayoutOptions o;
    o.hAlign = HAlign::Center;
    o.vAlign = VAlign::Middle;
    const TextLayout layout = layoutText(plain("abcd\nab"), metrics, o);
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].pos, (Vec2{-10, -10}));
    EXPECT_EQ(layout.runs[1].pos, (Vec2{-5, 0}));
}

TEST(TextLayout, WrapsAtSpacesAndDropsThem) {
    StubFontMetrics metrics;
    LayoutOptions o;
    o.width = 30;  // six glyphs
    o.wrap = true;
    o.hAlign = HAlign::Center;
    const TextLayout layout = layoutText(plain("aa bb cc dd"), metrics, o);
    EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"aa bb", "cc dd"}));
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].pos, (Vec2{2.5f, 0}));
    EXPECT_EQ(layout.runs[1].pos, (Vec2{2.5f, 10}));
    EXPECT_FLOAT_EQ(layout.runs[0].width, 25);
    EXPECT_EQ(layout.size, (Vec2{25, 20}));
}

TEST(TextLayout, WrapBreaksALongWordBetweenCharacters) {
    StubFontMetrics metrics;
    LayoutOptions o;
    o.width = 30;
    o.wrap = true;
    EXPECT_EQ(lineTexts(layoutText(plain("abcdefghij"), metrics, o)),
              (std::vector<std::string>{"abcdef", "ghij"}));
    EXPECT_EQ(lineTexts(layoutText(plain("ab abcdefghij"), metrics, o)),
              (std::vector<std::string>{"ab", "abcdef", "ghij"}));
    // A line that fits exactly stays whole.
    EXPECT_EQ(lineTexts(layoutText(plain("abcdef"), metrics, o)),
              (std::vector<std::string>{"abcdef"}));
    o.wrap = false;
    const TextLayout unwrapped = layoutText(plain("aa bb cc dd"), metrics, o);
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_FLOAT_EQ(unwrapped.size.x, 55);
}

TEST(TextLayout, LineSpacingStepsLines) {
    StubFontMetrics metrics;
    LayoutOptions o;
    o.lineSpacing = 1.5f;
    const TextLayout layout = layoutText(plain("a\nb\nc"), metrics, o);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_FLOAT_EQ(layout.runs[1].pos.y, 15);
    EXPECT_FLOAT_EQ(layout.runs[2].pos.y, 30);
    EXPECT_FLOAT_EQ(layout.size.y, 40);
}

TEST(TextLayout, MixedSizesShareABaseline) {
    StubFontMetrics metrics;
    RichStyle big = kStyle;
    big.size = 20;
    const TextLayout layout = layoutText({{"a", kStyle}, {"B", big}}, metrics, {});
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].pos, (Vec2{0, 8}));  // baseline 16 - ascent 8
    EXPECT_EQ(layout.runs[1].pos, (Vec2{5, 0}));
    EXPECT_EQ(layout.size, (Vec2{15, 20}));
}

TEST(TextLayout, CodePointWithoutGlyphAddsNothing) {
    StubFontMetrics metrics;
    metrics.missing = {U'\u2603'};
    const TextLayout layout = layoutText(plain("a\u2603b"), metrics, {});
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_EQ(layout.runs[0].text, "ab");
    EXPECT_FLOAT_EQ(layout.size.x, 10);
}

TEST(TextLayout, BadOptionsAndBytesAreHarmless) {
    StubFontMetrics metrics;
    LayoutOptions o;
    o.width = std::nanf("");
    o.height = -5;
    o.wrap = true;
    o.lineSpacing = std::numeric_limits<float>::infinity();
    o.hAlign = HAlign::Right;
    const TextLayout layout = layoutText(plain("ab\xFF\xC3"), metrics, o);
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_EQ(layout.runs[0].text, "ab\uFFFD\uFFFD");  // bad bytes read as replacement marks
    EXPECT_FLOAT_EQ(layout.runs[0].pos.x, -20);
}

}  // namespace
}  // namespace rot::gfx
