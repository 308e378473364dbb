// Layout: groups that place their children in a column, a row or a grid, the per-child settings
// that steer them, and a fitter that sizes an object to its content.
//
// The UI system runs layout every frame before pointers are routed and before drawing (and on
// rebuildLayout()). A group sets its children's rect transforms (anchors at its top-left corner,
// anchored position and size), so after a pass a child's rect reads where it is shown. Inactive
// children and children whose LayoutElement has ignoreLayout are left alone.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/ui/ui_types.h"

namespace rot {
class GameObject;
}

namespace rot::ui {

// Per-child layout settings. A negative size means "not set": the child's own size is used.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    // Share of the spare space along a group's main axis (0: none).
    float flexibleWidth = 0, flexibleHeight = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    Align childAlignment = Align::TopLeft;

    // Places the children inside a rect of `size` (canvas units). `metrics` measures labels
    // that have a ContentSizeFitter; it may be null (their own size is then used).
    virtual void arrange(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) = 0;
    // The size the children need, for a rect whose current size is `size`.
    virtual Vec2 preferredSize(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) = 0;

  protected:
    // A child's preferred size as this group sees it: its own size is the one it had before the
    // group resized it (a size set by code since then counts as its own).
    // `given` axes that are >= 0 replace the own size (a width the group imposes, so a wrapped
    // label with a fitter is measured at the width it gets).
    Vec2 childPreferredSize(GameObject& child, gfx::FontMetrics* metrics,
                            Vec2 given = {-1, -1}) const;
    // Places a child and remembers the size set, so the group never feeds on its own output.
    void place(GameObject& child, float x, float yDown, float w, float h);

  private:
    struct Driven {
        Vec2 own, set;
    };
    std::unordered_map<uint64_t, Driven> driven_;
};

// A column (Vertical) or a row (Horizontal). Along the main axis each child gets its preferred
// size plus its share of the spare space (by flexible weight, or equally with force-expand);
// across, it fills the inner width (height) with force-expand, else keeps its preferred size and
// is placed by childAlignment.
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void arrange(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) override;
    Vec2 preferredSize(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) override;

  protected:
    explicit LinearLayoutGroup(bool vertical);

  private:
    Vec2 imposedSize(Vec2 size) const;
    bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) { childForceExpandHeight = false; }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) { childForceExpandWidth = false; }
};

// Cells of cellSize, filled row by row from the top-left; the block of cells is placed by
// childAlignment. The column count comes from the width (Flexible), or is fixed (FixedColumnCount)
// or follows a fixed row count (FixedRowCount); counts below 1 read as 1.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) override;
    Vec2 preferredSize(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) override;
    // Columns used for `count` children in a rect `width` wide.
    int columnsFor(size_t count, float width) const;
};

// Sizes its object to the preferred size of its content: the object's layout group, else its
// label. Applied in the layout pass before the object's children are placed.
class ContentSizeFitter : public Component {
  public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::PreferredSize;
};

namespace layout {
// The children a group lays out: active, not ignoring layout, in order.
std::vector<GameObject*> layoutChildren(const GameObject& parent);
// A child's preferred size as groups see it: its LayoutElement's sizes where set, else its fitted
// size, else `ownSize`.
Vec2 preferredSizeOf(GameObject& child, Vec2 ownSize, gfx::FontMetrics* metrics);
// The size of a rect whose anchors meet (0 on a stretched axis).
Vec2 ownSizeOf(const GameObject& child);
// The content size a ContentSizeFitter would give this object at its current size, per axis;
// nothing changes for an object without content.
Vec2 fittedSize(GameObject& object, Vec2 currentSize, gfx::FontMetrics* metrics);
// Places a child at (x, yDown) from the parent's top-left corner with size (w, h), keeping its
// pivot.
void placeChild(GameObject& child, float x, float yDown, float w, float h);
}  // namespace layout

}  // namespace rot::ui
