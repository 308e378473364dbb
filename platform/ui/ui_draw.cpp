// Every drawing call of the UI toolkit lives here, so a change of the drawing layer's API touches
// only this file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/graphics.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {

namespace {

// Combines the colour's own alpha with the inherited one, for example 0.5 * 0.5 = 0.25. A product
// that is not finite becomes 0, so the `color.a <= 0` checks in the drawing functions skip it.
// Red, green and blue pass through unclamped.
gfx::Color toGfx(Color c, float alpha) {
    return {c.r, c.g, c.b, std::clamp(std::isfinite(c.a * alpha) ? c.a * alpha : 0.0f, 0.0f, 1.0f)};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Maps canvas units (y up) to window pixels (y down). A rect's top edge becomes its y: with scale
// 2 and a 1080 pixel high window, {10, 20, 100, 50} gives y = 1080 - 70 * 2 = 940 and the pixel
// rect {20, 940, 200, 100}.
struct ScreenMap {
    float scale, screenH;
    gfx::RectF rect(const Rect& r) const {
        return {r.x * scale, screenH - (r.y + r.h) * scale, r.w * scale, r.h * scale};
    }
    gfx::Vec2 point(Vec2 p) const { return {p.x * scale, screenH - p.y * scale}; }
    // Rounds outwards, so pixels that the mask covers only partly stay visible.
    gfx::RectI clip(const Rect& r) const {
        const float x0 = std::floor(r.x * scale), y0 = std::floor(screenH - (r.y + r.h) * scale);
        const float x1 = std::ceil((r.x + r.w) * scale), y1 = std::ceil(screenH - r.y * scale);
        auto toInt = [](float v) {
            // Converting a float outside int's range is undefined, so the value is bounded first.
            // Differences of up to 2e8 still fit in an int.
            return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0f, -1e8f, 1e8f));
        };
        return {toInt(x0), toInt(y0), std::max(0, toInt(x1) - toInt(x0)),
                std::max(0, toInt(y1) - toInt(y0))};
    }
};

// The rect with the sprite's aspect ratio that fits inside r, centred.
Rect fitAspect(const Rect& r, gfx::SpriteSize size) {
    // Nothing sensible can be fitted to an empty sprite or rect, and the divisions below need
    // non-zero sides.
    if (size.w <= 0 || size.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float aspect = float(size.w) / float(size.h);
    // The rect is wider than the sprite, so the height decides: a square sprite in a 200 x 100
    // rect becomes 100 wide and moves right by 50. Otherwise the width decides.
    if (r.w / r.h > aspect) {
        const float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    const float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

// A sector of the rect from the origin's direction, `amount` of a full turn: a fan of triangles
// through the rect's corners, so the edges stay straight.
void drawRadial(gfx::RenderBackend& backend, const ScreenMap& map, const Rect& r, const Image& img,
                gfx::Color color, gfx::TextureId texture) {
    const float amount = img.fillAmount();
    if (amount <= 0) return;
    constexpr float kPi = 3.14159265358979323846f;
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f, hw = r.w * 0.5f, hh = r.h * 0.5f;
    if (!(hw > 0) || !(hh > 0)) return;
    // The double modulo also brings negative origins into 0..3, so -1 becomes 3.
    const int origin = ((img.fillOrigin % 4) + 4) % 4;
    // With y up, the origins 0, 1, 2 and 3 start at the bottom, right, top and left.
    const float start = (origin == 0   ? -0.5f
                         : origin == 1 ? 0.0f
                         : origin == 2 ? 0.5f
                                       : 1.0f) *
                        kPi;
    // Angles grow counter-clockwise while y points up, so a clockwise fill needs a negative sweep.
    const float sweep = 2 * kPi * amount * (img.fillClockwise ? -1.0f : 1.0f);
    // The angles are kept relative to `start`, running from 0 to `sweep`. Corners that fall
    // between become extra fan points; without them a triangle would cut straight across the
    // corner.
    std::vector<float> angles{0.0f};
    const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                              std::atan2(-hh, hw)};
    for (float c : corners) {
        // Every turn of this corner that lies strictly inside the sweep.
        for (int k = -2; k <= 2; ++k) {
            const float rel = c + float(k) * 2 * kPi - start;
            // Example: on a square, a clockwise quarter from the top has start 90 and sweep -90
            // degrees. The top-right corner at 45 gives rel = -45 and is added, so the fan has two
            // triangles.
            if (sweep > 0 ? (rel > 0 && rel < sweep) : (rel < 0 && rel > sweep))
                angles.push_back(rel);
        }
    }
    angles.push_back(sweep);
    // Sorted in the direction of the sweep, so that neighbouring entries bound one triangle each.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    auto edgePoint = [&](float rel) {
        const float a = start + rel, dx = std::cos(a), dy = std::sin(a);
        // Distance along the ray to the vertical and to the horizontal sides; the nearer one is
        // where the ray leaves the rect. A ray almost parallel to a pair of sides gets a huge
        // distance, so the other pair decides.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{cx + dx * t, cy + dy * t};
    };
    auto vertex = [&](Vec2 p) {
        // Texture coordinates run from the top, hence the flipped second value.
        return gfx::Vertex{map.point(p), color, {(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h}};
    };
    std::vector<gfx::Vertex> tris;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(vertex({cx, cy}));
        tris.push_back(vertex(edgePoint(angles[i])));
        tris.push_back(vertex(edgePoint(angles[i + 1])));
    }
    backend.drawTriangles(tris.data(), int(tris.size()), texture);
}

void drawImage(gfx::RenderBackend& backend, gfx::SpriteLibrary& sprites, const ScreenMap& map,
               Rect r, const Image& img, float alpha) {
    const gfx::Color color = toGfx(times(img.color, img.stateTint), alpha);
    if (color.a <= 0) return;
    gfx::TextureId tex = gfx::kNoTexture;
    gfx::SpriteSize size{1, 1};
    if (!img.sprite.empty()) {
        // The rect is fitted before the texture is requested, because the request passes the
        // longer side in window pixels.
        if (img.preserveAspect) r = fitAspect(r, sprites.size(img.sprite));
        const gfx::SpriteTexture t =
            sprites.texture(img.sprite, backend, std::max(r.w, r.h) * map.scale);
        tex = t.id;
        size = t.size;
    }
    const float a = img.fillAmount();
    // The radial fill computes its own geometry, so it leaves before the straight crop below.
    if (img.fillMethod == FillMethod::Radial360) {
        drawRadial(backend, map, r, img, color, tex);
        return;
    }
    // The filled part as fractions of the rect (x, y from the bottom-left, canvas orientation).
    float fx = 0, fy = 0, fw = 1, fh = 1;
    if (img.fillMethod == FillMethod::Horizontal) {
        fw = a;
        // Origin 1 keeps the right end (the top end for a vertical fill): an amount of 0.25 gives
        // fx = 0.75 and fw = 0.25. Other origins keep the left or bottom end.
        fx = img.fillOrigin == 1 ? 1 - a : 0;
    } else if (img.fillMethod == FillMethod::Vertical) {
        fh = a;
        fy = img.fillOrigin == 1 ? 1 - a : 0;
    }
    if (fw <= 0 || fh <= 0) return;
    const Rect part{r.x + r.w * fx, r.y + r.h * fy, r.w * fw, r.h * fh};
    if (tex == gfx::kNoTexture) {
        theme::drawPanel(backend, map.rect(part), color, map.scale);
        return;
    }
    // The source is cropped along with the target, so a partial fill reveals the picture instead
    // of squeezing it. Source y counts from the top: a quarter filled from the bottom of a 100
    // high sprite reads y = 75, height 25.
    const gfx::RectF src{float(size.w) * fx, float(size.h) * (1 - fy - fh), float(size.w) * fw,
                         float(size.h) * fh};
    backend.drawTexture(tex, &src, map.rect(part), 0, {}, false, false, color);
}

void drawRawImage(gfx::RenderBackend& backend, gfx::SpriteLibrary& sprites, const ScreenMap& map,
                  const Rect& r, const RawImage& img, float alpha) {
    const gfx::Color color = toGfx(times(img.color, img.stateTint), alpha);
    if (color.a <= 0) return;
    if (img.texture.empty()) {
        theme::drawPanel(backend, map.rect(r), color, map.scale);
        return;
    }
    backend.drawTexture(sprites.texture(img.texture, backend, std::max(r.w, r.h) * map.scale).id,
                        nullptr, map.rect(r), 0, {}, false, false, color);
}

void drawLabel(gfx::TextRenderer& text, gfx::FontMetrics& metrics, const ScreenMap& map,
               const Rect& r, const Label& label, float alpha) {
    const float a = label.color.a * label.stateTint.a * alpha;
    // Written as a negation so that a NaN alpha is rejected too.
    if (!(a > 0) || label.text().empty()) return;
    const gfx::TextLayout& layout = label.layout(metrics, {r.w, r.h});
    // The tint's own alpha stays 1 because the combined alpha goes to draw() separately; otherwise
    // the state tint's alpha would count twice.
    const gfx::Color tint{label.stateTint.r, label.stateTint.g, label.stateTint.b, 1};
    text.draw(layout, map.point({r.x, r.y + r.h}), tint, std::clamp(a, 0.0f, 1.0f), map.scale);
}

// Strict comparisons: rects that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Lays out again just before drawing, so changes made since beginFrame() are shown. The backend's
// size is used unless setScreenSize() fixed one. Layout and drawing pick the same font metrics, so
// labels are measured and drawn alike.
void UiSystem::drawInto(gfx::RenderBackend& backend, gfx::SpriteLibrary& sprites,
                        gfx::TextRenderer& text) {
    if (!screenFixed_)
        screen_ = {float(std::max(1, backend.width())), float(std::max(1, backend.height()))};
    layoutPass(metrics_ ? metrics_ : &text.fonts());
    drawNodes(backend, sprites, text);
}

void UiSystem::drawNodes(gfx::RenderBackend& backend, gfx::SpriteLibrary& sprites,
                         gfx::TextRenderer& text) {
    gfx::FontMetrics& metrics = metrics_ ? *metrics_ : text.fonts();
    // The nodes stand in visiting order, parents before children and lower canvases first, so
    // later ones paint over earlier ones.
    for (const Node& n : nodes_) {
        if (!(n.alpha > 0)) continue;
        if (n.clipped && !overlaps(n.rect, n.clip)) continue;  // scrolled out of its mask
        // The handle and active state are checked again because the object may have changed since
        // the layout pass.
        GameObject* o = n.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        const ScreenMap map{canvases_[n.canvas].scale, screen_.y};
        // Every skip of a node comes before this push, which keeps it paired with the pop below.
        if (n.clipped) backend.pushClip(map.clip(n.clip));
        for (const auto& c : o->components()) {
            if (c->isDestroyed() || !c->enabled()) continue;
            // The kind bits establish the concrete type, which is what permits the static casts.
            const uint32_t k = kinds::of(*c);
            if (k & kinds::kImage)
                drawImage(backend, sprites, map, n.rect, static_cast<const Image&>(*c), n.alpha);
            else if (k & kinds::kRawImage)
                drawRawImage(backend, sprites, map, n.rect, static_cast<const RawImage&>(*c),
                             n.alpha);
            else if (k & kinds::kLabel)
                drawLabel(text, metrics, map, n.rect, static_cast<const Label&>(*c), n.alpha);
        }
        if (n.clipped) backend.popClip();
    }
}

}  // namespace rot::ui
