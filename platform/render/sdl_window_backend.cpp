/*
 * Opens an SDL window with a renderer on it and owns both. create() acquires the video subsystem,
 * the window and the renderer in that order, and a failure undoes the steps already taken; the
 * destructor releases them in reverse.
 */
#include "platform/render/sdl_window_backend.h"

#include <algorithm>

#include "platform/base/log.h"

namespace rot::gfx {

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::create(const std::string& title, int w, int h,
                                                           std::string* error) {
    // Reads SDL_GetError(), so it must run before any cleanup, whose SDL calls could replace the
    // message. That is why the failure paths below keep its result in a variable and return it
    // last.
    auto fail = [error](const std::string& what) {
        const std::string message = what + ": " + SDL_GetError();
        log::warning("render: " + message);
        if (error) *error = message;
        return nullptr;
    };
    w = std::clamp(w, 1, 16384);
    h = std::clamp(h, 1, 16384);
    bool ownsVideo = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
        // Remembered so that the destructor stops the subsystem only if it was started here, not
        // when another part of the program was already using it.
        ownsVideo = true;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        auto result = fail("window not opened");
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        log::info(std::string("render: no accelerated renderer (") + SDL_GetError() +
                  "); using the software one");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        auto result = fail("renderer not made");
        SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(window, renderer, ownsVideo));
}

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool ownsVideo)
    : SdlRendererBackend(renderer),
      window_(window),
      sdlRenderer_(renderer),
      ownsVideo_(ownsVideo) {}

SdlWindowBackend::~SdlWindowBackend() {
    // The textures need their renderer and the renderer needs its window, so the order matters.
    // The video subsystem goes last because the window depends on it.
    releaseTextures();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace rot::gfx
