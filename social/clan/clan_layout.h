// What the clan window's panels share of their look: the captioned button and the places of the
// page's bottom row, which the page, the member list and the chat each put their button in.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {
class TestSocketIO;
}

namespace rot::social::clan {

// A confirmation of the clan windows, titled and worded in the player's language.
struct ConfirmText {
    const char *titleEn, *titleRu, *textEn, *textRu;
};
void askConfirm(game::TestSocketIO& controller, const ConfirmText& text, std::string value,
                std::string type);

// The clan page's size and place: a little above the centre, clear of the container icon in the
// corner below.
inline constexpr Vec2 kPageSize{1600, 800};
inline constexpr Vec2 kPageOffset{0, 45};

// The k-th place (0..6) of the page's bottom row.
ui::Placement bottomRowPlace(int k);

// A flat button with its caption label as child 0.
GameObject& captionButton(GameObject& parent, const std::string& name,
                          const std::string& captionName, const ui::Placement& placement,
                          Color color, int fontSize = 28);

// A label named `name`; its handle.
ObjectHandle text(GameObject& parent, const std::string& name, int fontSize, ui::Align align,
                  const ui::Placement& placement);

}  // namespace rot::social::clan
