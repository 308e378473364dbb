// The main menu's openers, one row each from the top, so no two windows put their buttons on
// one place.
#pragma once

#include "platform/ui/ui_builder.h"

namespace rot::game::views {

enum class MenuRow {
    Skills,
    Clan,
    Characters,
    Contracts,
    Pet,
    MileageShop,
    PumpkinShop,
    ArenaShop,
    Rating
};

inline ui::Placement menuRow(MenuRow row) {
    const float y = -140.0f - 104.0f * static_cast<float>(row);
    return ui::at(ui::Anchor::Top, {0, y}, {440, 96});
}

}  // namespace rot::game::views
