// Sprites by name: assets/sprites/<name>.png, loaded on first use and kept.
//
// A name with no image (or one that can't be read) gets a placeholder: a 64 x 64 square in a
// colour taken from the name, with a dark outline and the name's first characters, so every
// screen stays readable without art. Names come from the server: a name that is empty, longer than
// kMaxNameLength, or holds "/", "\", ".." or NUL is refused (logged once) and gets the
// placeholder of the name "?" - it never reaches the file system.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/font.h"
#include "platform/render/render_backend.h"

namespace rot::gfx {

struct SpriteSize {
    int w = 0, h = 0;
    constexpr bool operator==(const SpriteSize&) const = default;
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

    // The sprite's size in pixels (placeholders: 64 x 64). Loads it when needed.
    SpriteSize size(std::string_view name);
    // True when the name is drawn as a placeholder.
    bool isPlaceholder(std::string_view name);
    // The sprite's texture on `backend`, made on first use per backend. Returns kNoTexture only
    // when the backend can't make textures.
    TextureId texture(std::string_view name, RenderBackend& backend);
    // Frees this library's textures on `backend` (call before a backend is destroyed when the
    // library lives on; textures of a destroyed backend are simply forgotten).
    void releaseTextures(RenderBackend& backend);

    // The placeholder colour of a name (stable across runs).
    static Color placeholderColor(std::string_view name);

  private:
    struct Entry;
    Entry& entry(std::string_view name);
    std::unique_ptr<Entry> load(const std::string& name);
    SDL_Surface* makePlaceholder(std::string_view name);

    std::filesystem::path spritesDir_;
    FontCache* fonts_;
    std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace rot::gfx
