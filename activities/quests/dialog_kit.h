// The few pieces the quest, tutorial and pet windows are built from, so they share one look.
#pragma once

#include <string>

#include "game/views/palette.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities::kit {

// A text that lets taps through to what lies beneath.
GameObject& text(GameObject& parent, std::string name, int size, const ui::Placement& place,
                 ui::Align align = ui::Align::TopLeft, std::string value = "");
// A flat button with a caption `captionName` filling it.
GameObject& captionButton(GameObject& parent, std::string name, std::string captionName,
                          std::string caption, const ui::Placement& place,
                          Color color = game::palette::kGold, int size = 30);
// A hidden window of `size` in the middle of the screen.
GameObject& window(GameObject& parent, std::string name, Vec2 size);

}  // namespace rot::activities::kit
