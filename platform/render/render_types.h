// Small value types of the drawing layer: points, rectangles, colours, vertices, texture ids.
//
// Screen coordinates are pixels with y going down from the top-left corner. Float maths throughout.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rot::gfx {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

// A rectangle by its top-left corner and size.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectF&) const = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// Colour with float channels in 0..1 (not premultiplied).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color fromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Channel-wise product: a tint applied over a colour.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// Converts a channel in 0..1 to 0..255; NaN reads as 0 and out-of-range values are clamped.
inline uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

// A vertex of coloured, optionally textured geometry. uv is in 0..1 of the texture.
struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

// A texture made by one backend; 0 is "no texture". Ids are never reused by a backend.
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

inline bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool isFinite(const RectF& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// The overlap of two rectangles; empty (w = h = 0) when they do not meet.
inline RectI intersect(const RectI& a, const RectI& b) {
    const long long x0 = a.x > b.x ? a.x : b.x;
    const long long y0 = a.y > b.y ? a.y : b.y;
    const long long x1 =
        std::min(static_cast<long long>(a.x) + a.w, static_cast<long long>(b.x) + b.w);
    const long long y1 =
        std::min(static_cast<long long>(a.y) + a.h, static_cast<long long>(b.y) + b.h);
    if (x1 <= x0 || y1 <= y0) return {static_cast<int>(x0), static_cast<int>(y0), 0, 0};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

}  // namespace rot::gfx
