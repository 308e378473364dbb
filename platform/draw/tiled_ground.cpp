/*
 * Covers the camera's view with one sprite per grid cell. The view becomes a range of whole cell
 * indices, and each cell's sprite and offset come from a hash of its indices alone, so nothing is
 * stored between frames.
 */
#include "platform/draw/tiled_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"

namespace rot {

namespace {

// A hash of a cell's coordinates, so neighbours differ.
uint64_t cellHash(int64_t cx, int64_t cy) {
    uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
    // Brings high bits down into the low ones, which are all that h % tiles.size() reads when the
    // count is a power of two.
    return h ^ (h >> 29);
}

// 0..1 from 16 bits of a hash.
float unit(uint64_t h, int shift) {
    return static_cast<float>((h >> shift) & 0xFFFF) / 65535.0f;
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
    // Counted in doubles, so a huge view cannot overflow. Below 1e15 a double still holds whole
    // numbers exactly, so ++cx advances and the casts to int64_t fit.
    if ((x1 - x0) * (y1 - y0) > kMaxTiles || std::fabs(x0) > 1e15 || std::fabs(y0) > 1e15) return;
    const float z = gameObject().worldPosition().z;
    const int layer = gameObject().layer();
    const gfx::Color tint = toGfx(color);
    const float mark = std::isfinite(markSize) && markSize > 0 ? std::min(markSize, size) : size;
    const float room = size - mark;  // how far a mark may move inside its cell
    for (double cy = y0; cy < y1; ++cy) {
        for (double cx = x0; cx < x1; ++cx) {
            const uint64_t h = cellHash(static_cast<int64_t>(cx), static_cast<int64_t>(cy));
            gfx::SpriteDraw d;
            d.sprite = tiles[static_cast<size_t>(h % tiles.size())];
            // With size 2 and mark 0.5, room is 1.5, so the centre lies 0.25 to 1.75 from the
            // cell's lower edge on each axis.
            d.center = {static_cast<float>(cx * size) + mark / 2 + room * unit(h, 16),
                        static_cast<float>(cy * size) + mark / 2 + room * unit(h, 32)};
            d.size = {mark, mark};
            d.tint = tint;
            list.addSprite(std::move(d), z, layer);
        }
    }
}

}  // namespace rot
