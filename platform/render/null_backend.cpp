/*
 * Tallies drawing requests and keeps just enough texture bookkeeping to tell live ids from dead
 * ones. createTexture() issues the ids that drawTexture() and destroyTexture() check later.
 * beginFrame() and endFrame() both call clearClipStack(), so a clip left open doesn't carry into
 * the next frame.
 */
#include "platform/render/null_backend.h"

#include <algorithm>

namespace rot::gfx {

NullBackend::NullBackend(int w, int h) : width_(std::max(1, w)), height_(std::max(1, h)) {}

void NullBackend::setSize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
}

void NullBackend::beginFrame(Color clear) {
    clearClipStack();
    lastClear_ = clear;
    ++counts_.frames;
}

TextureId NullBackend::createTexture(SDL_Surface* surface) {
    if (!surface) return kNoTexture;
    ++counts_.texturesCreated;
    live_.insert(next_);
    // Ids count up and a destroyed one is not handed out again, so a stale id doesn't match a
    // newer texture.
    return next_++;
}

void NullBackend::destroyTexture(TextureId texture) {
    // erase() returns 0 for an unknown or already destroyed id, so a second destroy isn't counted.
    if (live_.erase(texture) > 0) ++counts_.texturesDestroyed;
}

void NullBackend::drawTexture(TextureId texture, const RectF*, const RectF&, float, Vec2, bool,
                              bool, Color) {
    if (live_.count(texture) > 0) ++counts_.textureDraws;
}

void NullBackend::fillRect(const RectF&, Color) {
    ++counts_.rectFills;
}

void NullBackend::drawTriangles(const Vertex* vertices, int count, TextureId) {
    if (!vertices || count < 3) return;
    ++counts_.triangleCalls;
    // Whole triangles only: 7 vertices count as 2.
    counts_.triangles += count / 3;
}

void NullBackend::endFrame() {
    clearClipStack();
    ++counts_.presents;
}

bool NullBackend::saveScreenshotPng(const std::filesystem::path&) {
    return false;
}

void NullBackend::applyClip(const RectI*) {
    ++counts_.clipsApplied;
}

}  // namespace rot::gfx
