#include "platform/ui/theme.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rot::ui::theme {

namespace {

gfx::Color shaded(gfx::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

// The body and the straight border edges are rectangles (a software renderer fills those fast);
// only the four corners are triangles. No two parts overlap, so a translucent panel stays even.
void drawPanel(gfx::RenderBackend& backend, const gfx::RectF& rect, gfx::Color color, float scale) {
    const float side = std::min(rect.w, rect.h);
    if (!(side >= kMinRoundedSide) || !std::isfinite(scale) || !std::isfinite(side)) {
        backend.fillRect(rect, color);
        return;
    }
    const float r = std::min(kCornerRadius * scale, side / 3);
    const float b = std::clamp(kBorderWidth * scale, 1.0f, r / 2);
    const gfx::Color edge = shaded(color, kBorderShade);
    const float x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    // Body: the middle band and the two side bands inside the border.
    backend.fillRect({x + r, y + b, w - 2 * r, h - 2 * b}, color);
    backend.fillRect({x + b, y + r, r - b, h - 2 * r}, color);
    backend.fillRect({x + w - r, y + r, r - b, h - 2 * r}, color);
    // Border edges.
    backend.fillRect({x + r, y, w - 2 * r, b}, edge);
    backend.fillRect({x + r, y + h - b, w - 2 * r, b}, edge);
    backend.fillRect({x, y + r, b, h - 2 * r}, edge);
    backend.fillRect({x + w - b, y + r, b, h - 2 * r}, edge);
    // Corners: a quarter disc of the body and a quarter ring of the border each.
    constexpr float kQuarter = 1.57079632679f;
    const std::array<gfx::Vec2, 4> centres = {
        {{x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}}};
    std::array<gfx::Vertex, 4 * kCornerSegments * 9> v{};
    int n = 0;
    for (int c = 0; c < 4; ++c) {
        const float start = 2 * kQuarter + static_cast<float>(c) * kQuarter;
        const gfx::Vec2 o = centres[static_cast<size_t>(c)];
        for (int s = 0; s < kCornerSegments; ++s) {
            const float a0 = start + kQuarter * static_cast<float>(s) / kCornerSegments;
            const float a1 = start + kQuarter * static_cast<float>(s + 1) / kCornerSegments;
            const gfx::Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            const gfx::Vec2 i0{o.x + (r - b) * d0.x, o.y + (r - b) * d0.y};
            const gfx::Vec2 i1{o.x + (r - b) * d1.x, o.y + (r - b) * d1.y};
            const gfx::Vec2 o0{o.x + r * d0.x, o.y + r * d0.y};
            const gfx::Vec2 o1{o.x + r * d1.x, o.y + r * d1.y};
            v[n++] = {o, color, {}};
            v[n++] = {i0, color, {}};
            v[n++] = {i1, color, {}};
            v[n++] = {o0, edge, {}};
            v[n++] = {o1, edge, {}};
            v[n++] = {i0, edge, {}};
            v[n++] = {i0, edge, {}};
            v[n++] = {o1, edge, {}};
            v[n++] = {i1, edge, {}};
        }
    }
    backend.drawTriangles(v.data(), n);
}

}  // namespace rot::ui::theme
