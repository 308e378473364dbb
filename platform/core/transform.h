// Local placement of an object relative to its parent, and the rect of a UI object.
#pragma once

#include "platform/core/math.h"

namespace rot {

struct Transform {
    Vec3 localPosition;        // z is draw depth: a larger z is drawn behind
    Vec3 localScale{1, 1, 1};  // a negative x mirrors
    Vec3 localEuler;           // degrees; z turns in the plane, y flips about the vertical

    // The local map in the plane. A rotation about y (a card flip) or x shrinks that axis by its
    // cosine, which is how an orthographic camera sees it.
    Affine2 localMatrix() const {
        const float sx =
            localEuler.y == 0.0f ? localScale.x : localScale.x * std::cos(localEuler.y * kDegToRad);
        const float sy =
            localEuler.x == 0.0f ? localScale.y : localScale.y * std::cos(localEuler.x * kDegToRad);
        return Affine2::trs(localPosition.xy(), localEuler.z, {sx, sy});
    }
};

// A UI object's rect inside its parent's rect, as screen-space UI toolkits define it. Units are
// reference-canvas pixels, y up. The rect is anchored to the fractions anchorMin..anchorMax of
// the parent rect; sizeDelta is the size beyond the anchors' span; the pivot (fractions of the
// rect) sits at anchoredPosition from the anchor reference point.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };

    // This rect in the parent's space, given the parent's rect in that space.
    Rect rectIn(const Rect& parent) const {
        const float ax0 = parent.x + parent.w * anchorMin.x,
                    ax1 = parent.x + parent.w * anchorMax.x;
        const float ay0 = parent.y + parent.h * anchorMin.y,
                    ay1 = parent.y + parent.h * anchorMax.y;
        const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
        const float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
        const float px = refX + anchoredPosition.x, py = refY + anchoredPosition.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }
    // Sets the size the rect has, whatever its anchors.
    void setSize(Vec2 size, const Rect& parent) {
        sizeDelta = {size.x - parent.w * (anchorMax.x - anchorMin.x),
                     size.y - parent.h * (anchorMax.y - anchorMin.y)};
    }
    // Stretches the rect over the whole parent.
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace rot
