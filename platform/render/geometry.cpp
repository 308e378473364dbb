/*
 * Turns polylines, pies and convex polygons into separate triangles, three vertices each, with
 * shared corners repeated. The builders append to the caller's vector and keep what it already
 * holds, so several shapes can be gathered for one draw call. Input is checked before the first
 * append, so a rejected shape leaves the vector as it was.
 */
#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>

namespace rot::gfx {

namespace {

constexpr float kPi = 3.14159265358979323846f;

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void appendLine(std::vector<Vertex>& out, const Vec2* points, int count, float width, Color start,
                Color end) {
    if (!points || count < 2 || !std::isfinite(width) || width <= 0) return;
    for (int i = 0; i < count; ++i)
        if (!isFinite(points[i])) return;
    // Colours go by distance, so the full length is needed before any quad is built: points at x =
    // 0, 1 and 4 give the middle one t = 1 / 4.
    float total = 0;
    for (int i = 1; i < count; ++i) {
        const Vec2 d = points[i] - points[i - 1];
        total += std::sqrt(d.x * d.x + d.y * d.y);
    }
    float along = 0;
    const float half = width / 2;
    for (int i = 1; i < count; ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        const Vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const float t0 = total > 0 ? along / total : 0;
        along += len;
        const float t1 = total > 0 ? along / total : 1;
        // A repeated point makes a segment without a direction, and dividing by its length would
        // give NaN. If all points coincide, nothing is appended.
        if (len <= 0) continue;
        // n is perpendicular to the segment and half the width long: direction (1, 0) with width 2
        // gives (0, 1), putting v0 and v1 2 apart. Each quad ends square at its points, and bends
        // get no joining piece.
        const Vec2 n{-d.y / len * half, d.x / len * half};
        const Color c0 = lerp(start, end, t0), c1 = lerp(start, end, t1);
        const Vertex v0{a + n, c0, {0, 0}}, v1{a - n, c0, {0, 1}};
        const Vertex v2{b + n, c1, {1, 0}}, v3{b - n, c1, {1, 1}};
        out.insert(out.end(), {v0, v1, v2, v2, v1, v3});
    }
}

void appendRadialFill(std::vector<Vertex>& out, Vec2 center, float radius, float fraction,
                      float startDegrees, Color color, int segments) {
    if (!isFinite(center) || !std::isfinite(radius) || radius <= 0 || !std::isfinite(fraction) ||
        !std::isfinite(startDegrees))
        return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0) return;
    segments = std::clamp(segments, 3, 256);
    // The slice count shrinks with the fraction, rounded up: 64 segments at 0.25 make 16 slices,
    // and at 0.01 still 1. The sweep is divided evenly among them, so rounding doesn't change the
    // angle covered.
    const int slices = std::max(1, static_cast<int>(std::ceil(segments * fraction)));
    const float start = startDegrees * kPi / 180.0f;
    const float sweep = fraction * 2 * kPi;
    auto at = [&](float angle) {
        const Vec2 p{center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius};
        return Vertex{p, color, {0.5f + std::cos(angle) * 0.5f, 0.5f + std::sin(angle) * 0.5f}};
    };
    const Vertex c{center, color, {0.5f, 0.5f}};
    for (int i = 0; i < slices; ++i) {
        // Both angles come from the index instead of a running sum, so a slice ends exactly where
        // the next begins and no rounding error builds up.
        const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(slices);
        const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(slices);
        out.insert(out.end(), {c, at(a0), at(a1)});
    }
}

void appendConvexPolygon(std::vector<Vertex>& out, const Vec2* points, int count, Color color) {
    if (!points || count < 3) return;
    for (int i = 0; i < count; ++i)
        if (!isFinite(points[i])) return;
    // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4). Convexity is not checked;
    // the fan of a concave outline can spill outside it.
    for (int i = 1; i + 1 < count; ++i)
        out.insert(out.end(), {Vertex{points[0], color, {}}, Vertex{points[i], color, {}},
                               Vertex{points[i + 1], color, {}}});
}

}  // namespace rot::gfx
