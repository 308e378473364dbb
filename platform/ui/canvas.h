// Canvas roots and the components that change how a subtree draws and takes pointers.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rot::ui {

// Marks a scene root as a screen-space canvas. The canvas covers the window; its units are
// reference pixels scaled by a factor between the width ratio and the height ratio (blended on
// the log scale by matchWidthOrHeight: 0 follows width, 1 follows height). Canvases draw after
// the world, by sortOrder and then scene order. A Canvas below another canvas's root is ignored.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Canvas units per screen pixel's inverse: screen pixels per canvas unit for this window size.
    // Non-finite or non-positive sizes give 1.
    float scaleFor(float screenW, float screenH) const;
};

// Fades and gates a subtree: alpha multiplies every graphic below; interactable false turns off
// widgets below; blocksRaycasts false makes the subtree invisible to pointer hit tests, so
// pointers reach what lies under it. ignoreParentGroups stops the outer groups' effect here.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the children of its object to the object's rect, both drawing and hit testing (the
// object's own graphic is not clipped).
class RectMask : public Component {};

}  // namespace rot::ui
