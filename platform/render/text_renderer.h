// Draws laid-out text into one backend. Each run is rasterised once (white, tinted when drawn)
// and kept as a texture keyed by (text, raster size, bold, italic); the least recently used
// textures are freed once more than `capacity` are kept. The default holds the texts of a screen
// with long lists (a list of 300 countdowns and the HUD): fewer would rasterise them all again at
// every frame.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/render/font.h"
#include "platform/render/render_backend.h"
#include "platform/render/text_layout.h"

namespace rot::gfx {

class TextRenderer {
  public:
    // Draws into `backend` with `fonts`; both must outlive the renderer. capacity is at least 1.
    TextRenderer(RenderBackend& backend, FontCache& fonts, size_t capacity = 1024);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `layout` with its box's top-left corner at `origin` (screen pixels). Layout units
    // become `scale` pixels (text is rasterised at the scaled size, so it stays sharp); each run's
    // colour is multiplied by `tint` and its alpha by `alpha`. Runs whose texture can't be made
    // are skipped. Non-finite or non-positive scales draw nothing.
    void draw(const TextLayout& layout, Vec2 origin, Color tint = {1, 1, 1, 1}, float alpha = 1.0f,
              float scale = 1.0f);

    RenderBackend& backend() const { return backend_; }
    FontCache& fonts() const { return fonts_; }
    size_t cachedCount() const { return entries_.size(); }
    // Frees every cached texture.
    void clear();

  private:
    struct Entry {
        std::string key;
        TextureId texture;
        int w, h;
    };
    const Entry& rasterise(const std::string& text, int rasterSize, FontStyle style);

    RenderBackend& backend_;
    FontCache& fonts_;
    size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace rot::gfx
