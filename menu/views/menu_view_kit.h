// The menu's look: its colours and the few element shapes every menu panel is built from.
#pragma once

#include <string>

#include "platform/ui/ui_builder.h"

namespace rot::menu {

inline const Color kBackdrop{0.08f, 0.10f, 0.09f, 1};
inline const Color kPanel{0.13f, 0.16f, 0.15f, 0.96f};
inline const Color kShade{0, 0, 0, 0.6f};
inline const Color kAccent{0.58f, 0.44f, 0.09f, 1};

// A button whose caption object carries the given name (the language switch finds it by name).
GameObject& titledButton(GameObject& parent, std::string name, std::string captionName,
                         const ui::Placement& placement, int fontSize = 32);
// A button with a fixed caption.
GameObject& plainButton(GameObject& parent, std::string name, std::string caption,
                        const ui::Placement& placement, int fontSize = 32);
// A centred window ("Window") with a dark shade behind it that covers the screen.
GameObject& window(GameObject& parent, std::string name, Vec2 size);

}  // namespace rot::menu
