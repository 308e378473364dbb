/*
 * Collects draw payloads with a depth, a layer and a submission number, then replays them to a
 * backend. Both passes use the same draw helpers; a Mapping either takes points and lengths
 * through a camera or leaves them as pixels. add() tracks whether depth order still holds, so
 * sort() can return early. execute() sorts by itself, while executeScreen() keeps the list's order
 * because its clip items act on whatever comes after them.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/geometry.h"

namespace rot::gfx {

namespace {

// The range test must come first: shifting a 32-bit value by a negative count or by 32 or more is
// undefined.
bool layerInMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Where screen-space geometry of an item lands: identity for the screen pass, the camera for the
// world pass.
struct Mapping {
    // Null selects the screen pass. Otherwise the camera is borrowed and must outlive the Mapping.
    const OrthoCamera* camera = nullptr;
    Vec2 point(Vec2 p) const { return camera ? camera->worldToScreen(p) : p; }
    float length(float l) const { return camera ? l * camera->pixelsPerUnit() : l; }
};

void drawSprite(const SpriteDraw& s, const Mapping& m, RenderBackend& backend,
                SpriteLibrary& sprites) {
    if (!isFinite(s.center) || !isFinite(s.size)) return;
    Vec2 size = s.size;
    bool flipX = s.flipX, flipY = s.flipY;
    // A negative side toggles the flip instead of setting it, so width -2 with flipX already true
    // draws 2 wide and unmirrored.
    if (size.x < 0) size.x = -size.x, flipX = !flipX;
    if (size.y < 0) size.y = -size.y, flipY = !flipY;
    // Each zero side is filled on its own: size (2, 0) keeps its width of 2 and takes the native
    // height, whatever the picture's proportions. In the world pass a native side of 50 pixels
    // becomes 0.5 units.
    if (size.x == 0 || size.y == 0) {
        const SpriteSize native = sprites.size(s.sprite);
        const float unit = m.camera ? 1.0f / kSpritePixelsPerUnit : 1.0f;
        if (size.x == 0) size.x = static_cast<float>(native.w) * unit;
        if (size.y == 0) size.y = static_cast<float>(native.h) * unit;
    }
    const Vec2 c = m.point(s.center);
    const float w = m.length(size.x), h = m.length(size.y);
    // The sides are mapped to pixels before this call because the library is given the larger
    // on-screen side, not the world size.
    const TextureId tex = sprites.texture(s.sprite, backend, std::max(w, h)).id;
    if (tex == kNoTexture) return;
    const float angle = std::isfinite(s.rotationDegrees) ? s.rotationDegrees : 0.0f;
    // The rectangle is centred on c and the pivot is its middle, so the sprite turns about its own
    // centre. World angles are negated because the mapping to the screen flips y, which reverses
    // the direction of turning.
    backend.drawTexture(tex, nullptr, {c.x - w / 2, c.y - h / 2, w, h}, m.camera ? -angle : angle,
                        {w / 2, h / 2}, flipX, flipY, s.tint);
}

void drawGeometry(const GeometryDraw& g, const Mapping& m, RenderBackend& backend,
                  SpriteLibrary& sprites) {
    if (g.vertices.size() < 3) return;
    const TextureId tex = g.sprite.empty() ? kNoTexture : sprites.texture(g.sprite, backend);
    // The cap of 16777216 vertices keeps the cast to int in range; vertices beyond it are not
    // drawn.
    const int count = static_cast<int>(std::min<size_t>(g.vertices.size(), 1u << 24));
    if (!m.camera) {
        backend.drawTriangles(g.vertices.data(), count, tex);
        return;
    }
    // The list's vertices stay in world units, so they are mapped in a copy and the same item can
    // be drawn again with another camera. Colours and uv carry over unchanged.
    std::vector<Vertex> mapped(g.vertices.begin(), g.vertices.begin() + count);
    for (Vertex& v : mapped) v.pos = m.point(v.pos);
    backend.drawTriangles(mapped.data(), count, tex);
}

void drawRect(const RectDraw& r, const Mapping& m, RenderBackend& backend) {
    if (!isFinite(r.rect)) return;
    RectF screen = r.rect;
    if (m.camera) {
        // A world rectangle starts at its bottom-left corner but a screen one at its top-left, so
        // the corner with the larger y is mapped. With the default camera, a 1 x 1 rectangle at
        // (0, 0) maps (0, 1) to pixel (640, 288) and is 72 pixels on each side.
        const Vec2 topLeft = m.point({r.rect.x, r.rect.y + r.rect.h});
        screen = {topLeft.x, topLeft.y, m.length(r.rect.w), m.length(r.rect.h)};
    }
    if (r.outline > 0)
        backend.drawRectOutline(screen, r.color, m.length(r.outline));
    else
        backend.fillRect(screen, r.color);
}

void drawText(const TextDraw& t, const Mapping& m, TextRenderer& text) {
    if (!isFinite(t.origin)) return;
    text.draw(t.layout, m.point(t.origin), t.tint, t.alpha, m.length(t.scale));
}

}  // namespace

void DrawList::clear() {
    items_.clear();
    nextOrder_ = 0;
    sorted_ = true;
}

void DrawList::add(DrawPayload payload, float z, int layer) {
    // A NaN depth would break the strict ordering that std::sort relies on.
    if (!std::isfinite(z)) z = 0;
    // Only an item behind the last one breaks the order; equal depths are fine since submission
    // numbers rise. Depths 3, 1 stay sorted, and a following 2 clears the flag.
    if (!items_.empty() && z > items_.back().z) sorted_ = false;
    items_.push_back({z, layer, nextOrder_++, std::move(payload)});
}

void DrawList::addTriangles(std::vector<Vertex> vertices, float z, int layer, std::string sprite) {
    add(GeometryDraw{std::move(vertices), std::move(sprite)}, z, layer);
}

void DrawList::addLine(const std::vector<Vec2>& points, float width, Color start, Color end,
                       float z, int layer) {
    std::vector<Vertex> v;
    appendLine(v, points.data(), static_cast<int>(points.size()), width, start, end);
    if (!v.empty()) addTriangles(std::move(v), z, layer);
}

void DrawList::sort() {
    if (sorted_) return;
    // std::sort is not stable, so the submission number settles equal depths. Items from
    // pushClip() and popClip() sit at z 0 and are sorted too, so afterwards such a pair encloses
    // just the z 0 items added between them.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    sorted_ = true;
}

// Draws one item's picture (clip items draw nothing here).
static void drawPayload(const DrawPayload& payload, const Mapping& m, RenderBackend& backend,
                        SpriteLibrary& sprites, TextRenderer& text) {
    std::visit(
        [&](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            // p is a const reference, so T has to be the decayed type; compared undecayed, no
            // branch would match and nothing would be drawn.
            if constexpr (std::is_same_v<T, SpriteDraw>)
                drawSprite(p, m, backend, sprites);
            else if constexpr (std::is_same_v<T, GeometryDraw>)
                drawGeometry(p, m, backend, sprites);
            else if constexpr (std::is_same_v<T, TextDraw>)
                drawText(p, m, text);
            else if constexpr (std::is_same_v<T, RectDraw>)
                drawRect(p, m, backend);
        },
        payload);
}

void DrawList::execute(RenderBackend& backend, SpriteLibrary& sprites, TextRenderer& text,
                       const OrthoCamera& camera) {
    sort();
    const Mapping m{&camera};
    for (const DrawItem& item : items_) {
        if (!camera.seesLayer(item.layer)) continue;
        drawPayload(item.payload, m, backend, sprites, text);
    }
}

void DrawList::executeScreen(RenderBackend& backend, SpriteLibrary& sprites, TextRenderer& text,
                             uint32_t layerMask) {
    const Mapping m{};
    int openClips = 0;
    for (const DrawItem& item : items_) {
        // Clips are handled before the layer test, so pushes and pops stay paired whatever the
        // mask hides.
        if (const auto* clip = std::get_if<ClipPush>(&item.payload)) {
            backend.pushClip(clip->rect);
            ++openClips;
            continue;
        }
        if (std::holds_alternative<ClipPop>(item.payload)) {
            // A pop without a push from this list is ignored, which leaves clips that were on the
            // backend before this call in place.
            if (openClips > 0) {
                backend.popClip();
                --openClips;
            }
            continue;
        }
        if (!layerInMask(item.layer, layerMask)) continue;
        drawPayload(item.payload, m, backend, sprites, text);
    }
    while (openClips-- > 0) backend.popClip();
}

}  // namespace rot::gfx
