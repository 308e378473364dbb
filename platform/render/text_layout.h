// Placing styled text in a box: line breaks, word wrap, alignment and line spacing.
//
// Layout units are the font's pixels with y going down from the box's top-left corner. "\n",
// "\r\n", "\n\r" (and a lone "\r") each make one line break. With wrap on, lines break at spaces
// (the spaces at a break are dropped), and a word wider than the box breaks between characters.
// Text may overflow the box; alignment still centres or right-aligns it against the box.
#pragma once

#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/rich_text.h"

namespace rot::gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct LayoutOptions {
    float width = 0;  // box size; non-finite or negative reads as 0
    float height = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;         // needs a width above 0
    float lineSpacing = 1.0f;  // multiplies each line's height when stepping to the next line
};

// A piece of one line in one style, ready to rasterise and draw.
struct GlyphRun {
    std::string text;  // valid UTF-8, without line breaks and without code points lacking a glyph
    RichStyle style;
    Vec2 pos;          // top-left corner (the baseline is at pos.y + ascent of the style)
    float width = 0;   // sum of the advances
    float height = 0;  // line height of the style
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphRun> runs;
    Vec2 size;  // width of the widest line, height from the first line's top to the last's bottom
    int lineCount = 0;  // 0 for empty text
};

// At most this many code points are laid out; the rest is dropped with a log line.
inline constexpr size_t kMaxLayoutGlyphs = 16384;

// Lays out runs in a box. Never fails; empty input gives an empty layout.
TextLayout layoutText(const std::vector<TextRun>& runs, FontMetrics& metrics,
                      const LayoutOptions& options);

}  // namespace rot::gfx
