/*
 * Checks font measuring and rendering, including absent glyphs and absent font files, which must
 * give zero or null while line height stays usable.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

namespace rot::gfx {
namespace {

TEST(FontCache, MeasuresLatinAndCyrillic) {
    FontCache fonts;
    // Stops the test here if the font is not installed, since the measurements below would mean
    // nothing.
    ASSERT_NE(fonts.font(20, {}), nullptr) << "DejaVu Sans is missing";
    EXPECT_GT(fonts.advance(U'H', 20, {}), 0);
    EXPECT_GT(fonts.advance(U'\u041F', 20, {}), 0);  // П
    EXPECT_GT(fonts.advance(U'W', 40, {}), fonts.advance(U'W', 20, {}));
    EXPECT_GE(fonts.advance(U'W', 20, {true, false}), fonts.advance(U'W', 20, {}));
    EXPECT_GT(fonts.lineHeight(20, {}), 0);
    EXPECT_GT(fonts.ascent(20, {}), 0);
    EXPECT_EQ(fonts.font(20, {}), fonts.font(20, {}));  // opened once per size and style
    EXPECT_NE(fonts.font(20, {false, true}), fonts.font(20, {}));
}

TEST(FontCache, CodePointWithoutGlyphAddsNothing) {
    FontCache fonts;
    EXPECT_EQ(fonts.advance(U'\u4E00', 20, {}), 0);  // no CJK in DejaVu Sans
    // One past the last valid Unicode code point, 0x10FFFF.
    EXPECT_EQ(fonts.advance(0x110000, 20, {}), 0);
}

TEST(FontCache, MissingFontFileIsHarmless) {
    FontCache fonts("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(fonts.font(20, {}), nullptr);
    EXPECT_EQ(fonts.advance(U'a', 20, {}), 0);
    // Still positive without a font, so lines of text do not collapse onto each other.
    EXPECT_GT(fonts.lineHeight(20, {}), 0);
    EXPECT_EQ(fonts.renderWhite("text", 20, {}), nullptr);
}

TEST(FontCache, RendersTextWithEmbeddedNul) {
    FontCache fonts;
    // The explicit length keeps the part after the NUL; built from the bare literal, the view
    // would end at 2 characters.
    SDL_Surface* s = fonts.renderWhite(std::string_view("ab\0cd", 5), 20, {});
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 0);
    // The caller owns the surface and has to free it.
    SDL_FreeSurface(s);
    EXPECT_EQ(fonts.renderWhite("", 20, {}), nullptr);
}

}  // namespace
}  // namespace rot::gfx
