/*
 * Measures the children of layout groups and writes their rects. A linear group measures each
 * child through childPreferredSize(), which reaches fittedSize() and from there any nested group
 * or label, so sizes come from the bottom up. A grid ignores what its children want and gives them
 * all one cell size. Both position children through place(), which records in driven_ the size a
 * child had of its own, so that a size the group wrote is not taken for the child's wish on the
 * next pass. Positions are computed from the top left with y down and converted in placeChild().
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/graphics.h"

namespace rot::ui {

namespace {
// Stops a NaN or infinite setting from spreading into the position of every child.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
float nonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

const LayoutElement* elementOf(const GameObject& o) {
    return kinds::first<LayoutElement>(o, kinds::kLayoutElement);
}
}  // namespace

namespace layout {

// Lists the children that take up space, in child order, which is also the order they are placed
// in. Measuring and arranging both use it, so they agree on which children count.
std::vector<GameObject*> layoutChildren(const GameObject& parent) {
    std::vector<GameObject*> out;
    out.reserve(parent.childCount());
    for (GameObject* c : parent.children()) {
        if (!c->activeSelf()) continue;
        const LayoutElement* e = elementOf(*c);
        if (e && e->ignoreLayout) continue;
        out.push_back(c);
    }
    return out;
}

// Returns the size with the fitted axes replaced by the content's size. A layout group is
// preferred over a label as the source of that content, and with neither, or a label without
// metrics, the size comes back unchanged.
Vec2 fittedSize(GameObject& object, Vec2 size, gfx::FontMetrics* metrics) {
    const ContentSizeFitter* fit = kinds::first<ContentSizeFitter>(object, kinds::kFitter);
    if (!fit) return size;
    Vec2 content = size;
    bool have = false;
    if (LayoutGroup* g = kinds::first<LayoutGroup>(object, kinds::kLayoutGroup)) {
        content = g->preferredSize(object, size, metrics);
        have = true;
    } else if (const Label* l = kinds::first<Label>(object, kinds::kLabel); l && metrics) {
        // When the width itself is being fitted there is nothing to wrap against, so 0 asks the
        // label for its unwrapped width. Otherwise the text wraps at the current width and only
        // its height is in question.
        const float width =
            fit->horizontalFit == ContentSizeFitter::Fit::PreferredSize ? 0 : size.x;
        content = l->preferredSize(*metrics, width);
        have = true;
    }
    if (!have) return size;
    if (fit->horizontalFit == ContentSizeFitter::Fit::PreferredSize) size.x = content.x;
    if (fit->verticalFit == ContentSizeFitter::Fit::PreferredSize) size.y = content.y;
    return size;
}

Vec2 ownSizeOf(const GameObject& child) {
    const RectTransform* r = child.rectIfAny();
    if (!r) return {};
    // A stretched rect has no size of its own.
    return {r->anchorMin.x == r->anchorMax.x ? r->sizeDelta.x : 0,
            r->anchorMin.y == r->anchorMax.y ? r->sizeDelta.y : 0};
}

// Each source overrides the one before: the fitted size, then the preferred size, then the minimum
// as a floor. Preferred 50 with minimum 80 gives 80. Negative element values mean unset.
Vec2 preferredSizeOf(GameObject& child, Vec2 own, gfx::FontMetrics* metrics) {
    Vec2 s = fittedSize(child, own, metrics);
    if (const LayoutElement* e = elementOf(child)) {
        if (e->preferredWidth >= 0) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.y = e->preferredHeight;
        if (e->minWidth >= 0) s.x = std::max(s.x, e->minWidth);
        if (e->minHeight >= 0) s.y = std::max(s.y, e->minHeight);
    }
    return {nonNegative(s.x), nonNegative(s.y)};
}

void placeChild(GameObject& child, float x, float yDown, float w, float h) {
    RectTransform& r = child.rect();
    // Both anchors go to the parent's top left corner, so sizeDelta is the actual size and the
    // position no longer depends on the parent's size.
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = {w, h};
    // anchoredPosition locates the pivot, with y up. For x 10, yDown 20, size 100 by 40 and a
    // centred pivot, this is (10 + 50, -(20 + 20)) = (60, -40).
    r.anchoredPosition = {x + w * r.pivot.x, -(yDown + h * (1 - r.pivot.y))};
}

}  // namespace layout

namespace {
// Packs slot index and generation into one key, so an object with another generation in the same
// slot does not pick up the old entry.
uint64_t keyOf(const GameObject& o) {
    return (uint64_t(o.slotId().index) << 32) | o.slotId().generation;
}
}  // namespace

Vec2 LayoutGroup::childPreferredSize(GameObject& child, gfx::FontMetrics* metrics,
                                     Vec2 given) const {
    Vec2 own = layout::ownSizeOf(child);
    if (auto it = driven_.find(keyOf(child)); it != driven_.end()) {
        // A child built 100 wide and stretched to 300 still reads 300 here, equal to set, so its
        // own 100 is used again. If other code has since made it 150, the values differ and 150
        // counts as its own. Each axis is judged alone.
        if (own.x == it->second.set.x) own.x = it->second.own.x;
        if (own.y == it->second.set.y) own.y = it->second.own.y;
    }
    // An imposed width has to be in place before measuring, because a wrapping label's height
    // depends on it. Negative means the axis is not imposed.
    if (given.x >= 0) own.x = given.x;
    if (given.y >= 0) own.y = given.y;
    Vec2 s = layout::preferredSizeOf(child, own, metrics);
    if (given.x >= 0) s.x = std::max(s.x, 0.0f);
    return s;
}

void LayoutGroup::place(GameObject& child, float x, float yDown, float w, float h) {
    // The own size must be read before placeChild() overwrites sizeDelta, and is traced back
    // through driven_ as in childPreferredSize().
    Vec2 own = layout::ownSizeOf(child);
    if (auto it = driven_.find(keyOf(child)); it != driven_.end()) {
        if (own.x == it->second.set.x) own.x = it->second.own.x;
        if (own.y == it->second.set.y) own.y = it->second.own.y;
    }
    if (driven_.size() > 4 * child.parent()->childCount() + 64) driven_.clear();  // forget the gone
    layout::placeChild(child, x, yDown, w, h);
    driven_[keyOf(child)] = {own, {w, h}};
}

LinearLayoutGroup::LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

// Gives the size forced on children across the stacking direction, with -1 for an axis left to the
// child. Both measuring and arranging use it, so text is wrapped at the same width in each.
Vec2 LinearLayoutGroup::imposedSize(Vec2 size) const {
    // With force-expand across, every child gets the inner cross size.
    if (vertical_ && childForceExpandWidth)
        return {std::max(0.0f, finiteOr(size.x, 0) - padding.left - padding.right), -1};
    if (!vertical_ && childForceExpandHeight)
        return {-1, std::max(0.0f, finiteOr(size.y, 0) - padding.top - padding.bottom)};
    return {-1, -1};
}

// Sums the children along the stacking direction and takes the largest across it. Three children
// 20 high with spacing 5 and padding 10 above and below need 60 + 10 + 20 = 90.
Vec2 LinearLayoutGroup::preferredSize(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) {
    const auto kids = layout::layoutChildren(self);
    const float gap = nonNegative(spacing);
    const Vec2 given = imposedSize(size);
    float main = 0, cross = 0;
    for (GameObject* c : kids) {
        const Vec2 p = childPreferredSize(*c, metrics, given);
        main += vertical_ ? p.y : p.x;
        cross = std::max(cross, vertical_ ? p.x : p.y);
    }
    // The guard matters because size() is unsigned: with no children, size() - 1 would wrap to a
    // huge number.
    if (kids.size() > 1) main += gap * float(kids.size() - 1);
    const float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    const float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    main += finiteOr(padMain, 0);
    cross += finiteOr(padCross, 0);
    return vertical_ ? Vec2{cross, main} : Vec2{main, cross};
}

// Works in two passes, since the spare space is known only once every child has been measured.
void LinearLayoutGroup::arrange(GameObject& self, Vec2 size, gfx::FontMetrics* metrics) {
    const auto kids = layout::layoutChildren(self);
    if (kids.empty()) return;
    const float gap = nonNegative(spacing);
    const float pl = finiteOr(padding.left, 0), pr = finiteOr(padding.right, 0);
    const float pt = finiteOr(padding.top, 0), pb = finiteOr(padding.bottom, 0);
    const float innerW = std::max(0.0f, finiteOr(size.x, 0) - pl - pr);
    const float innerH = std::max(0.0f, finiteOr(size.y, 0) - pt - pb);
    const float innerMain = vertical_ ? innerH : innerW;
    const float innerCross = vertical_ ? innerW : innerH;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vec2> pref(kids.size());
    std::vector<float> flex(kids.size(), 0);
    float total = gap * float(kids.size() - 1), flexSum = 0;
    const Vec2 given = imposedSize(size);
    for (size_t i = 0; i < kids.size(); ++i) {
        pref[i] = childPreferredSize(*kids[i], metrics, given);
        total += vertical_ ? pref[i].y : pref[i].x;
        if (const LayoutElement* e = elementOf(*kids[i]))
            flex[i] = nonNegative(vertical_ ? e->flexibleHeight : e->flexibleWidth);
        flexSum += flex[i];
    }
    // Never negative, so children that need more than the inner space keep their size and run past
    // the end instead of being shrunk.
    const float spare = std::max(0.0f, innerMain - total);
    float extraEach = 0;
    if (spare > 0 && flexSum <= 0 && expandMain) extraEach = spare / float(kids.size());
    // Flexible weights win over the even split. With 100 to spare and weights 1 and 3, the
    // children gain 25 and 75; weight 0 gains nothing.
    const bool shareByFlex = spare > 0 && flexSum > 0;
    // Once the spare space is handed out the children fill the axis, so nothing is left for the
    // alignment to shift.
    const float used = shareByFlex || extraEach > 0 ? innerMain : total;
    const float alignMain = vertical_ ? alignYDown(childAlignment) : alignX(childAlignment);
    const float alignCross = vertical_ ? alignX(childAlignment) : alignYDown(childAlignment);
    float cursor = (vertical_ ? pt : pl) + std::max(0.0f, innerMain - used) * alignMain;

    for (size_t i = 0; i < kids.size(); ++i) {
        float m = (vertical_ ? pref[i].y : pref[i].x) + extraEach;
        if (shareByFlex) m += spare * flex[i] / flexSum;
        const float c = expandCross ? innerCross : (vertical_ ? pref[i].x : pref[i].y);
        // Not clamped, unlike the main axis: a child larger than the inner space with alignCross
        // 0.5 sticks out equally on both sides.
        const float crossPos = (vertical_ ? pl : pt) + (innerCross - c) * alignCross;
        if (vertical_)
            place(*kids[i], crossPos, cursor, c, m);
        else
            place(*kids[i], cursor, crossPos, m, c);
        cursor += m + gap;
    }
}

int GridLayoutGroup::columnsFor(size_t count, float width) const {
    // The count is capped so that it fits an int and the rounding sum below cannot overflow for
    // ordinary row counts.
    const int n = static_cast<int>(std::min<size_t>(count, 1u << 20));
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return fixed;
        case Constraint::FixedRowCount:
            // Rounds up so that the children fit in the given rows: 7 children in 3 rows need (7 +
            // 2) / 3 = 3 columns.
            return std::max(1, (n + fixed - 1) / fixed);
        case Constraint::Flexible:
            break;
    }
    const float inner = finiteOr(width, 0) - finiteOr(padding.left, 0) - finiteOr(padding.right, 0);
    const float step = nonNegative(cellSize.x) + nonNegative(spacing.x);
    // Cells and gaps of zero width would divide by zero below, so all children go in one row.
    if (step <= 0) return std::max(1, n);
    // The last column has no gap after it, so one gap is added to the width: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding error from losing a
    // column that just fits.
    const float cols = std::floor((inner + nonNegative(spacing.x) + 0.001f) / step);
    return cols < 1 ? 1 : cols > 1e6f ? 1000000 : static_cast<int>(cols);
}

Vec2 GridLayoutGroup::preferredSize(GameObject& self, Vec2 size, gfx::FontMetrics*) {
    const size_t n = layout::layoutChildren(self).size();
    const int cols = columnsFor(n, size.x);
    const int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
    // With fewer children than columns only the filled columns count, so a short single row does
    // not claim the full width.
    const int usedCols = static_cast<int>(std::min<size_t>(n, cols));
    auto extent = [](int k, float cell, float gap) {
        // Three cells of 100 with gaps of 10 take 320. No cells take 0, where the formula alone
        // would give minus one gap.
        return k <= 0 ? 0.0f : float(k) * nonNegative(cell) + float(k - 1) * nonNegative(gap);
    };
    return {extent(usedCols, cellSize.x, spacing.x) + padding.left + padding.right,
            extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::arrange(GameObject& self, Vec2 size, gfx::FontMetrics*) {
    const auto kids = layout::layoutChildren(self);
    if (kids.empty()) return;
    const int cols = columnsFor(kids.size(), size.x);
    const int rows = static_cast<int>((kids.size() + cols - 1) / cols);
    const int usedCols = static_cast<int>(std::min<size_t>(kids.size(), cols));
    const float cw = nonNegative(cellSize.x), ch = nonNegative(cellSize.y);
    const float gx = nonNegative(spacing.x), gy = nonNegative(spacing.y);
    const float blockW = float(usedCols) * cw + float(usedCols - 1) * gx;
    const float blockH = float(rows) * ch + float(rows - 1) * gy;
    const float innerW = finiteOr(size.x, 0) - padding.left - padding.right;
    const float innerH = finiteOr(size.y, 0) - padding.top - padding.bottom;
    // The block is aligned as a whole, so a partly filled last row still starts at the block's
    // left edge. A block too large for the space starts at the padding.
    const float x0 = padding.left + std::max(0.0f, innerW - blockW) * alignX(childAlignment);
    const float y0 = padding.top + std::max(0.0f, innerH - blockH) * alignYDown(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        // Fills row by row: with 3 columns, child 7 lands in column 1 of row 2, counting from 0.
        const int col = static_cast<int>(i % cols), row = static_cast<int>(i / cols);
        place(*kids[i], x0 + float(col) * (cw + gx), y0 + float(row) * (ch + gy), cw, ch);
    }
}

}  // namespace rot::ui
