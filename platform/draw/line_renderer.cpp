#include "platform/draw/line_renderer.h"

#include "platform/core/game_object.h"

namespace rot {

void LineRenderer::addDrawItems(gfx::DrawList& list) const {
    if (points.size() < 2) return;
    std::vector<gfx::Vec2> pts;
    pts.reserve(points.size());
    // In the object's own space the points follow its place and scale (never rotated).
    const Vec3 at = useWorldSpace ? Vec3{} : gameObject().worldPosition();
    const Vec2 scale = useWorldSpace ? Vec2{1, 1} : gameObject().lossyScale();
    for (Vec2 p : points) pts.push_back(toGfx(Vec2{at.x + p.x * scale.x, at.y + p.y * scale.y}));
    list.addLine(pts, width, toGfx(startColor), toGfx(endColor), z, gameObject().layer());
}

}  // namespace rot
