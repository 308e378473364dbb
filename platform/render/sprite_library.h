// Sprites by name: assets/sprites/<name>.png or <name>.svg, loaded on first use and kept.
//
// A PNG is one texture per backend. An SVG is rasterised at the size it is drawn, in size steps
// (vector_image.h), and keeps one texture per backend and step. A name with neither file (or one
// that can't be read) gets a placeholder: a 64 x 64 square in a colour taken from the name, with
// a dark outline and the name's first characters, so every screen stays readable without art;
// each such name is logged once at debug level and every placeholder drawing is counted.
// Names come from the server: a name that is empty, longer than kMaxNameLength, or holds "/",
// "\", ".." or NUL is refused (logged once) and gets the placeholder of the name "?" - it never
// reaches the file system.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/render_backend.h"

namespace rot::gfx {

struct SpriteSize {
    int w = 0, h = 0;
    constexpr bool operator==(const SpriteSize&) const = default;
};

// A texture to draw and its size in pixels (the size of the rasterised step for an SVG).
struct SpriteTexture {
    TextureId id = kNoTexture;
    SpriteSize size;
};

class SpriteLibrary {
  public:
    static constexpr int kPlaceholderSize = 64;
    static constexpr size_t kMaxNameLength = 128;
    // Distinct names kept at most; past this, new names share one placeholder.
    static constexpr size_t kMaxEntries = 4096;

    // Looks for images under `assetsRoot`/sprites; a missing folder only means placeholders.
    // `fonts` (may be null: placeholders then have no label) must outlive the library.
    explicit SpriteLibrary(std::filesystem::path assetsRoot, FontCache* fonts = nullptr);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // True when a name may be looked up as a file.
    static bool isSafeName(std::string_view name);

    // The sprite's own size in pixels (placeholders: 64 x 64). Loads it when needed.
    SpriteSize size(std::string_view name);
    // True when the name is drawn as a placeholder.
    bool isPlaceholder(std::string_view name);
    // The sprite's texture on `backend` at its own size, made on first use per backend. Returns
    // kNoTexture only when the backend can't make textures.
    TextureId texture(std::string_view name, RenderBackend& backend);
    // The texture for a drawing whose larger side is `drawnPixels` on screen: an SVG's size step
    // for that size (its own size when drawnPixels is not positive), else the one texture.
    SpriteTexture texture(std::string_view name, RenderBackend& backend, float drawnPixels);
    // Frees this library's textures on `backend` (call before a backend is destroyed when the
    // library lives on; textures of a destroyed backend are simply forgotten).
    void releaseTextures(RenderBackend& backend);

    // Placeholder drawings so far (each texture lookup of a placeholder counts one), and the
    // names drawn as placeholders, in the order first drawn.
    uint64_t placeholdersDrawn() const { return placeholdersDrawn_; }
    const std::vector<std::string>& placeholderNames() const { return placeholderNames_; }

    // The placeholder colour of a name (stable across runs).
    static Color placeholderColor(std::string_view name);

  private:
    struct Entry;
    Entry& entry(std::string_view name);
    std::unique_ptr<Entry> load(const std::string& name);
    SDL_Surface* makePlaceholder(std::string_view name);
    void countPlaceholder(Entry& e, std::string_view name);

    // Looked up by string_view, so a drawing's name needs no copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::filesystem::path spritesDir_;
    FontCache* fonts_;
    std::unordered_map<std::string, std::unique_ptr<Entry>, NameHash, std::equal_to<>> entries_;
    uint64_t placeholdersDrawn_ = 0;
    std::vector<std::string> placeholderNames_;
};

}  // namespace rot::gfx
