// A backend that draws nothing and counts what it was asked to do, for logic tests.
#pragma once

#include <unordered_set>

#include "platform/render/render_backend.h"

namespace rot::gfx {

struct NullBackendCounts {
    int frames = 0;         // beginFrame calls
    int presents = 0;       // endFrame calls
    int textureDraws = 0;   // drawTexture calls with a live texture
    int rectFills = 0;      // fillRect calls (outlines count four)
    int triangleCalls = 0;  // drawTriangles calls with at least one triangle
    int triangles = 0;      // triangles in them
    int texturesCreated = 0;
    int texturesDestroyed = 0;
    int clipsApplied = 0;
};

class NullBackend final : public RenderBackend {
  public:
    // A target of w x h pixels (each at least 1).
    explicit NullBackend(int w = 1280, int h = 720);

    void beginFrame(Color clear) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setSize(int w, int h);
    TextureId createTexture(SDL_Surface* surface) override;
    bool keepsPixels() const override { return false; }
    void destroyTexture(TextureId texture) override;
    void drawTexture(TextureId texture, const RectF* src, const RectF& dst, float angleDegrees,
                     Vec2 pivot, bool flipX, bool flipY, Color tint) override;
    void fillRect(const RectF& rect, Color color) override;
    void drawTriangles(const Vertex* vertices, int count, TextureId texture = kNoTexture) override;
    void endFrame() override;
    bool saveScreenshotPng(const std::filesystem::path& file) override;

    const NullBackendCounts& counts() const { return counts_; }
    Color lastClear() const { return lastClear_; }
    size_t liveTextures() const { return live_.size(); }

  protected:
    void applyClip(const RectI* clip) override;

  private:
    int width_, height_;
    NullBackendCounts counts_;
    Color lastClear_{0, 0, 0, 1};
    std::unordered_set<TextureId> live_;
    TextureId next_ = 1;
};

}  // namespace rot::gfx
