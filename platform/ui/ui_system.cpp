/*
 * Flattens the object trees below the enabled root canvases into a list of nodes in paint order,
 * and uses that list to decide which object a pointer touches. Each frame lays out first and then
 * routes input, so hits are tested against fresh rects. Every pointer id has a track that
 * remembers its press, click, drag and hover targets between events. Targets are held as handles
 * and looked up again at each step, because a handler may destroy objects or change the tracks.
 * Window positions have y down, while canvas rects have y up.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace rot::ui {

namespace {

Rect intersectRect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that are apart or only touch give an empty rect, never a negative size. The negated
    // tests also catch NaN.
    if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The object's local scale applied about its pivot (a bar's x scale works as a fill).
Rect scaled(const Rect& r, const GameObject& o, const RectTransform& rt) {
    const Vec3 s = o.transform().localScale;
    if (s.x == 1 && s.y == 1) return r;
    // The pivot stays in place: x = 100, width 200 and scale 0.25 give x = 100, width 50 with
    // pivot 0, but x = 175 with pivot 0.5.
    const float px = r.x + r.w * rt.pivot.x, py = r.y + r.h * rt.pivot.y;
    // A negative scale counts by its size and does not mirror the rect; one that is not finite
    // collapses it to 0.
    const float sx = std::isfinite(s.x) ? std::fabs(s.x) : 0,
                sy = std::isfinite(s.y) ? std::fabs(s.y) : 0;
    return {px - (px - r.x) * sx, py - (py - r.y) * sy, r.w * sx, r.h * sy};
}

// The nearest object from `from` upwards with an active, enabled component implementing H.
template <class H>
std::pair<GameObject*, H*> findHandler(GameObject* from) {
    // Disabled or destroyed components are passed over, so the event can still reach a handler
    // further up. Both results are null when there is none, or when `from` is null.
    for (GameObject* o = from; o; o = o->parent()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (c->isDestroyed() || !c->enabled()) continue;
            if (H* h = dynamic_cast<H*>(c.get())) return {o, h};
        }
    }
    return {nullptr, nullptr};
}

// Unlike findHandler(), this looks at one object only and does not climb. Null is accepted, so
// callers can pass the result of a handle's get() directly.
template <class H>
H* handlerOn(GameObject* o) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return nullptr;
    for (const auto& c : o->components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (H* h = dynamic_cast<H*>(c.get())) return h;
    }
    return nullptr;
}

float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

// Also stops beginFrame() and drawInto() from taking over the window's size. Sides are kept at 1
// or more.
void UiSystem::setScreenSize(int w, int h) {
    screen_ = {float(std::max(1, w)), float(std::max(1, h))};
    screenFixed_ = true;
}

float UiSystem::scaleFor(const Canvas* canvas) const {
    if (!canvas) {
        // Objects outside a canvas are scaled as if under a default one.
        Canvas fallback;
        return fallback.scaleFor(screen_.x, screen_.y);
    }
    return canvas->scaleFor(screen_.x, screen_.y);
}

// Only the topmost ancestor is asked for a Canvas; one placed deeper in the tree has no influence.
// The result is null when that ancestor has none, and `root` may be null if the caller does not
// need it.
const Canvas* UiSystem::canvasOf(const GameObject& object, const GameObject** root) const {
    const GameObject* r = &object;
    while (r->parent()) r = r->parent();
    if (root) *root = r;
    const Canvas* c = r->get<Canvas>();
    return c;
}

float UiSystem::canvasScale(const GameObject& object) const {
    return scaleFor(canvasOf(object, nullptr));
}

Vec2 UiSystem::canvasSize(const GameObject& object) const {
    const float s = canvasScale(object);
    return {screen_.x / s, screen_.y / s};
}

// Divides by the scale and flips y: in a 1080 high window at scale 2, the point {200, 80} becomes
// {100, 500}. canvasToScreen() is the inverse.
Vec2 UiSystem::screenToCanvas(const GameObject& object, Vec2 p) const {
    const float s = canvasScale(object);
    return {p.x / s, (screen_.y - p.y) / s};
}

Vec2 UiSystem::canvasToScreen(const GameObject& object, Vec2 p) const {
    const float s = canvasScale(object);
    return {p.x * s, screen_.y - p.y * s};
}

// Computes the rect from the transforms up the parent chain instead of reading nodes_, so it also
// works for inactive objects. It runs no fitter or layout group: their effect shows only as far as
// an earlier pass wrote it into the transforms.
Rect UiSystem::canvasRectOf(const GameObject& object) const {
    const GameObject* parent = object.parent();
    if (!parent) {
        const Vec2 size = canvasSize(object);
        if (object.get<Canvas>() || !object.rectIfAny()) return {0, 0, size.x, size.y};
        return object.rectIfAny()->rectIn({0, 0, size.x, size.y});
    }
    const Rect pr = canvasRectOf(*parent);
    const RectTransform* rt = object.rectIfAny();
    // An object without a rect transform counts as a point at its parent's centre.
    if (!rt) return {pr.x + pr.w * 0.5f, pr.y + pr.h * 0.5f, 0, 0};
    return scaled(rt->rectIn(pr), object, *rt);
}

// Moves the origin to the pivot of `space` without undoing any scale. Each rect is in the units of
// its own canvas, so both objects should be under the same one.
Rect UiSystem::rectInSpaceOf(const GameObject& object, const GameObject& space) const {
    const Rect r = canvasRectOf(object), s = canvasRectOf(space);
    const RectTransform* srt = space.rectIfAny();
    const Vec2 pivot = srt ? srt->pivot : Vec2{0.5f, 0.5f};
    const float ox = s.x + s.w * pivot.x, oy = s.y + s.h * pivot.y;
    return {r.x - ox, r.y - oy, r.w, r.h};
}

// The result is in canvas units measured from the object's pivot, so a press exactly on the pivot
// gives {0, 0}.
Vec2 UiSystem::screenToLocal(const GameObject& object, Vec2 screen) const {
    const Vec2 c = screenToCanvas(object, screen);
    const Rect r = canvasRectOf(object);
    const RectTransform* rt = object.rectIfAny();
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    return {c.x - (r.x + r.w * pivot.x), c.y - (r.y + r.h * pivot.y)};
}

Vec2 UiSystem::pivotOnScreen(const GameObject& object) const {
    const Rect r = canvasRectOf(object);
    const RectTransform* rt = object.rectIfAny();
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    return canvasToScreen(object, {r.x + r.w * pivot.x, r.y + r.h * pivot.y});
}

Vec2 UiSystem::centerOnScreen(const GameObject& object) const {
    const Rect r = canvasRectOf(object);
    return canvasToScreen(object, {r.x + r.w / 2, r.y + r.h / 2});
}

// One enabled group that is not interactable blocks everything below it. A group that ignores its
// parents still applies its own setting before the walk ends; a disabled group is skipped
// entirely, including that flag.
bool UiSystem::groupsAllowInteraction(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->get<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

// Alphas multiply up the chain: 0.5 inside 0.5 gives 0.25. visit() applies the same rule on its
// way down.
float UiSystem::groupAlpha(const GameObject& object) const {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->get<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 0.0f;
        if (g->ignoreParentGroups) break;
    }
    return a;
}

// Answers from the last layout pass, and looks only at size and clipping, not at alpha. Entries in
// nodeOfSlot_ are node indices plus one, so 0 means the slot has no node.
bool UiSystem::isVisible(const GameObject& object) const {
    const uint32_t slot = object.slotId().index;
    if (slot >= nodeOfSlot_.size() || nodeOfSlot_[slot] == 0) return false;
    const Node& n = nodes_[nodeOfSlot_[slot] - 1];
    // A slot may meanwhile belong to another object, so the handle must match as well.
    if (!(n.object == object.handle())) return false;
    if (!n.clipped) return n.rect.w > 0 && n.rect.h > 0;
    const Rect v = intersectRect(n.rect, n.clip);
    return v.w > 0 && v.h > 0;
}

void UiSystem::rebuildLayout() {
    layoutPass(metrics_);
}

// Rebuilds the node list from scratch. The slot table keeps its size and is only zeroed, which
// avoids allocating it again on each pass.
void UiSystem::layoutPass(gfx::FontMetrics* metrics) {
    nodes_.clear();
    canvases_.clear();
    std::fill(nodeOfSlot_.begin(), nodeOfSlot_.end(), 0u);
    passMetrics_ = metrics;
    struct Root {
        GameObject* object;
        int sortOrder;
    };
    std::vector<Root> roots;
    for (GameObject* r : engine_.roots()) {
        if (r->isDestroyed() || !r->activeInHierarchy()) continue;
        const Canvas* c = r->get<Canvas>();
        if (c && c->enabled()) roots.push_back({r, c->sortOrder});
    }
    // Stable, so canvases with equal sortOrder keep the order of the engine's roots.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& a, const Root& b) { return a.sortOrder < b.sortOrder; });
    std::vector<ScrollRect*> scrolls;
    for (const Root& r : roots) {
        const float s = scaleFor(r.object->get<Canvas>());
        const Vec2 size{screen_.x / s, screen_.y / s};
        canvases_.push_back({r.object->handle(), s, size});
        // The canvas rect always covers the window.
        RectTransform& rt = r.object->rect();
        // These values are rewritten on each pass, so changes made to a canvas root's rect do not
        // last. A 1920 x 1080 window at scale 2 gives a size of 960 x 540.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {0, 0};
        rt.sizeDelta = size;
        scrolls.clear();
        const Rect whole{0, 0, size.x, size.y};
        visit(*r.object, whole, whole, false, 1.0f, true, int(canvases_.size() - 1), scrolls);
    }
}

// Handles one object and then its children. The clip, alpha and blocking state are passed by
// value, so what one child changes never reaches its siblings; `scrolls` is a shared stack and
// must be popped on the way out.
void UiSystem::visit(GameObject& o, const Rect& parentRect, Rect clip, bool clipped, float alpha,
                     bool blocks, int canvas, std::vector<ScrollRect*>& scrolls) {
    // The object's own flag is enough here, since an inactive parent has already ended the
    // descent.
    if (!o.activeSelf() || o.isDestroyed()) return;
    // One look at the components finds every role this pass cares about.
    bool raycast = false;
    ContentSizeFitter* fitter = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    bool mask = false;
    ScrollRect* scroll = nullptr;
    for (const auto& c : o.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        const uint32_t k = kinds::of(*c);
        if (k == 0) continue;
        if ((k & kinds::kGraphic) && static_cast<const Graphic*>(c.get())->raycastTarget)
            raycast = true;
        if ((k & kinds::kFitter) && !fitter) fitter = static_cast<ContentSizeFitter*>(c.get());
        if ((k & kinds::kCanvasGroup) && !group) group = static_cast<CanvasGroup*>(c.get());
        if ((k & kinds::kLayoutGroup) && !layoutGroup)
            layoutGroup = static_cast<LayoutGroup*>(c.get());
        if (k & kinds::kRectMask) mask = true;
        if ((k & kinds::kScrollRect) && !scroll) scroll = static_cast<ScrollRect*>(c.get());
    }

    RectTransform& rt = o.rect();
    if (o.parent()) {
        // The fitter runs before the scroll placement, so placeContent() gets a transform that
        // already has the fitted size.
        if (fitter) {
            const Rect now = rt.rectIn(parentRect);
            rt.setSize(layout::fittedSize(o, {now.w, now.h}, passMetrics_), parentRect);
        }
        // Searched from the innermost scroll view outwards.
        for (auto it = scrolls.rbegin(); it != scrolls.rend(); ++it)
            if ((*it)->content == o.handle()) {
                (*it)->placeContent(rt, parentRect);
                break;
            }
    }
    const Rect rect = o.parent() ? scaled(rt.rectIn(parentRect), o, rt) : parentRect;

    if (group) {
        const float ga = std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 0.0f;
        // With an inherited alpha of 0.5, a group at 0.8 yields 0.4, or 0.8 if it ignores its
        // parents.
        alpha = group->ignoreParentGroups ? ga : alpha * ga;
        blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
    }
    Node n;
    n.object = o.handle();
    n.rect = rect;
    // Stored before this object's own mask is applied below: a mask cuts its children, not itself.
    n.clip = clip;
    n.clipped = clipped;
    n.alpha = alpha;
    n.canvas = canvas;
    n.hittable = blocks && raycast;
    const uint32_t slot = o.slotId().index;
    // Grows with half as much again in reserve, so slot 100 gives 151 entries and rising slots do
    // not resize the table each time.
    if (slot >= nodeOfSlot_.size()) nodeOfSlot_.resize(size_t(slot) + 1 + slot / 2, 0u);
    nodes_.push_back(n);
    // Taken after the push, so this is the index plus one that isVisible() expects.
    nodeOfSlot_[slot] = uint32_t(nodes_.size());

    // Must come before the children are visited, because they read the transforms that arrange()
    // sets.
    if (layoutGroup) layoutGroup->arrange(o, {rect.w, rect.h}, passMetrics_);
    if (mask) {
        // Nested masks narrow each other; the first one replaces the unused whole-canvas clip.
        clip = clipped ? intersectRect(clip, rect) : rect;
        clipped = true;
    }
    if (scroll) scrolls.push_back(scroll);
    for (GameObject* c : o.children())
        visit(*c, rect, clip, clipped, alpha, blocks, canvas, scrolls);
    if (scroll) scrolls.pop_back();
}

// Walks backwards, so the object painted last wins. Alpha plays no part, which lets a fully clear
// graphic take pointers, but areas cut off by a mask do not.
GameObject* UiSystem::hitTest(Vec2 screen) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.hittable) continue;
        const CanvasInfo& c = canvases_[n.canvas];
        const Vec2 p{screen.x / c.scale, (screen_.y - screen.y) / c.scale};
        if (!n.rect.contains(p) || (n.clipped && !n.clip.contains(p))) continue;
        GameObject* o = n.object.get();
        if (o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

void UiSystem::setSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the handlers run, so onDeselect() already sees the new selection. Passing null
    // just clears it.
    selected_ = ObjectHandle(object);
    if (SelectHandler* h = handlerOn<SelectHandler>(old)) h->onDeselect();
    // The deselect handler may have changed the selection on its own.
    if (selected_.get() != object) return;
    if (SelectHandler* h = handlerOn<SelectHandler>(object)) h->onSelect();
}

int UiSystem::heldPointerCount() const {
    int n = 0;
    for (const auto& [id, t] : tracks_) n += t.held ? 1 : 0;
    return n;
}

bool UiSystem::isDragging(int pointerId) const {
    auto it = tracks_.find(pointerId);
    return it != tracks_.end() && it->second.dragging;
}

// Forgets all pointers and the selection without calling any handler. The slot table goes along
// with nodes_, since it holds indices into it.
void UiSystem::sceneUnloading(Engine&) {
    tracks_.clear();
    selected_.reset();
    nodes_.clear();
    canvases_.clear();
    nodeOfSlot_.clear();
}

void UiSystem::beginFrame(Engine& engine) {
    const Input* input = engine.service<Input>();
    if (input && !screenFixed_)
        screen_ = {float(std::max(1, input->windowWidth())),
                   float(std::max(1, input->windowHeight()))};
    // Has to precede routeFrame(), which hit-tests against the nodes built here.
    layoutPass(metrics_);
    if (input) routeFrame(*input);
}

PointerEvent UiSystem::eventFor(int id, const PointerTrack& t, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = t.position;
    e.delta = delta;
    e.pressPosition = t.pressPosition;
    // The front of the hover chain is the object that was hit; its ancestors follow.
    e.hovered = t.hoverChain.empty() ? ObjectHandle() : t.hoverChain.front();
    e.pressed = t.pressed;
    e.dragged = t.dragged;
    e.dragging = t.dragging;
    return e;
}

void UiSystem::routeFrame(const Input& input) {
    for (const PointerInput& p : input.pointerEvents()) {
        switch (p.type) {
            case PointerEventType::Down:
                pointerDown(p.id, p.position);
                break;
            case PointerEventType::Move:
                pointerMove(p.id, p.position);
                break;
            case PointerEventType::Up:
                pointerUp(p.id, p.position, false);
                break;
            case PointerEventType::Cancel:
                pointerUp(p.id, p.position, true);
                break;
        }
    }
    const Vec2 wheel = input.wheel();
    if (wheel.x != 0 || wheel.y != 0) {
        auto [o, h] = findHandler<ScrollHandler>(hitTest(input.mousePosition()));
        if (h) {
            // A blank track, so the scroll event reports no press or drag. The wheel movement
            // travels in the event's delta.
            PointerTrack t;
            t.position = input.mousePosition();
            PointerEvent e = eventFor(kMousePointerId, t, wheel);
            h->onScroll(e);
        }
    }
}

// Compares the old and new chains from the hit object up to the root. Moving from one button to
// its sibling in a panel sends exit to the first and enter to the second, while the panel, being
// in both chains, gets neither. The loops use local lists and a finished event, so handlers may
// alter the tracks meanwhile.
void UiSystem::updateHover(int id, PointerTrack& t, GameObject* hit) {
    std::vector<ObjectHandle> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o->handle());
    auto contains = [](const std::vector<ObjectHandle>& v, const ObjectHandle& h) {
        return std::find(v.begin(), v.end(), h) != v.end();
    };
    std::vector<ObjectHandle> old = std::move(t.hoverChain);
    t.hoverChain = chain;
    const PointerEvent e = eventFor(id, t, {});
    for (const ObjectHandle& h : old)
        if (!contains(chain, h))
            if (auto* x = handlerOn<PointerExitHandler>(h.get())) x->onPointerExit(e);
    for (const ObjectHandle& h : chain)
        if (!contains(old, h))
            if (auto* x = handlerOn<PointerEnterHandler>(h.get())) x->onPointerEnter(e);
}

void UiSystem::pointerDown(int id, Vec2 pos) {
    PointerTrack& t0 = tracks_[id];
    t0.position = t0.pressPosition = pos;
    t0.held = true;
    t0.dragging = false;
    t0.dragged.reset();
    GameObject* hit = hitTest(pos);
    updateHover(id, t0, hit);

    auto [selObj, sel] = findHandler<SelectHandler>(hit);
    // A press on something without a SelectHandler above it clears the selection.
    setSelected(selObj);

    // Looked up again because the hover and select handlers may have removed the track.
    PointerTrack& t = tracks_[id];
    auto [downObj, down] = findHandler<PointerDownHandler>(hit);
    auto [clickObj, click] = findHandler<PointerClickHandler>(hit);
    auto [dragObj, drag] = findHandler<DragHandler>(hit);
    // This object will get the pointer-up. An object that only handles clicks stands in when no
    // one handles the press.
    t.pressed = ObjectHandle(downObj ? downObj : clickObj);
    t.clickTarget = ObjectHandle(clickObj);
    t.clickEligible = clickObj != nullptr;
    t.dragTarget = ObjectHandle(dragObj);
    if (down) {
        const PointerEvent e = eventFor(id, t, {});
        down->onPointerDown(e);
    }
}

void UiSystem::pointerMove(int id, Vec2 pos) {
    PointerTrack& t = tracks_[id];
    const Vec2 delta = pos - t.position;
    t.position = pos;
    // A mouse hovers without a button held; other pointers matter only between down and up.
    if (id != kMousePointerId && !t.held) return;
    updateHover(id, t, hitTest(pos));
    if (!t.held) return;
    PointerTrack& tr = tracks_[id];
    const bool beyond = distance(pos, tr.pressPosition) >= dragThreshold;
    // Not restored if the pointer comes back, so a press that has wandered off can no longer
    // click.
    if (beyond) tr.clickEligible = false;
    if (tr.dragging && !tr.dragged) {  // the dragged object is gone: the drag is over
        tr.dragging = false;
        tr.dragTarget.reset();
        return;
    }
    if (!tr.dragging) {
        GameObject* target = tr.dragTarget.get();
        if (!target) return;
        BeginDragHandler* begin = handlerOn<BeginDragHandler>(target);
        // A begin handler can waive the threshold, which starts the drag on the first move.
        // Without such a handler the threshold applies.
        const bool threshold = begin ? begin->useDragThreshold() : true;
        if (threshold && !beyond) return;
        tr.dragging = true;
        tr.dragged = tr.dragTarget;
        if (begin) {
            const PointerEvent e = eventFor(id, tr, delta);
            begin->onBeginDrag(e);
        }
    }
    // The move that starts a drag falls through to here, so onBeginDrag() is followed by onDrag()
    // with the same delta.
    PointerTrack& td = tracks_[id];
    if (auto* h = handlerOn<DragHandler>(td.dragged.get())) {
        const PointerEvent e = eventFor(id, td, delta);
        h->onDrag(e);
    }
}

// Calls the handlers in a fixed order: up, click, drop, end of drag. A cancelled pointer still
// gets the up and the end, so widgets can reset themselves, but no click or drop. An up without a
// matching down is ignored.
void UiSystem::pointerUp(int id, Vec2 pos, bool cancelled) {
    auto it = tracks_.find(id);
    if (it == tracks_.end() || !it->second.held) return;
    PointerTrack t = it->second;  // handlers may touch tracks_; work on a copy
    t.position = pos;
    t.held = false;
    GameObject* hit = cancelled ? nullptr : hitTest(pos);
    const PointerEvent e = eventFor(id, t, {});

    if (auto* up = handlerOn<PointerUpHandler>(t.pressed.get())) up->onPointerUp(e);
    if (!cancelled && t.clickEligible && t.clickTarget) {
        // The release must lead to the same click handler as the press. Pressing a button's
        // picture and releasing over its caption still counts, since both lead up to the button.
        auto [clickObj, click] = findHandler<PointerClickHandler>(hit);
        if (click && clickObj == t.clickTarget.get()) click->onPointerClick(e);
    }
    if (t.dragging && t.dragged) {
        if (!cancelled) {
            auto [dropObj, drop] = findHandler<DropHandler>(hit);
            if (drop) drop->onDrop(e);
        }
        // The drop handler may have destroyed the source: then nobody gets the end.
        if (auto* end = handlerOn<EndDragHandler>(t.dragged.get())) {
            // The shared event was built while the drag was on, so the end gets a copy with the
            // flag cleared.
            PointerEvent ee = e;
            ee.dragging = false;
            end->onEndDrag(ee);
        }
    }
    // Fetched anew, and created again if a handler cleared the tracks, so the reset does not touch
    // a stale entry.
    PointerTrack& after = tracks_[id];
    after.position = pos;
    after.held = false;
    after.dragging = false;
    after.clickEligible = false;
    after.pressed.reset();
    after.clickTarget.reset();
    after.dragTarget.reset();
    after.dragged.reset();
    if (id != kMousePointerId) {
        updateHover(id, after, nullptr);  // a lifted finger hovers nothing
        // Erased only after the exit events have gone out. The mouse keeps its track, as it goes
        // on hovering.
        tracks_.erase(id);
    } else if (cancelled) {
        updateHover(id, after, nullptr);
    } else {
        updateHover(id, after, hit);
    }
}

}  // namespace rot::ui
