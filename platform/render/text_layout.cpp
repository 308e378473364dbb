/*
 * Turns styled runs into positioned pieces of text in four passes. collectGlyphs() flattens the
 * runs into one glyph array and cuts it at line breaks; wrapLine() cuts those lines further to fit
 * the box. layoutText() then measures each line and finally emits GlyphRuns with their positions.
 * Lines are index ranges into the shared glyph array, and glyphs refer to their run by index, so
 * runs must stay unchanged during the call.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/render/utf8.h"

namespace rot::gfx {

namespace {

constexpr float kWidthSlack = 1.0e-3f;  // keeps a line that fits exactly from wrapping

struct Glyph {
    char32_t cp;
    size_t run;
    float advance;
    bool isSpace() const { return cp == U' ' || cp == U'\t'; }
};

// A line as a range of glyphs, plus the run whose style an empty line takes its height from.
struct LineRange {
    size_t begin, end;
    size_t styleRun;
};

// Metrics and options pass through here because a single NaN or infinity would spread through the
// running sums into later positions.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Fills hardLines with one range per line, leaving the break characters out of the glyphs. "a\n"
// gives two lines, the second empty; text without any code point gives none.
std::vector<Glyph> collectGlyphs(const std::vector<TextRun>& runs, FontMetrics& metrics,
                                 std::vector<LineRange>& hardLines) {
    std::vector<Glyph> glyphs;
    size_t lineBegin = 0;
    size_t lastRun = 0;
    bool truncated = false;
    bool anyText = false;
    // It carries over from run to run, so "\r" ending one run and "\n" starting the next make one
    // break. In "\n\n" the second character is not the awaited partner, so it counts as a second
    // break.
    char32_t pendingPair = 0;  // the partner that would complete "\r\n" or "\n\r"
    for (size_t r = 0; r < runs.size() && !truncated; ++r) {
        const std::string_view text = runs[r].text;
        const FontStyle style = runs[r].style.fontStyle();
        const int size = runs[r].style.size;
        lastRun = r;
        size_t pos = 0;
        while (pos < text.size()) {
            const char32_t cp = decodeUtf8(text, pos);
            anyText = true;
            if (cp == U'\n' || cp == U'\r') {
                if (pendingPair == cp) {
                    pendingPair = 0;  // second half of a two-character break
                    continue;
                }
                hardLines.push_back({lineBegin, glyphs.size(), r});
                lineBegin = glyphs.size();
                pendingPair = cp == U'\n' ? U'\r' : U'\n';
                continue;
            }
            pendingPair = 0;
            // Breaks add no glyph and so don't count towards the limit.
            if (glyphs.size() >= kMaxLayoutGlyphs) {
                truncated = true;
                break;
            }
            // Negative advances become 0, so a line's width never shrinks as glyphs are added.
            const float adv = std::max(0.0f, finiteOr(metrics.advance(cp, size, style), 0.0f));
            glyphs.push_back({cp, r, adv});
        }
    }
    if (truncated) log::warning("render: text too long; laid out only its start");
    // The last line has no break to close it. If it is empty, it takes its height from the last
    // run visited, even one without text.
    if (anyText) hardLines.push_back({lineBegin, glyphs.size(), lastRun});
    return glyphs;
}

float widthOf(const std::vector<Glyph>& g, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += g[i].advance;
    return w;
}

// Greedy wrap. With maxWidth 5 and advances of 1, "ab cd ef" gives "ab cd" and "ef"; "abcdefgh"
// gives "abcde" and "fgh".
void wrapLine(const std::vector<Glyph>& g, const LineRange& hard, float maxWidth,
              std::vector<LineRange>& out) {
    size_t lineStart = hard.begin;
    size_t wordStart = hard.begin;
    float width = 0;
    for (size_t i = hard.begin; i < hard.end; ++i) {
        // Spaces never start a new line themselves; they may run past the edge, and the next word
        // does the wrapping.
        if (g[i].isSpace()) {
            width += g[i].advance;
            wordStart = i + 1;
            continue;
        }
        if (width + g[i].advance > maxWidth + kWidthSlack) {
            // Only a visible glyph before the word justifies moving the word down. After nothing
            // but leading spaces, moving it would leave a blank line, so the word is split
            // instead.
            bool wordBefore = false;
            for (size_t k = lineStart; k < wordStart && !wordBefore; ++k)
                wordBefore = !g[k].isSpace();
            if (wordBefore) {
                size_t end = wordStart;
                while (end > lineStart && g[end - 1].isSpace()) --end;
                out.push_back({lineStart, end, g[lineStart].run});
                // When i equals wordStart, no cut is made: a single glyph wider than the box stays
                // on the line, so no empty line is produced.
                lineStart = wordStart;
            } else if (i > wordStart) {
                out.push_back({lineStart, i, g[lineStart].run});
                lineStart = i;
                wordStart = i;
            }
            // The part of the word already passed moves to the new line with it, so its width is
            // counted again from the new start.
            width = widthOf(g, lineStart, i);
        }
        width += g[i].advance;
    }
    // Spaces at the end of the last piece stay and count towards its width, unlike those at a
    // wrap.
    out.push_back({lineStart, hard.end, lineStart < hard.end ? g[lineStart].run : hard.styleRun});
}

}  // namespace

TextLayout layoutText(const std::vector<TextRun>& runs, FontMetrics& metrics,
                      const LayoutOptions& options) {
    TextLayout layout;
    std::vector<LineRange> hardLines;
    const std::vector<Glyph> glyphs = collectGlyphs(runs, metrics, hardLines);
    if (hardLines.empty()) return layout;

    const float boxW = std::max(0.0f, finiteOr(options.width, 0.0f));
    const float boxH = std::max(0.0f, finiteOr(options.height, 0.0f));
    const float spacing = std::clamp(finiteOr(options.lineSpacing, 1.0f), 0.0f, 100.0f);

    std::vector<LineRange> lines;
    for (const LineRange& hard : hardLines) {
        if (options.wrap && boxW > 0)
            wrapLine(glyphs, hard, boxW, lines);
        else
            lines.push_back(hard);
    }

    struct LineMetrics {
        float top, height, ascent, width;
    };
    std::vector<LineMetrics> lm;
    lm.reserve(lines.size());
    float y = 0;
    float maxWidth = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineRange& line = lines[li];
        float height = 0, ascent = 0;
        // Takes the largest height and ascent among the line's styles, so that mixed sizes fit and
        // can share one baseline.
        auto account = [&](size_t run) {
            const RichStyle& s = runs[run].style;
            height = std::max(height, finiteOr(metrics.lineHeight(s.size, s.fontStyle()), 0.0f));
            ascent = std::max(ascent, finiteOr(metrics.ascent(s.size, s.fontStyle()), 0.0f));
        };
        if (line.begin == line.end) account(line.styleRun);
        size_t previousRun = SIZE_MAX;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (glyphs[i].run != previousRun) account(glyphs[i].run);
            previousRun = glyphs[i].run;
        }
        const float width = widthOf(glyphs, line.begin, line.end);
        // Spacing scales the step between lines, not the last line's height. Three lines of height
        // 20 at spacing 1.5 start at 0, 30 and 60, for a total height of 80.
        if (li > 0) y += lm.back().height * spacing;
        lm.push_back({y, height, ascent, width});
        maxWidth = std::max(maxWidth, width);
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {maxWidth, lm.back().top + lm.back().height};

    const float vFactor = options.vAlign == VAlign::Top      ? 0.0f
                          : options.vAlign == VAlign::Middle ? 0.5f
                                                             : 1.0f;
    const float hFactor = options.hAlign == HAlign::Left     ? 0.0f
                          : options.hAlign == HAlign::Center ? 0.5f
                                                             : 1.0f;
    // The free space times the factor: a box of 100 with text of 60 gives 0, 20 or 40. Taller text
    // makes it negative, so middle alignment overflows equally at both ends.
    const float yOffset = (boxH - layout.size.y) * vFactor;

    for (size_t li = 0; li < lines.size(); ++li) {
        const LineRange& line = lines[li];
        float x = (boxW - lm[li].width) * hFactor;
        GlyphRun* current = nullptr;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = glyphs[i];
            // Compares styles, not run indices, so neighbouring runs of equal style merge into one
            // piece. The pointer starts at null for each line because a piece never spans two
            // lines.
            if (!current || current->style != runs[glyph.run].style) {
                const RichStyle& s = runs[glyph.run].style;
                const float runAscent = finiteOr(metrics.ascent(s.size, s.fontStyle()), 0.0f);
                GlyphRun run;
                run.style = s;
                // Lowers smaller text onto the line's baseline: with a line ascent of 24 and a run
                // ascent of 10, the run starts 14 below the line's top.
                run.pos = {x, yOffset + lm[li].top + lm[li].ascent - runAscent};
                run.height = finiteOr(metrics.lineHeight(s.size, s.fontStyle()), 0.0f);
                run.line = static_cast<int>(li);
                layout.runs.push_back(std::move(run));
                current = &layout.runs.back();
            }
            // A code point with advance 0 is left out of the text, which can leave a piece empty;
            // such pieces are removed after the loop.
            if (glyph.advance > 0) appendUtf8(current->text, glyph.cp);
            current->width += glyph.advance;
            x += glyph.advance;
        }
    }
    std::erase_if(layout.runs, [](const GlyphRun& r) { return r.text.empty(); });
    return layout;
}

}  // namespace rot::gfx
