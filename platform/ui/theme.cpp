#include "platform/ui/theme.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rot::ui::theme {

namespace {

constexpr int kPathPoints = 4 * (kCornerSegments + 1);
using Path = std::array<gfx::Vec2, kPathPoints>;

// The outline of a rounded rectangle, corner by corner, clockwise on screen.
Path roundedPath(const gfx::RectF& r, float radius) {
    constexpr float kHalfPi = 1.57079632679f;
    const std::array<gfx::Vec2, 4> centres = {{{r.x + r.w - radius, r.y + radius},
                                               {r.x + r.w - radius, r.y + r.h - radius},
                                               {r.x + radius, r.y + r.h - radius},
                                               {r.x + radius, r.y + radius}}};
    Path p{};
    int i = 0;
    for (int c = 0; c < 4; ++c) {
        const float start = -kHalfPi + static_cast<float>(c) * kHalfPi;
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = start + kHalfPi * static_cast<float>(s) / kCornerSegments;
            p[i++] = {centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)};
        }
    }
    return p;
}

gfx::Color shaded(gfx::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

void drawPanel(gfx::RenderBackend& backend, const gfx::RectF& rect, gfx::Color color, float scale) {
    const float side = std::min(rect.w, rect.h);
    if (!(side >= kMinRoundedSide) || !std::isfinite(scale) || !std::isfinite(side)) {
        backend.fillRect(rect, color);
        return;
    }
    const float radius = std::min(kCornerRadius * scale, side / 3);
    const float border = std::clamp(kBorderWidth * scale, 1.0f, radius / 2);
    const Path outer = roundedPath(rect, radius);
    const gfx::RectF inner{rect.x + border, rect.y + border, rect.w - 2 * border,
                           rect.h - 2 * border};
    const Path in = roundedPath(inner, radius - border);
    const gfx::Color edge = shaded(color, kBorderShade);
    std::array<gfx::Vertex, kPathPoints * 9> v{};
    int n = 0;
    const gfx::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    for (int i = 0; i < kPathPoints; ++i) {
        const int j = (i + 1) % kPathPoints;
        // The fill: a fan from the centre over the inner outline.
        v[n++] = {centre, color, {}};
        v[n++] = {in[i], color, {}};
        v[n++] = {in[j], color, {}};
        // The border: the band between the two outlines.
        v[n++] = {outer[i], edge, {}};
        v[n++] = {outer[j], edge, {}};
        v[n++] = {in[i], edge, {}};
        v[n++] = {in[i], edge, {}};
        v[n++] = {outer[j], edge, {}};
        v[n++] = {in[j], edge, {}};
    }
    backend.drawTriangles(v.data(), n);
}

}  // namespace rot::ui::theme
