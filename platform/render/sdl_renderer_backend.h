// The drawing shared by the SDL window and offscreen backends: everything on an SDL_Renderer.
#pragma once

#include <SDL.h>

#include <unordered_map>

#include "platform/render/render_backend.h"

namespace rot::gfx {

class SdlRendererBackend : public RenderBackend {
  public:
    ~SdlRendererBackend() override;

    void beginFrame(Color clear) override;
    int width() const override;
    int height() const override;
    TextureId createTexture(SDL_Surface* surface) override;
    void destroyTexture(TextureId texture) override;
    void drawTexture(TextureId texture, const RectF* src, const RectF& dst, float angleDegrees,
                     Vec2 pivot, bool flipX, bool flipY, Color tint) override;
    void fillRect(const RectF& rect, Color color) override;
    void drawTriangles(const Vertex* vertices, int count, TextureId texture = kNoTexture) override;
    void endFrame() override;
    bool saveScreenshotPng(const std::filesystem::path& file) override;

    // Number of live textures (for tests of caches that must free what they evict).
    size_t textureCount() const { return textures_.size(); }

  protected:
    // Takes ownership of nothing: the subclass makes and frees the renderer, after calling
    // releaseTextures() so textures go before their renderer.
    explicit SdlRendererBackend(SDL_Renderer* renderer);
    void releaseTextures();
    void applyClip(const RectI* clip) override;
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
};

}  // namespace rot::gfx
