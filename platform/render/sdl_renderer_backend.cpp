/*
 * Carries out the drawing calls on an SDL_Renderer that the subclass makes and destroys. A map
 * from ids to SDL textures links the calls: createTexture() fills it, the textured draws look ids
 * up in it, and an id that isn't found draws nothing. Coordinates are checked before they reach
 * SDL. Draw colour and texture tint are state that SDL keeps between calls, so a draw sets what it
 * needs instead of counting on earlier values.
 */
#include "platform/render/sdl_renderer_backend.h"

#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/base/log.h"

namespace rot::gfx {

namespace {

// Coordinates far outside any screen are refused before they reach SDL's integer maths.
constexpr float kMaxCoordinate = 1.0e7f;

// Also false for NaN and infinity. The limit of ten million fits in an int, so the casts of the
// source rectangle in drawTexture() can't overflow.
bool sane(float v) {
    return std::isfinite(v) && std::fabs(v) < kMaxCoordinate;
}
bool sane(const RectF& r) {
    return sane(r.x) && sane(r.y) && sane(r.w) && sane(r.h);
}

SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    // Without this mode fills would overwrite the target and ignore their alpha.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRendererBackend::~SdlRendererBackend() {
    releaseTextures();
}

// SDL_DestroyRenderer() frees the renderer's textures itself, so this has to run first or the map
// would hold dangling pointers. Emptying the map lets the base destructor call it again with no
// effect.
void SdlRendererBackend::releaseTextures() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    textures_.clear();
}

void SdlRendererBackend::beginFrame(Color clear) {
    // A clip left open by the previous frame must not limit this one.
    clearClipStack();
    const SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

int SdlRendererBackend::width() const {
    int w = 0, h = 0;
    // Asks the renderer rather than the window, because the two sizes can differ on high-DPI
    // displays. A failed query gives 0, which saveScreenshotPng() refuses.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 0;
    return w;
}

int SdlRendererBackend::height() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 0;
    return h;
}

TextureId SdlRendererBackend::createTexture(SDL_Surface* surface) {
    if (!surface) return kNoTexture;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        log::warning(std::string("render: texture not made: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Ids count up from 1, which leaves 0 free for kNoTexture, and destroying a texture doesn't
    // release its id for the next one.
    const TextureId id = nextTexture_++;
    textures_[id] = texture;
    return id;
}

void SdlRendererBackend::destroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRendererBackend::drawTexture(TextureId texture, const RectF* src, const RectF& dst,
                                     float angleDegrees, Vec2 pivot, bool flipX, bool flipY,
                                     Color tint) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !sane(dst) || dst.w <= 0 || dst.h <= 0) return;
    // A bad angle or pivot doesn't cancel the draw: the angle becomes 0 and the pivot the centre,
    // (50, 20) for a 100 x 40 dst.
    if (!std::isfinite(angleDegrees)) angleDegrees = 0;
    if (!sane(pivot.x) || !sane(pivot.y)) pivot = {dst.w / 2, dst.h / 2};
    SDL_Texture* t = it->second;
    const SDL_Color c = toSdl(tint);
    // Tested after conversion to a byte, so an alpha of 0.001 is skipped too: 0.255 rounds to 0.
    if (c.a == 0) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);

    SDL_Rect srcRect;
    const SDL_Rect* srcPtr = nullptr;
    if (src) {
        if (!sane(*src)) return;
        // The casts drop fractions: a source width of 10.9 reads 10 pixels, and one of 0.9 becomes
        // 0 and draws nothing.
        srcRect = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
                   static_cast<int>(src->h)};
        if (srcRect.w <= 0 || srcRect.h <= 0) return;
        srcPtr = &srcRect;
    }
    const SDL_FRect dstRect{dst.x, dst.y, dst.w, dst.h};
    const SDL_FPoint center{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, srcPtr, &dstRect, angleDegrees, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRendererBackend::fillRect(const RectF& rect, Color color) {
    if (!sane(rect) || rect.w <= 0 || rect.h <= 0) return;
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRendererBackend::drawTriangles(const Vertex* vertices, int count, TextureId texture) {
    if (!vertices || count < 3) return;
    SDL_Texture* t = nullptr;
    if (texture != kNoTexture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        t = it->second;
        // drawTexture() leaves its tint stored on the texture; resetting it makes the vertex
        // colours the sole tint here.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    std::vector<SDL_Vertex> out;
    out.reserve(static_cast<size_t>(count));
    // Stops before an incomplete triangle: a count of 7 gives two triangles and leaves out the
    // seventh vertex.
    for (int i = 0; i + 2 < count; i += 3) {
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = vertices[i + k];
            ok = ok && sane(v.pos.x) && sane(v.pos.y) && std::isfinite(v.uv.x) &&
                 std::isfinite(v.uv.y);
        }
        // One bad corner drops all three vertices, which keeps the rest of the list aligned in
        // threes.
        if (!ok) continue;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = vertices[i + k];
            out.push_back({{v.pos.x, v.pos.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
        }
    }
    if (out.empty()) return;
    SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

void SdlRendererBackend::applyClip(const RectI* clip) {
    // popClip() and clearClipStack() pass null once no clip is left. An empty clip is a different
    // case and must hide everything.
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip as "no clip"; a one-pixel clip far off screen hides everything.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRendererBackend::endFrame() {
    clearClipStack();
    SDL_RenderPresent(renderer_);
}

bool SdlRendererBackend::saveScreenshotPng(const std::filesystem::path& file) {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) {
        log::warning("render: screenshot of an empty target refused");
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        log::warning(std::string("render: screenshot surface not made: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    // Both failures below fall through to SDL_FreeSurface(), so the surface is released whether or
    // not the file was written.
    if (!ok) {
        log::warning(std::string("render: pixels not read: ") + SDL_GetError());
    } else if (IMG_SavePNG(shot, file.string().c_str()) != 0) {
        log::warning("render: screenshot not written to " + file.string() + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace rot::gfx
