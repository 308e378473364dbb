/*
 * Supplies text measurements, either from fixed factors or from SDL_ttf fonts, and renders text to
 * surfaces. In FontCache each measurement and rendering goes through font(), which clamps the
 * size, starts SDL_ttf on first use, opens the wanted face and keeps it until the destructor runs.
 * When no font can be had, advances are 0, while line height and ascent fall back to values based
 * on the clamped size so that lines still take up room.
 */
#include "platform/render/font.h"

#include <algorithm>

#include "platform/base/log.h"

namespace rot::gfx {

int clampFontSize(int pixelSize) {
    return std::clamp(pixelSize, kMinFontSize, kMaxFontSize);
}

float StubFontMetrics::advance(char32_t codePoint, int pixelSize, FontStyle style) {
    if (missing.count(codePoint) > 0) return 0;
    const float size = static_cast<float>(clampFontSize(pixelSize));
    // With the default factors, size 20 gives 20 * 0.5 = 10 pixels, and bold is no wider until
    // boldExtra is raised.
    return size * (advanceFactor + (style.bold ? boldExtra : 0.0f));
}

float StubFontMetrics::lineHeight(int pixelSize, FontStyle) {
    return static_cast<float>(clampFontSize(pixelSize)) * lineFactor;
}

float StubFontMetrics::ascent(int pixelSize, FontStyle) {
    return static_cast<float>(clampFontSize(pixelSize)) * ascentFactor;
}

FontCache::FontCache(std::filesystem::path regular, std::filesystem::path bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

FontCache::~FontCache() {
    // Fonts have to be closed before TTF_Quit(), which runs only if this cache's own TTF_Init()
    // succeeded, keeping SDL_ttf's count balanced. Pointers handed out by font() end here as well.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontCache::font(int pixelSize, FontStyle style) {
    const int size = clampFontSize(pixelSize);
    // The key holds the clamped size, so requests for 256 and 300 share one font.
    const auto key = std::make_tuple(size, style.bold, style.italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        // TTF_Init counts its callers, so every cache starts and stops it once.
        if (TTF_Init() != 0) {
            // insert() reports true only the first time, so a failed start is logged once, yet it
            // is tried again on the next call.
            if (failed_.insert("ttf").second)
                log::error(std::string("render: SDL_ttf not started: ") + TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    const std::filesystem::path& path = style.bold ? bold_ : regular_;
    const std::string pathText = path.string();
    // Failures are remembered by path, not by size: after one failed open, no new size of that
    // face is tried. Fonts already open are still found by the lookup above.
    if (failed_.count(pathText) > 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(pathText.c_str(), size);
    if (!font) {
        failed_.insert(pathText);
        log::error("render: font not opened: " + pathText + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontKerning(font, 0);
    if (style.italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    fonts_[key] = font;
    return font;
}

float FontCache::advance(char32_t codePoint, int pixelSize, FontStyle style) {
    TTF_Font* f = font(pixelSize, style);
    if (!f || codePoint > 0x10FFFF) return 0;
    const auto cp = static_cast<Uint32>(codePoint);
    // This makes a code point the face lacks measure 0, as FontMetrics promises, instead of
    // leaving the answer to the metrics call.
    if (!TTF_GlyphIsProvided32(f, cp)) return 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return static_cast<float>(adv);
}

float FontCache::lineHeight(int pixelSize, FontStyle style) {
    TTF_Font* f = font(pixelSize, style);
    return f ? static_cast<float>(TTF_FontLineSkip(f))
             : static_cast<float>(clampFontSize(pixelSize));
}

float FontCache::ascent(int pixelSize, FontStyle style) {
    TTF_Font* f = font(pixelSize, style);
    return f ? static_cast<float>(TTF_FontAscent(f))
             : 0.8f * static_cast<float>(clampFontSize(pixelSize));
}

SDL_Surface* FontCache::renderWhite(std::string_view utf8, int pixelSize, FontStyle style) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = font(pixelSize, style);
    if (!f) return nullptr;
    std::string text(utf8);  // SDL_ttf stops at the first NUL, so none may remain
    std::erase(text, '\0');
    // Text made only of NULs is empty by now and gets the same quiet nullptr as empty input.
    if (text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) log::warning(std::string("render: text not rasterised: ") + TTF_GetError());
    return s;
}

}  // namespace rot::gfx
