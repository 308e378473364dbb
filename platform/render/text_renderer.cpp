/*
 * Draws laid-out text through a cache of textures. For each run, draw() picks a font size and asks
 * rasterise() for the texture, which comes from the cache or is made and stored. The list keeps
 * the order of use and the index finds entries by key, so both must change together.
 */
#include "platform/render/text_renderer.h"

#include <algorithm>
#include <cmath>

namespace rot::gfx {

TextRenderer::TextRenderer(RenderBackend& backend, FontCache& fonts, size_t capacity)
    : backend_(backend), fonts_(fonts), capacity_(std::max<size_t>(1, capacity)) {}

// Destroys textures through the backend, which must therefore still exist.
TextRenderer::~TextRenderer() {
    clear();
}

void TextRenderer::clear() {
    for (const Entry& e : entries_) backend_.destroyTexture(e.texture);
    entries_.clear();
    index_.clear();
}

const TextRenderer::Entry& TextRenderer::rasterise(const std::string& text, int rasterSize,
                                                   FontStyle style) {
    std::string key = text;
    // The separator keeps text "a1" at size 2 apart from text "a" at size 12.
    key.push_back('\0');
    key += std::to_string(rasterSize);
    key.push_back(style.bold ? 'b' : '-');
    key.push_back(style.italic ? 'i' : '-');
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the node without invalidating iterators, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, it->second);
        return entries_.front();
    }
    // A failed rendering is stored too, with kNoTexture, so it isn't repeated at each draw.
    Entry entry{key, kNoTexture, 0, 0};
    if (SDL_Surface* surface = fonts_.renderWhite(text, rasterSize, style)) {
        entry.texture = backend_.createTexture(surface);
        entry.w = surface->w;
        entry.h = surface->h;
        SDL_FreeSurface(surface);
    }
    entries_.push_front(std::move(entry));
    index_[entries_.front().key] = entries_.begin();
    // Evicts from the back. With a capacity of at least 1 the new front entry survives, which
    // keeps the returned reference valid.
    while (entries_.size() > capacity_) {
        backend_.destroyTexture(entries_.back().texture);
        // The key lives in the list node, so the index entry goes before the node does.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front();
}

void TextRenderer::draw(const TextLayout& layout, Vec2 origin, Color tint, float alpha,
                        float scale) {
    if (!std::isfinite(scale) || scale <= 0 || !isFinite(origin)) return;
    if (!std::isfinite(alpha)) alpha = 0;
    for (const GlyphRun& run : layout.runs) {
        if (run.text.empty()) continue;
        // Capping before rounding keeps a huge scale from overflowing the conversion to int.
        const int rasterSize = clampFontSize(static_cast<int>(
            std::lround(std::min(static_cast<float>(kMaxFontSize), run.style.size * scale))));
        const Entry& e = rasterise(run.text, rasterSize, run.style.fontStyle());
        if (e.texture == kNoTexture) continue;
        // Makes up for the rounded size: 15 at scale 1.5 wants 22.5, so a texture rasterised at 23
        // is drawn at about 0.98 of its size.
        const float k = scale * static_cast<float>(run.style.size) / static_cast<float>(rasterSize);
        const RectF dst{origin.x + run.pos.x * scale, origin.y + run.pos.y * scale, e.w * k,
                        e.h * k};
        Color c = run.style.color * tint;
        c.a *= alpha;
        backend_.drawTexture(e.texture, nullptr, dst, 0, {0, 0}, false, false, c);
    }
}

}  // namespace rot::gfx
