// Small helpers for the scene objects the game code switches and fills.
//
// Every helper takes a handle. A destroyed (or never built) object is skipped silently: a panel
// that is gone never stops the logic that touches it. A live object that lacks the component a
// helper needs (a text set on an object with no label, a click listener on one with no button) is
// a wiring fault: the helper does nothing and logs it, once per object and component.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

void show(const ObjectHandle& object, bool shown);
// activeSelf: what "shown" means for a panel.
bool isShown(const ObjectHandle& object);
void setText(const ObjectHandle& object, std::string text);
// "" when the object has no label.
std::string textOf(const ObjectHandle& object);
// Sets the alpha of the object's graphic, keeping its red, green and blue.
void setAlpha(const ObjectHandle& object, float alpha);
float alphaOf(const ObjectHandle& object);
void setColor(const ObjectHandle& object, Color color);
Color colorOf(const ObjectHandle& object);
void setInteractable(const ObjectHandle& object, bool interactable);
bool isInteractable(const ObjectHandle& object);
// Adds a click listener to the object's button.
void onClick(const ObjectHandle& button, std::function<void()> listener);
// Clicks the object's button from code (a script's click); false when it has none.
bool click(const ObjectHandle& button);

// Moves a holder built with a module's panels into a place another module built (a page of the
// tabbed panel, the main menu) and shows it; either missing does nothing.
void moveInto(const ObjectHandle& content, const ObjectHandle& place);

// Paints a tab button active or inactive (its image, child 0's raw image, child 1's text) and
// shows it.
void buttonEnable(const ObjectHandle& button, bool active);
// Builds a tab button as buttonEnable paints it: the button's image, child 0 "Background" (a raw
// image), child 1 "Text" (its caption); inactive at first.
GameObject& tabButton(GameObject& parent, std::string name, std::string text,
                      const ui::Placement& placement);

}  // namespace rot::game
