// Drawing into a resizable SDL window: an accelerated renderer, else SDL's software one.
#pragma once

#include <memory>
#include <string>

#include "platform/render/sdl_renderer_backend.h"

namespace rot::gfx {

class SdlWindowBackend final : public SdlRendererBackend {
  public:
    // Opens a window of w x h pixels (clamped to 1..16384) with the given title. Starts SDL's
    // video subsystem when it is not running. Returns nullptr and fills `error` (when given) when
    // there is no display or no renderer can be made.
    static std::unique_ptr<SdlWindowBackend> create(const std::string& title, int w, int h,
                                                    std::string* error);
    ~SdlWindowBackend() override;

    SDL_Window* window() const { return window_; }

    // Screenshots read the back buffer: call saveScreenshotPng() after drawing, before endFrame().

  private:
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool ownsVideo);
    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    bool ownsVideo_;
};

}  // namespace rot::gfx
