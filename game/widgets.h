// Small helpers for the scene objects the game code switches and fills. Every helper takes a
// handle and does nothing when the object is gone or lacks the component, so a missing panel never
// stops the logic that touches it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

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
// Adds a click listener to the object's button.
void onClick(const ObjectHandle& button, std::function<void()> listener);
// Clicks the object's button from code (a script's click); false when it has none.
bool click(const ObjectHandle& button);
bool isInteractable(const ObjectHandle& object);

// Paints a tab button active or inactive (its image, child 0's raw image, child 1's text) and
// shows it.
void buttonEnable(const ObjectHandle& button, bool active);

// English when `lang` is "EN", else Russian.
inline const char* byLang(std::string_view lang, const char* en, const char* ru) {
    return lang == "EN" ? en : ru;
}

}  // namespace rot::game
