// Drawing into a picture in memory with SDL's software renderer. Needs no display and no video
// subsystem; screenshots are written as PNG.
#pragma once

#include <memory>

#include "platform/render/sdl_renderer_backend.h"

namespace rot::gfx {

class OffscreenBackend final : public SdlRendererBackend {
  public:
    // Makes a w x h RGBA picture (each side clamped to 1..8192). Returns nullptr (with a log
    // line) only when SDL can't allocate it.
    static std::unique_ptr<OffscreenBackend> create(int w, int h);
    ~OffscreenBackend() override;

    // The picture drawn so far (RGBA32), owned by the backend.
    SDL_Surface* surface() const { return surface_; }

  private:
    OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* surface_;
    SDL_Renderer* sdlRenderer_;
};

}  // namespace rot::gfx
