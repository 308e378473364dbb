// Small builders for the game scene's panels: a rect under a parent with an image, a label or a
// button, placed by anchors in reference-canvas pixels (1920 x 1080, landscape).
#pragma once

#include <string>

#include "platform/core/math.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::game::view {

// Where a rect sits: anchors (fractions of the parent), offset of its centre from the anchor
// point, and its size beyond the anchors' span.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};
// A rect at the centre of its parent with this size and offset.
inline Place centred(float w, float h, float x = 0, float y = 0) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}
// A rect covering the whole parent.
inline Place fill() {
    return {{0, 0}, {1, 1}, {0, 0}, {0, 0}};
}

// An empty holder (a group the code switches on and off).
GameObject& holder(Engine& engine, GameObject& parent, std::string name, Place place = fill());
// A flat-colour image, or a sprite when `sprite` is not empty.
GameObject& image(Engine& engine, GameObject& parent, std::string name, Place place, Color color,
                  std::string sprite = {});
GameObject& label(Engine& engine, GameObject& parent, std::string name, std::string text,
                  Place place, int fontSize = 32, Color color = {1, 1, 1, 1});
// A button with an image; add a caption as a child label.
GameObject& button(Engine& engine, GameObject& parent, std::string name, Place place, Color color,
                   std::string sprite = {});
// A tab button: image, raw image as child 0, label as child 1.
GameObject& tabButton(Engine& engine, GameObject& parent, std::string name, std::string text,
                      Place place);

}  // namespace rot::game::view
