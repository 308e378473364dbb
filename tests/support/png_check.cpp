/*
 * Loads an image, converts it to four bytes per pixel and counts the distinct values on a sparse
 * grid; a picture of one flat colour gives 1.
 */
#include "tests/support/png_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <set>

namespace rot::test {

std::optional<PngSummary> summarizePng(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    PngSummary out{s->w, s->h, 0};
    std::set<uint32_t> colours;
    const auto* bytes = static_cast<const unsigned char*>(s->pixels);
    for (int y = 0; y < s->h; y += 3)
        for (int x = 0; x < s->w; x += 3) {
            uint32_t px;
            // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
            std::memcpy(&px, bytes + y * s->pitch + x * 4, 4);
            colours.insert(px);
        }
    SDL_FreeSurface(s);
    out.distinctColours = colours.size();
    return out;
}

}  // namespace rot::test
