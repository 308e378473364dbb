// Fonts: the metrics that text layout measures with, and the SDL_ttf fonts that draw text.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace rot::gfx {

// Font sizes are pixel heights; anything asked for is clamped into this range.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 256;
int clampFontSize(int pixelSize);

struct FontStyle {
    bool bold = false;
    bool italic = false;
    constexpr bool operator==(const FontStyle&) const = default;
};

// What layout needs to know of a font. All values are in pixels; sizes are clamped.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point; 0 when the font has no glyph for it.
    virtual float advance(char32_t codePoint, int pixelSize, FontStyle style) = 0;
    // Distance between the tops of two lines.
    virtual float lineHeight(int pixelSize, FontStyle style) = 0;
    // Distance from a line's top to its baseline.
    virtual float ascent(int pixelSize, FontStyle style) = 0;
};

// Fixed metrics for tests: every glyph advances `advanceFactor * size` (bold adds `boldExtra *
// size`), lines are `lineFactor * size` high with the baseline at `ascentFactor * size`. Code
// points in `missing` have no glyph.
class StubFontMetrics final : public FontMetrics {
  public:
    float advanceFactor = 0.5f;
    float boldExtra = 0.0f;
    float lineFactor = 1.0f;
    float ascentFactor = 0.8f;
    std::unordered_set<char32_t> missing;

    float advance(char32_t codePoint, int pixelSize, FontStyle style) override;
    float lineHeight(int pixelSize, FontStyle style) override;
    float ascent(int pixelSize, FontStyle style) override;
};

// DejaVu Sans through SDL_ttf, opened once per (size, bold, italic) and kept open. Bold uses the
// bold face; italic is SDL_ttf's slant. Kerning is off so a run measures as the sum of its
// advances. Starts SDL_ttf when needed (and stops it when the last cache goes).
class FontCache final : public FontMetrics {
  public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Uses the given font files; a face that fails to open is logged once and measures as 0
    // (text is then not drawn, never a crash).
    explicit FontCache(std::filesystem::path regular = kRegularPath,
                       std::filesystem::path bold = kBoldPath);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The open font for a size and style, or nullptr when it can't be opened.
    TTF_Font* font(int pixelSize, FontStyle style);

    float advance(char32_t codePoint, int pixelSize, FontStyle style) override;
    float lineHeight(int pixelSize, FontStyle style) override;
    float ascent(int pixelSize, FontStyle style) override;

    // Renders one line of UTF-8 text in white with alpha (for tinting when drawn). Returns a new
    // surface the caller frees, or nullptr for empty text, a missing font or an SDL_ttf error.
    SDL_Surface* renderWhite(std::string_view utf8, int pixelSize, FontStyle style);

  private:
    std::filesystem::path regular_, bold_;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_set<std::string> failed_;  // faces already reported as unopenable
    bool ttfStarted_ = false;
};

}  // namespace rot::gfx
