// The rich-text subset of labels: <color=...>, <size=N>, <b>, <i> and their closing tags, and
// <noparse>...</noparse>, whose content is text whatever it holds.
//
// Colours are #RRGGBB, #RRGGBBAA or a name (red, green, blue, yellow, orange, white, black,
// grey/gray, cyan, magenta, purple, brown, lime; any letter case). Tags nest and may be adjacent.
// A tag that is malformed or unknown, and a closing tag with no open tag of its kind, stay in the
// text as written. An opening tag never closed applies to the end of the text. Parsing never
// fails, whatever the bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/render_types.h"

namespace rot::gfx {

struct RichStyle {
    Color color{1, 1, 1, 1};
    int size = 24;  // pixels, clamped to kMinFontSize..kMaxFontSize
    bool bold = false;
    bool italic = false;
    FontStyle fontStyle() const { return {bold, italic}; }
    constexpr bool operator==(const RichStyle&) const = default;
};

// A piece of text in one style. Line breaks stay in the text; layout handles them.
struct TextRun {
    std::string text;
    RichStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up UTF-8 text into runs, starting from `base`. Neighbouring runs of the same style
// are merged; empty runs are not produced.
std::vector<TextRun> parseRichText(std::string_view utf8, RichStyle base);

// Marks up a text so that it draws as written inside rich text (player text shown among tags).
std::string literalRichText(std::string_view text);

// Reads a colour value as a <color=...> tag accepts it; nullopt when it is not one.
std::optional<Color> parseColorValue(std::string_view value);

}  // namespace rot::gfx
