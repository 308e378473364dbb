/*
 * Keeps the clip stack and builds outlines on top of the virtual calls a concrete backend
 * supplies. pushClip() stores a clip already intersected with the one below it, so popClip() just
 * reapplies the entry beneath; both pass the result to applyClip().
 */
#include "platform/render/render_backend.h"

#include <atomic>

#include "platform/base/log.h"

namespace rot::gfx {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

RenderBackend::RenderBackend() : instanceId_(nextInstanceId.fetch_add(1)) {}

void RenderBackend::drawRectOutline(const RectF& rect, Color color, float thickness) {
    if (!isFinite(rect) || !std::isfinite(thickness) || rect.w <= 0 || rect.h <= 0) return;
    // A 10 x 6 rectangle with thickness 8 gets t = 3, so the top and bottom strips alone fill it.
    const float t = std::clamp(thickness, 0.0f, std::min(rect.w, rect.h) / 2.0f);
    if (t <= 0) return;
    fillRect({rect.x, rect.y, rect.w, t}, color);
    fillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    // The sides run between the top and bottom strips, so a translucent colour isn't blended twice
    // at the corners.
    fillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    fillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void RenderBackend::pushClip(const RectI& clip) {
    if (clipDepth_ >= kMaxClipDepth) {
        if (overflowDepth_ == 0) log::warning("render: clip stack too deep; extra clips ignored");
        // Counted to keep pops paired with pushes: after 66 pushes, the first two pops lower this
        // count and leave the 64 stored clips alone.
        ++overflowDepth_;
        return;
    }
    RectI r = clip;
    if (r.w < 0) r.w = 0;
    if (r.h < 0) r.h = 0;
    if (clipDepth_ > 0) r = intersect(clips_[clipDepth_ - 1], r);
    clips_[clipDepth_++] = r;
    applyClip(&clips_[clipDepth_ - 1]);
}

void RenderBackend::popClip() {
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (clipDepth_ == 0) return;
    --clipDepth_;
    applyClip(clipDepth_ > 0 ? &clips_[clipDepth_ - 1] : nullptr);
}

RectI RenderBackend::currentClip() const {
    if (clipDepth_ > 0) return clips_[clipDepth_ - 1];
    return {0, 0, width(), height()};
}

void RenderBackend::clearClipStack() {
    const bool had = clipDepth_ > 0;
    clipDepth_ = 0;
    overflowDepth_ = 0;
    if (had) applyClip(nullptr);
}

}  // namespace rot::gfx
