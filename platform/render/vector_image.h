// A vector picture (SVG) kept as text and rasterised on demand at the size it is drawn, so a
// picture stays sharp from a 16-pixel icon to a full panel. Rasterised sizes come in steps
// (rasterStep), so a picture drawn at many sizes makes only a few surfaces.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace rot::gfx {

class VectorImage {
  public:
    // Larger files are refused: a sprite is an icon, not a document.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    static constexpr int kMinStep = 16;
    static constexpr int kMaxStep = 512;

    // Reads the file; nullopt (with `error` set) when it can't be read, is too large or does not
    // parse to a picture with a size.
    static std::optional<VectorImage> load(const std::filesystem::path& file, std::string* error);

    // The picture's own size in pixels, from its width and height (or view box).
    int width() const { return width_; }
    int height() const { return height_; }

    // The size step that serves a drawing whose larger side is `pixels` on screen: the smallest
    // step at least that large, kMaxStep at most; 0 for a size that is not a positive number.
    static int rasterStep(float pixels);
    // A new RGBA32 surface of the picture fitted into step x step (aspect kept), or nullptr.
    // The caller frees it.
    SDL_Surface* rasterise(int step) const;
    // At the picture's own size.
    SDL_Surface* rasteriseNative() const;

  private:
    std::string text_;
    int width_ = 0, height_ = 0;
};

}  // namespace rot::gfx
