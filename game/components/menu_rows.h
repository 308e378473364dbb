// MenuRowDispatcher: what a list button calls on the menu scene's controller. The menu's
// controller implements it, so list buttons live in the game layer without knowing the menu.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"

namespace rot::game {

class MenuRowDispatcher : public Component {
  public:
    // The number form: the task and the row's number.
    virtual void buttonClicked(std::string_view task, int64_t id) = 0;
    // The string form: the task and the row's text.
    virtual void buttonClicked(std::string_view task, std::string_view string) = 0;
    virtual void playClickSound() = 0;
};

}  // namespace rot::game
