// UiSystem: lays out the screen-space canvases, routes pointers to their widgets and draws them.
//
//   engine.addSystem(std::make_unique<InputSystem>(engine));   // or SdlInputSystem
//   auto& ui = engine.addSystem(std::make_unique<ui::UiSystem>(engine));
//   ... each frame the render system calls ui.drawInto(backend, sprites, text) after the world.
//
// In beginFrame (after the input system, so before the fixed steps of the same frame) it runs the
// layout pass and delivers the frame's pointer events in arrival order, each pointer on its own
// (mouse and any number of touches at once). Hit tests find the top-most element under the point
// whose graphic is a ray-cast target, skipping subtrees under a CanvasGroup that blocks no ray
// casts and points outside a RectMask. Only objects active in the hierarchy take part.
//
// Coordinates: screen points are window pixels, y down. Canvas points are the canvas's units
// (reference pixels), y up, origin at the canvas's bottom-left corner. The screen size is Input's
// window size (or setScreenSize()); drawInto lays out again at the backend's size, so window
// pixels and drawable pixels are taken to be the same (no high-DPI scaling).
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/transform.h"
#include "platform/render/font.h"
#include "platform/ui/pointer_events.h"

namespace rot {
class Input;
namespace gfx {
class RenderBackend;
class SpriteLibrary;
class TextRenderer;
}  // namespace gfx
}  // namespace rot

namespace rot::ui {

class Canvas;
class ScrollRect;
using Rect = RectTransform::Rect;

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);

    // Pointers move at least this many screen pixels from the press before a drag begins
    // (and a click is no longer possible).
    float dragThreshold = 10.0f;

    // The metrics labels are measured with by the layout pass (content size fitters on labels).
    // Without one, the pass before routing sizes such labels by their own rect and drawInto uses
    // its text renderer's fonts; so a program sets its FontCache here. Must outlive the system
    // (or be reset to null).
    void setFontMetrics(gfx::FontMetrics* metrics) { metrics_ = metrics; }
    // The screen size used when there is no Input service (Input's window size wins otherwise).
    void setScreenSize(int w, int h);
    Vec2 screenSize() const { return screen_; }

    // Lays out every canvas now (layout groups, fitters, scroll contents) and refreshes the list
    // hit tests and drawing use.
    void rebuildLayout();

    // Draws every canvas into `backend`, canvases by sort order, children over their parents.
    void drawInto(gfx::RenderBackend& backend, gfx::SpriteLibrary& sprites,
                  gfx::TextRenderer& text);

    // ---- coordinates (valid for any object under a canvas; others use a default canvas) ----
    // Screen pixels per canvas unit for the canvas that holds `object`.
    float canvasScale(const GameObject& object) const;
    // The size of that canvas in its units.
    Vec2 canvasSize(const GameObject& object) const;
    Vec2 screenToCanvas(const GameObject& object, Vec2 screen) const;
    Vec2 canvasToScreen(const GameObject& object, Vec2 canvasPoint) const;
    // The rect of a UI object in canvas units, computed from the tree as it stands.
    Rect canvasRectOf(const GameObject& object) const;
    // The object's rect in `space`'s local coordinates (origin at space's pivot), e.g. to move an
    // element under another panel to where it is seen now.
    Rect rectInSpaceOf(const GameObject& object, const GameObject& space) const;
    // A screen point in the object's local coordinates (origin at its pivot, canvas units, y up).
    Vec2 screenToLocal(const GameObject& object, Vec2 screen) const;
    // The screen position of the object's pivot.
    Vec2 pivotOnScreen(const GameObject& object) const;
    // The screen position of the centre of the object's rect (where a tap on it lands).
    Vec2 centerOnScreen(const GameObject& object) const;

    // ---- hit testing and state ----
    // The top-most ray-cast target under a screen point as of the last layout pass, or nullptr.
    GameObject* hitTest(Vec2 screen) const;
    // False when an enclosing CanvasGroup turns interaction off.
    bool groupsAllowInteraction(const GameObject& object) const;
    // The summed CanvasGroup alpha over the object.
    float groupAlpha(const GameObject& object) const;
    // True when the last layout pass showed some of the object's rect (inside every mask).
    bool isVisible(const GameObject& object) const;
    // The selected object (see SelectHandler), or nullptr.
    GameObject* selected() const { return selected_.get(); }
    // Selects an object (nullptr clears): the old one gets onDeselect, the new one onSelect.
    void setSelected(GameObject* object);
    // Pointers now held down (touches and the mouse button).
    int heldPointerCount() const;
    // True when this pointer is dragging something.
    bool isDragging(int pointerId) const;

    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

  private:
    struct Node {
        ObjectHandle object;
        Rect rect;
        Rect clip;
        bool clipped = false;
        bool hittable = false;  // a ray-cast target that no canvas group hides
        float alpha = 1;
        int canvas = 0;
    };
    struct CanvasInfo {
        ObjectHandle root;
        float scale = 1;
        Vec2 size;
    };
    struct PointerTrack {
        Vec2 position, pressPosition;
        bool held = false;
        bool dragging = false;
        bool clickEligible = false;
        ObjectHandle pressed, clickTarget, dragTarget, dragged;
        std::vector<ObjectHandle> hoverChain;  // the hit object and its ancestors
    };

    void layoutPass(gfx::FontMetrics* metrics);
    void visit(GameObject& object, const Rect& parentRect, Rect clip, bool clipped, float alpha,
               bool blocks, int canvas, std::vector<ScrollRect*>& scrolls);
    void routeFrame(const Input& input);
    void pointerDown(int id, Vec2 pos);
    void pointerMove(int id, Vec2 pos);
    void pointerUp(int id, Vec2 pos, bool cancelled);
    void updateHover(int id, PointerTrack& track, GameObject* hit);
    PointerEvent eventFor(int id, const PointerTrack& track, Vec2 delta) const;
    const Canvas* canvasOf(const GameObject& object, const GameObject** root) const;
    float scaleFor(const Canvas* canvas) const;
    void drawNodes(gfx::RenderBackend& backend, gfx::SpriteLibrary& sprites,
                   gfx::TextRenderer& text);

    Engine& engine_;
    gfx::FontMetrics* metrics_ = nullptr;
    gfx::FontMetrics* passMetrics_ = nullptr;
    Vec2 screen_{1280, 720};
    bool screenFixed_ = false;
    std::vector<Node> nodes_;
    std::vector<CanvasInfo> canvases_;
    std::vector<uint32_t> nodeOfSlot_;  // object slot index -> node + 1 (0: none)
    std::unordered_map<int, PointerTrack> tracks_;
    ObjectHandle selected_;
};

}  // namespace rot::ui
