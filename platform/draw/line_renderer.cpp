#include "platform/draw/line_renderer.h"

#include "platform/core/game_object.h"

namespace rot {

void LineRenderer::addDrawItems(gfx::DrawList& list) const {
    if (points.size() < 2) return;
    std::vector<gfx::Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) pts.push_back(toGfx(p));
    list.addLine(pts, width, toGfx(startColor), toGfx(endColor), z, gameObject().layer());
}

}  // namespace rot
