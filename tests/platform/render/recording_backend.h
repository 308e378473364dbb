// A backend for tests that records the order of what was drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/render/render_backend.h"

namespace rot::gfx::testing {

struct RecordedDraw {
    char kind;  // 't' texture, 'f' fill, 'g' triangles
    TextureId texture = kNoTexture;
    RectF rect;
    Color color;
    int vertices = 0;
};

class RecordingBackend final : public RenderBackend {
  public:
    void beginFrame(Color) override { clearClipStack(); }
    int width() const override { return 800; }
    int height() const override { return 600; }
    TextureId createTexture(SDL_Surface* s) override { return s ? next_++ : kNoTexture; }
    void destroyTexture(TextureId) override {}
    void drawTexture(TextureId t, const RectF*, const RectF& dst, float, Vec2, bool, bool,
                     Color tint) override {
        draws.push_back({'t', t, dst, tint, 0});
    }
    void fillRect(const RectF& r, Color c) override { draws.push_back({'f', kNoTexture, r, c, 0}); }
    void drawTriangles(const Vertex* v, int n, TextureId t) override {
        draws.push_back({'g', t, {}, n > 0 ? v[0].color : Color{}, n});
    }
    void endFrame() override { clearClipStack(); }
    bool saveScreenshotPng(const std::filesystem::path&) override { return false; }

    std::vector<RecordedDraw> draws;
    std::vector<RectI> clips;  // every clip applied; {-1,...} for "none"

  protected:
    void applyClip(const RectI* clip) override {
        clips.push_back(clip ? *clip : RectI{-1, -1, -1, -1});
    }

  private:
    TextureId next_ = 1;
};

}  // namespace rot::gfx::testing
