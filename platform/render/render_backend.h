// The drawing surface every frame is drawn into: an SDL window, an offscreen picture or nothing.
//
// All coordinates are screen pixels (y down). A frame is beginFrame() ... endFrame(); draw calls
// outside a frame still draw into the back buffer. Textures belong to the backend that made them
// and die with it. Every call tolerates bad values: unknown texture ids, non-finite coordinates
// and negative sizes draw nothing and never crash.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>

#include "platform/render/render_types.h"

namespace rot::gfx {

class RenderBackend {
  public:
    RenderBackend();
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // A number unique to this backend object for the life of the process (never reused, unlike
    // its address). Caches of textures key on it.
    uint64_t instanceId() const { return instanceId_; }

    // Starts a frame: clears the whole target to `clear` and drops any clip rectangles.
    virtual void beginFrame(Color clear) = 0;

    // Size of the drawing target in pixels (the window's drawable size, which follows resizes).
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Makes a texture from a copy of the surface's pixels. The surface stays the caller's.
    // Returns kNoTexture when the surface is null or the texture can't be made.
    virtual TextureId createTexture(SDL_Surface* surface) = 0;
    // False for a backend that never shows its textures' pixels: callers may then skip making
    // pictures at several sizes.
    virtual bool keepsPixels() const { return true; }
    // Frees a texture; unknown ids and kNoTexture are ignored.
    virtual void destroyTexture(TextureId texture) = 0;

    // Draws the `src` part of a texture (whole texture when src is null; src is in texture pixels)
    // stretched into `dst`, turned by `angleDegrees` clockwise on screen around `pivot` (relative
    // to dst's top-left corner), mirrored as asked and multiplied by `tint` (alpha included).
    virtual void drawTexture(TextureId texture, const RectF* src, const RectF& dst,
                             float angleDegrees, Vec2 pivot, bool flipX, bool flipY,
                             Color tint) = 0;

    // Fills a rectangle, blending by the colour's alpha.
    virtual void fillRect(const RectF& rect, Color color) = 0;
    // Draws a rectangle's outline `thickness` pixels wide inside the rectangle.
    void drawRectOutline(const RectF& rect, Color color, float thickness);

    // Draws n / 3 triangles (a trailing partial triangle is ignored) with per-vertex colours,
    // textured by `texture` through the vertices' uv when it is not kNoTexture. Triangles with a
    // non-finite coordinate are skipped.
    virtual void drawTriangles(const Vertex* vertices, int count,
                               TextureId texture = kNoTexture) = 0;

    // Limits drawing to `clip` intersected with the current clip; popClip() restores the previous
    // one. An extra popClip() is ignored. endFrame() and beginFrame() clear the stack.
    void pushClip(const RectI& clip);
    void popClip();
    // The current clip, or the whole target when there is none.
    RectI currentClip() const;

    // Ends the frame: shows it (window), or keeps it for screenshots (offscreen).
    virtual void endFrame() = 0;

    // Writes what was drawn so far as a PNG file. Returns false (with a log line) when the
    // pixels can't be read or the file can't be written; the null backend always returns false.
    virtual bool saveScreenshotPng(const std::filesystem::path& file) = 0;

  protected:
    // Applies a clip to the target; `clip` is null when drawing is unclipped.
    virtual void applyClip(const RectI* clip) = 0;
    void clearClipStack();

  private:
    static constexpr int kMaxClipDepth = 64;
    uint64_t instanceId_;
    RectI clips_[kMaxClipDepth];
    int clipDepth_ = 0;
    int overflowDepth_ = 0;  // pushes past kMaxClipDepth, popped without effect
};

}  // namespace rot::gfx
