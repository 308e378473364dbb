/*
 * Carries an item cell under the pointer and puts it back afterwards. When a drag begins the cell
 * moves to the drag layer and a placeholder keeps its place; when it ends the cell returns to its
 * old parent and index. A drop moves no objects itself: DropZone only hands the two slot numbers
 * to the item selection. The dragging_ flag ties the callbacks together, so after a drag has been
 * finished early, later move, end and drop events do nothing.
 */
#include "items/drag_and_drop.h"

#include "game/test_socket_io.h"
#include "items/item_selection.h"
#include "items/item_slot_widget.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_system.h"

namespace rot::items {

namespace {

// Every object tagged "Drag" with a layout element rests (or takes part in layout again).
void restTaggedLayouts(Engine& engine, bool rest) {
    for (GameObject* o : engine.findAllWithTag(kDragRestTag))
        if (auto* le = o->get<ui::LayoutElement>()) le->ignoreLayout = rest;
}

Draggable* draggableOf(const ui::PointerEvent& e) {
    GameObject* o = e.dragged.get();
    return o ? o->get<Draggable>() : nullptr;
}

}  // namespace

// Any child of the drag layer counts as a drag, so nothing else may be kept on that layer.
bool dragInProgress(const Engine& engine) {
    const GameObject* layer = engine.findWithTag(kDragLayerTag);
    return layer && layer->childCount() > 0;
}

void Draggable::onBeginDrag(const ui::PointerEvent& e) {
    GameObject& cell = gameObject();
    GameObject* parent = cell.parent();
    Engine& eng = engine();
    // 1-2. A placeholder of the cell's preferred size keeps its place in the list.
    GameObject& ph = eng.create("placeHolder", parent);
    ph.rect();
    auto& le = ph.add<ui::LayoutElement>();
    if (const auto* own = cell.get<ui::LayoutElement>()) {
        le.preferredWidth = own->preferredWidth;
        le.preferredHeight = own->preferredHeight;
    }
    le.flexibleWidth = le.flexibleHeight = 0;
    // Read before the placeholder is moved to this index, since that pushes the cell one place
    // further.
    siblingIndex = cell.siblingIndex();
    ph.setSiblingIndex(siblingIndex);
    placeHolder = ph.handle();
    // 3.
    parentToReturnTo = ObjectHandle(parent);
    placeHolderParent = parentToReturnTo;
    // The whole transform is copied, because moveTo overwrites the anchors, the size and the
    // position.
    positionToReturn = cell.rect();
    // 4. Onto the drag layer, where it is seen now.
    if (GameObject* layer = eng.findWithTag(kDragLayerTag)) {
        RectTransform::Rect seen{};
        auto* ui = eng.service<ui::UiSystem>();
        // Measured before the cell changes parent: under the layer the same anchors and size would
        // describe another rectangle.
        if (ui) seen = ui->rectInSpaceOf(cell, *layer);
        cell.setParent(layer, false);
        RectTransform& rt = cell.rect();
        if (ui) {
            const RectTransform* lr = layer->rectIfAny();
            const Vec2 layerPivot = lr ? lr->pivot : Vec2{0.5f, 0.5f};
            rt.anchorMin = rt.anchorMax = layerPivot;
            rt.sizeDelta = {seen.w, seen.h};
            // The position is that of the pivot, not of the corner: x 100, width 80 and pivot 0.5
            // give 140.
            rt.anchoredPosition = {seen.x + seen.w * rt.pivot.x, seen.y + seen.h * rt.pivot.y};
        }
    }
    // 5-6.
    restTaggedLayouts(eng, true);
    // Otherwise the dragged cell would catch the pointer itself and the zone beneath it would get
    // no drop.
    if (auto* group = cell.get<ui::CanvasGroup>()) group->blocksRaycasts = false;
    if (auto* zone = cell.get<DropZone>()) zone->setEnabled(false);
    dragging_ = true;
    moveTo(e.position);
}

void Draggable::moveTo(Vec2 screen) {
    GameObject& cell = gameObject();
    auto* ui = engine().service<ui::UiSystem>();
    GameObject* parent = cell.parent();
    if (!ui || !parent) return;
    // The pivot of the cell at the pointer: anchored at the parent's pivot, so the anchored
    // position is the local point.
    const RectTransform* pr = parent->rectIfAny();
    RectTransform& rt = cell.rect();
    // Taken before the anchors change; sizeDelta equals the real size only once both anchors
    // coincide.
    const RectTransform::Rect size = ui->canvasRectOf(cell);
    rt.anchorMin = rt.anchorMax = pr ? pr->pivot : Vec2{0.5f, 0.5f};
    rt.sizeDelta = {size.w, size.h};
    rt.anchoredPosition = ui->screenToLocal(*parent, screen);
    Vec3 p = cell.localPosition();
    p.z = 0;
    cell.setLocalPosition(p);
}

void Draggable::onDrag(const ui::PointerEvent& e) {
    if (!dragging_) return;
    moveTo(e.position);
    GameObject* ph = placeHolder.get();
    GameObject* wanted = placeHolderParent.get();
    // The zones change placeHolderParent on enter and exit, and the placeholder catches up here on
    // the next move.
    if (ph && wanted && ph->parent() != wanted) ph->setParent(wanted, false);
    // Repeating this on each move also covers tagged objects made since the drag began.
    restTaggedLayouts(engine(), true);
}

void Draggable::onEndDrag(const ui::PointerEvent&) {
    if (dragging_) finishDrag();
}

void Draggable::finishDrag() {
    // Cleared first, so that an onDisable caused by the steps below doesn't finish the drag a
    // second time.
    dragging_ = false;
    GameObject& cell = gameObject();
    Engine& eng = engine();
    restTaggedLayouts(eng, false);
    GameObject* home = parentToReturnTo.get();
    if (retired_ || !home) {
        // Its list no longer has it: a cell put back would carry a stale number.
        if (GameObject* ph = placeHolder.get()) eng.destroy(*ph);
        eng.destroy(cell);
        return;
    }
    cell.rect() = positionToReturn;
    Vec3 p = cell.localPosition();
    p.z = 0;
    cell.setLocalPosition(p);
    // Passing false keeps the local values just restored, which are relative to this parent.
    cell.setParent(home, false);
    // Back at its old index the cell pushes a placeholder standing there one place on, and
    // destroying that closes the gap.
    cell.setSiblingIndex(siblingIndex);
    if (auto* zone = cell.get<DropZone>()) zone->setEnabled(true);
    if (auto* group = cell.get<ui::CanvasGroup>()) group->blocksRaycasts = true;
    if (GameObject* ph = placeHolder.get()) eng.destroy(*ph);
}

void Draggable::onDisable() {
    if (!dragging_) return;
    // A cell that is being destroyed can't go back into its list, so only the placeholder is
    // removed.
    if (gameObject().isDestroyed()) {
        dragging_ = false;
        if (GameObject* ph = placeHolder.get()) engine().destroy(*ph);
        return;
    }
    finishDrag();
}

void Draggable::onDestroy() {
    if (GameObject* ph = placeHolder.get()) engine().destroy(*ph);
}

void DropZone::onPointerEnter(const ui::PointerEvent& e) {
    if (Draggable* d = draggableOf(e)) d->placeHolderParent = gameObject().handle();
}

void DropZone::onPointerExit(const ui::PointerEvent& e) {
    Draggable* d = draggableOf(e);
    // Undone only while this zone is still the wanted one; if the pointer has already entered
    // another zone, that choice must stay.
    if (d && d->placeHolderParent == gameObject().handle())
        d->placeHolderParent = d->parentToReturnTo;
}

void DropZone::onDrop(const ui::PointerEvent& e) {
    GameObject* dragged = e.dragged.get();
    if (!dragged) return;
    const ItemSlotWidget* item = dragged->get<ItemSlotWidget>();
    // A drag its source ended early (switched off mid-drag) drops nothing.
    const Draggable* source = dragged->get<Draggable>();
    if (!item || (source && !source->dragging())) return;
    GameObject* controller = engine().findWithTag(game::kControllerTag);
    auto* game = controller ? controller->get<game::TestSocketIO>() : nullptr;
    if (!game) return;
    // The target comes first: slot 7 dropped on zone 3 calls stackSlots(3, 7).
    if (ItemSelection* selection = game->find<ItemSelection>())
        selection->stackSlots(slotID, item->getSlotID());
}

}  // namespace rot::items
