// Marked-up label text, as names, chat and server messages reach the labels; then its layout.
//
// Checked: the runs hold the input's characters in order with only recognised tags removed, none
// empty, neighbours in different styles, sizes in range and colours in 0..1; text without '<'
// comes back whole, and so does any text marked up as literal; the layout of the runs (wrapped and
// not) holds finite positions and glyph runs of valid UTF-8 without line breaks or code points the
// font lacks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/render/font.h"
#include "platform/render/rich_text.h"
#include "platform/render/text_layout.h"
#include "platform/render/utf8.h"

namespace {

using namespace rot::gfx;

bool inUnit(float c) {
    return c >= 0.0f && c <= 1.0f;
}

// True when `part` is `whole` with some characters left out, order kept.
bool isSubsequence(std::string_view part, std::string_view whole) {
    size_t j = 0;
    for (char c : whole) {
        if (j < part.size() && part[j] == c) ++j;
    }
    return j == part.size();
}

bool isValidUtf8(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        const char32_t cp = decodeUtf8(s, pos);
        if (cp == kReplacementChar && s.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

void checkLayout(const std::vector<TextRun>& runs, const LayoutOptions& options,
                 std::string_view input) {
    StubFontMetrics metrics;
    metrics.boldExtra = 0.1f;
    metrics.missing = {U'\t', 0x1F600};
    const TextLayout layout = layoutText(runs, metrics, options);
    ROT_FUZZ_CHECK(std::isfinite(layout.size.x) && std::isfinite(layout.size.y), input);
    for (const GlyphRun& g : layout.runs) {
        ROT_FUZZ_CHECK(std::isfinite(g.pos.x) && std::isfinite(g.pos.y), input);
        ROT_FUZZ_CHECK(std::isfinite(g.width) && g.width >= 0, input);
        ROT_FUZZ_CHECK(g.line >= 0 && g.line < layout.lineCount, input);
        ROT_FUZZ_CHECK(g.text.find_first_of("\r\n") == std::string::npos, input);
        ROT_FUZZ_CHECK(isValidUtf8(g.text), input);
        // Code points without a glyph are left out of what is drawn.
        ROT_FUZZ_CHECK(g.text.find('\t') == std::string::npos, input);
        ROT_FUZZ_CHECK(g.text.find("\xF0\x9F\x98\x80") == std::string::npos, input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = rot::fuzz::asText(data, size);
    RichStyle base;
    base.size = 18;
    const std::vector<TextRun> runs = parseRichText(text, base);
    std::string joined;
    for (size_t n = 0; n < runs.size(); ++n) {
        const TextRun& r = runs[n];
        ROT_FUZZ_CHECK(!r.text.empty(), text);
        ROT_FUZZ_CHECK(n == 0 || !(runs[n - 1].style == r.style), text);
        ROT_FUZZ_CHECK(r.style.size >= kMinFontSize && r.style.size <= kMaxFontSize, text);
        const Color c = r.style.color;
        ROT_FUZZ_CHECK(inUnit(c.r) && inUnit(c.g) && inUnit(c.b) && inUnit(c.a), text);
        joined += r.text;
    }
    ROT_FUZZ_CHECK(isSubsequence(joined, text), text);
    if (text.find('<') == std::string_view::npos) {
        ROT_FUZZ_CHECK(joined == text, text);
        ROT_FUZZ_CHECK(runs.size() <= 1 && (runs.empty() || runs[0].style == base), text);
    }
    // Text marked up as literal (player text among tags) comes back exactly as written.
    std::string literal;
    for (const TextRun& r : parseRichText(literalRichText(text), base)) literal += r.text;
    ROT_FUZZ_CHECK(literal == text, text);
    checkLayout(runs, {}, text);
    checkLayout(runs, {.width = 120, .height = 40, .hAlign = HAlign::Center, .wrap = true}, text);
    return 0;
}
