// One frame's drawing as a list of items: sprites, coloured triangles, text and rectangles, each
// with a depth z, a layer (0-31) and its submission order.
//
// World pass (execute): items are in world units (y up) and go through an OrthoCamera; a larger z
// is drawn first (behind), equal z keeps submission order, and layers outside the camera's
// culling mask are skipped. Screen pass (executeScreen): items are in screen pixels (y down),
// drawn in list order (call sort() first to order them by z), and clip items limit what follows.
//
// Rotations turn from +x toward +y of the item's space: counter-clockwise on screen for world
// items, clockwise for screen items. Non-finite z reads as 0; items on layers outside 0..31 are
// never drawn.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_renderer.h"

namespace rot::gfx {

// World units per sprite pixel when a sprite is drawn at its native size.
inline constexpr float kSpritePixelsPerUnit = 100.0f;

struct SpriteDraw {
    std::string sprite;
    Vec2 center;
    // Drawn size; a negative side mirrors, a zero side takes the native size (world: pixels /
    // kSpritePixelsPerUnit).
    Vec2 size;
    float rotationDegrees = 0;
    bool flipX = false;
    bool flipY = false;
    Color tint{1, 1, 1, 1};
};

struct GeometryDraw {
    std::vector<Vertex> vertices;  // triangles
    std::string sprite;            // texture through uv; empty: untextured
};

struct TextDraw {
    TextLayout layout;
    Vec2 origin;      // where the layout box's top-left corner goes
    float scale = 1;  // item units per layout unit (world units, or pixels on screen)
    Color tint{1, 1, 1, 1};
    float alpha = 1;
};

struct RectDraw {
    RectF rect;  // world: x, y of the bottom-left corner; screen: top-left
    Color color;
    float outline = 0;  // above 0: only an outline this thick (item units)
};

struct ClipPush {
    RectI rect;  // screen pixels; ignored in the world pass
};
struct ClipPop {};

using DrawPayload = std::variant<SpriteDraw, GeometryDraw, TextDraw, RectDraw, ClipPush, ClipPop>;

struct DrawItem {
    float z = 0;
    int layer = 0;
    uint32_t order = 0;
    DrawPayload payload;
};

class DrawList {
  public:
    void clear();
    void add(DrawPayload payload, float z = 0, int layer = 0);
    void addSprite(SpriteDraw sprite, float z = 0, int layer = 0) {
        add(std::move(sprite), z, layer);
    }
    void addTriangles(std::vector<Vertex> vertices, float z = 0, int layer = 0,
                      std::string sprite = {});
    // A polyline with a colour running from start to end (see appendLine).
    void addLine(const std::vector<Vec2>& points, float width, Color start, Color end, float z = 0,
                 int layer = 0);
    void addText(TextDraw text, float z = 0, int layer = 0) { add(std::move(text), z, layer); }
    void addRect(RectDraw rect, float z = 0, int layer = 0) { add(rect, z, layer); }
    void pushClip(const RectI& rect) { add(ClipPush{rect}); }
    void popClip() { add(ClipPop{}); }

    // Orders items back to front: larger z first, equal z by submission order.
    void sort();
    const std::vector<DrawItem>& items() const { return items_; }
    size_t size() const { return items_.size(); }

    // Sorts, then draws the items the camera's culling mask lets through.
    void execute(RenderBackend& backend, SpriteLibrary& sprites, TextRenderer& text,
                 const OrthoCamera& camera);
    // Draws the items in list order as screen pixels, honouring clips (unclosed ones are closed
    // at the end). Layers whose bit is clear in `layerMask` are skipped.
    void executeScreen(RenderBackend& backend, SpriteLibrary& sprites, TextRenderer& text,
                       uint32_t layerMask = 0xFFFFFFFFu);

  private:
    std::vector<DrawItem> items_;
    uint32_t nextOrder_ = 0;
    bool sorted_ = true;
};

}  // namespace rot::gfx
