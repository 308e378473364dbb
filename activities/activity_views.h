// The activity windows' building blocks: colours, texts, captioned buttons, the window frame and
// its close button, so the characters, contracts and laboratory windows look and wire alike.
#pragma once

#include <string>

#include "game/views/menu_rows.h"
#include "game/views/palette.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities::views {

using game::palette::kAccept;
using game::palette::kClear;
using game::palette::kGold;
inline constexpr Color kArea = Color::rgba8(40, 46, 56, 255);
inline constexpr Color kDarkBar = Color::rgba8(16, 18, 22, 255);
inline constexpr Color kBarGreen = Color::rgba8(98, 188, 89, 255);
inline constexpr Color kCaption = Color::rgba8(226, 230, 236);
inline constexpr Color kWhiteText = Color::rgba8(255, 255, 255);
inline constexpr Color kMarkText = Color::rgba8(110, 207, 102);

// A text that lets taps through.
ui::Label& text(GameObject& parent, std::string name, int size, const ui::Placement& place,
                ui::Align align = ui::Align::TopLeft);
// A button with its caption as child 0; returns the button's object.
GameObject& captionButton(GameObject& parent, std::string name, std::string captionName,
                          std::string caption, const ui::Placement& place, int size = 32,
                          Color colour = kGold);
// A window centred on the screen, moved by `offset`.
GameObject& windowPanel(GameObject& parent, std::string name, Vec2 size, Vec2 offset = {});
// The "X" in a window's top-right corner.
GameObject& closeButton(GameObject& window, std::string name);

// A window's opener in the main menu, which is built after the modules: the button is made on a
// hidden holder of its own on its row of the menu, and game::moveInto() moves the holder into
// the menu at start-up. Returns the button.
GameObject& menuOpener(GameObject& panels, std::string name, std::string captionName,
                       std::string caption, game::views::MenuRow row, ObjectHandle& holder);

}  // namespace rot::activities::views
