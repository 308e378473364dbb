// Builders of coloured triangles for drawTriangles(): lines with start and end colours, radial
// fills, convex polygons. They work in any 2D space (world or screen); angles turn from +x toward
// +y of that space. Bad input (too few points, non-finite values) appends nothing.
#pragma once

#include <vector>

#include "platform/render/render_types.h"

namespace rot::gfx {

// A polyline `width` wide through `count` points; the colour goes from `start` at the first point
// to `end` at the last, by distance along the line. Each segment is one quad (two triangles).
void appendLine(std::vector<Vertex>& out, const Vec2* points, int count, float width, Color start,
                Color end);

// A pie of a disc: `fraction` (clamped to 0..1) of the full turn from `startDegrees`, drawn with
// `segments` (clamped to 3..256) slices per full turn. uv maps the disc's bounding square to 0..1.
void appendRadialFill(std::vector<Vertex>& out, Vec2 center, float radius, float fraction,
                      float startDegrees, Color color, int segments = 64);

// A convex polygon as a triangle fan from its first point.
void appendConvexPolygon(std::vector<Vertex>& out, const Vec2* points, int count, Color color);

}  // namespace rot::gfx
