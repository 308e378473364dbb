// Builder helpers: a window module builds a named panel subtree in a few lines.
//
//   GameObject& root = ui::canvas(engine, "HUD");
//   GameObject& inv = ui::panel(root, "Inventory", ui::at(ui::Anchor::Center, {0, 0}, {900, 600}),
//                               Color{0, 0, 0, 0.6f});
//   ui::label(inv, "Title", "Inventory", 40, ui::Align::Top);
//   ui::button(inv, "Close", "X", [&] { inv.setActive(false); },
//              ui::at(ui::Anchor::TopRight, {-10, -10}, {60, 60}));
//
// Every object gets the name the caller gives; the parts a helper adds inside have fixed names
// (listed with each helper), so code and tests can find them with find("Name/Part").
// Placement: positions and sizes are canvas units with y up. For a corner, edge or centre anchor
// the pivot sits on the anchor, so `position` is the offset of that point of the element from the
// same point of the parent (TopLeft {20, -20}: 20 right of and 20 below the parent's top-left).
// On a stretched axis `size` is added to the parent's span (negative: an inset on both sides).
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/spinner.h"

namespace rot::ui {

enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Stretch,        // both axes
    StretchTop,     // full width, along the top edge
    StretchMiddle,  // full width, vertically centred
    StretchBottom,  // full width, along the bottom edge
    StretchLeft,    // full height, along the left edge
    StretchCenter,  // full height, horizontally centred
    StretchRight,   // full height, along the right edge
};

struct Placement {
    Anchor anchor = Anchor::Center;
    Vec2 position;
    Vec2 size{100, 100};
};

inline Placement at(Anchor anchor, Vec2 position, Vec2 size) {
    return {anchor, position, size};
}
// Covers the parent, inset by `inset` on every side.
inline Placement fill(float inset = 0) {
    return {Anchor::Stretch, {0, 0}, {-2 * inset, -2 * inset}};
}

// Sets a rect transform's anchors, pivot, position and size from a placement.
void place(GameObject& object, const Placement& placement);

// A screen-space canvas root.
GameObject& canvas(Engine& engine, std::string name, Vec2 referenceResolution = {1920, 1080},
                   int sortOrder = 0);
// An empty rect; with a colour it also gets a flat Image (which takes pointers).
GameObject& panel(GameObject& parent, std::string name, const Placement& placement);
GameObject& panel(GameObject& parent, std::string name, const Placement& placement, Color color);
Image& image(GameObject& parent, std::string name, std::string sprite, const Placement& placement,
             Color color = {1, 1, 1, 1});
RawImage& rawImage(GameObject& parent, std::string name, std::string texture,
                   const Placement& placement, Color color = {1, 1, 1, 1});
// The busy indicator: a ring of Spinner::kDots dots ("spinnerDot") inside the placement.
Spinner& spinner(GameObject& parent, std::string name, const Placement& placement,
                 Color color = {1, 1, 1, 1});
Label& label(GameObject& parent, std::string name, std::string text, int fontSize,
             Align alignment = Align::TopLeft, const Placement& placement = fill());
// A button: a grey Image with the Button, and a centred label "Caption".
Button& button(GameObject& parent, std::string name, std::string caption,
               std::function<void()> onClick, const Placement& placement, int fontSize = 28);
// A button that is only its picture (a sprite, or a flat colour when `sprite` is empty), with no
// children: callers that address children by index add their own.
Button& imageButton(GameObject& parent, std::string name, std::string sprite,
                    const Placement& placement, Color color = {1, 1, 1, 1});
// A toggle: children "Box" (Image) with "Checkmark" (Image) inside, and "Caption".
Toggle& toggle(GameObject& parent, std::string name, std::string caption, bool isOn,
               const Placement& placement, std::function<void(bool)> onChange = {});
// A horizontal slider: children "Background", "Fill", "Handle" (Images).
Slider& slider(GameObject& parent, std::string name, float min, float max, float value,
               const Placement& placement, std::function<void(float)> onChange = {});
// A one-line field: an Image with children "Text" and "Placeholder" (Labels).
InputField& inputField(GameObject& parent, std::string name, std::string placeholder,
                       const Placement& placement, int characterLimit = 0, int fontSize = 28);

struct ScrollList {
    ScrollRect& scroll;
    GameObject& content;  // add rows here
};
// A scroll view: the object (ScrollRect, a clear Image that takes drags and wheel) with child
// "Viewport" (RectMask) holding "Content" (a vertical or horizontal layout group sized to its
// rows by a ContentSizeFitter).
ScrollList scrollList(GameObject& parent, std::string name, const Placement& placement,
                      float spacing = 0, bool vertical = true);
// The objects of a joystick: the touch area (a clear Image), its child "Background"
// (backgroundSize square, centred) and "Background/Handle".
struct JoystickParts {
    GameObject& area;
    ObjectHandle background, handle;
};
JoystickParts joystickParts(GameObject& parent, std::string name, const Placement& area,
                            float backgroundSize, float handleSize);

// A joystick over `area` with the parts above; J is Joystick or a game's subclass of it.
template <class J = Joystick>
J& joystick(GameObject& parent, std::string name, JoystickType type, const Placement& area,
            float backgroundSize = 300, float handleSize = 120) {
    JoystickParts parts = joystickParts(parent, std::move(name), area, backgroundSize, handleSize);
    J& j = parts.area.add<J>();
    j.type = type;
    j.background = parts.background;
    j.handle = parts.handle;
    return j;
}

}  // namespace rot::ui
