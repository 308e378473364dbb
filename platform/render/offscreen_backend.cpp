/*
 * Draws through SDL's software renderer into a surface held in memory: create() makes the surface,
 * then the renderer on top of it, and hands both to the object, whose destructor releases them.
 */
#include "platform/render/offscreen_backend.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace rot::gfx {

std::unique_ptr<OffscreenBackend> OffscreenBackend::create(int w, int h) {
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error(std::string("render: offscreen picture not made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log::error(std::string("render: software renderer not made: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(surface, renderer));
}

OffscreenBackend::OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRendererBackend(renderer), surface_(surface), sdlRenderer_(renderer) {}

OffscreenBackend::~OffscreenBackend() {
    // Each resource goes before the one it depends on: textures, then their renderer, then the
    // surface it draws into. The base destructor releases textures again and finds none.
    releaseTextures();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

}  // namespace rot::gfx
