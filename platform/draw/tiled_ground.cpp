#include "platform/draw/tiled_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"

namespace rot {

namespace {

// The tile picked for a cell: a hash of its coordinates, so neighbours differ.
size_t pick(int64_t cx, int64_t cy, size_t count) {
    uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h % count);
}

}  // namespace

void TiledGround::addDrawItems(gfx::DrawList& list) const {
    if (tiles.empty() || color.a <= 0) return;
    RenderSystem* r = engine().service<RenderSystem>();
    if (!r) return;
    const gfx::RectF view = r->cameraView().worldBounds();
    const float size = std::isfinite(tileSize) ? std::max(tileSize, 0.25f) : 2.0f;
    if (!std::isfinite(view.x) || !std::isfinite(view.y) || !std::isfinite(view.w) ||
        !std::isfinite(view.h))
        return;
    const double x0 = std::floor(view.x / size), y0 = std::floor(view.y / size);
    const double x1 = std::ceil((view.x + view.w) / size), y1 = std::ceil((view.y + view.h) / size);
    if ((x1 - x0) * (y1 - y0) > kMaxTiles || std::fabs(x0) > 1e15 || std::fabs(y0) > 1e15) return;
    const float z = gameObject().worldPosition().z;
    const int layer = gameObject().layer();
    const gfx::Color tint = toGfx(color);
    for (double cy = y0; cy < y1; ++cy) {
        for (double cx = x0; cx < x1; ++cx) {
            gfx::SpriteDraw d;
            d.sprite =
                tiles[pick(static_cast<int64_t>(cx), static_cast<int64_t>(cy), tiles.size())];
            d.center = {static_cast<float>((cx + 0.5) * size),
                        static_cast<float>((cy + 0.5) * size)};
            d.size = {size, size};
            d.tint = tint;
            list.addSprite(std::move(d), z, layer);
        }
    }
}

}  // namespace rot
