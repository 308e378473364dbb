// InteractPanel: the player actions window as a touch on a joystick opens it. The player actions
// window provides it.
#pragma once

#include <cstdint>
#include <string_view>

namespace rot::game {

class InteractPanel {
  public:
    virtual ~InteractPanel() = default;
    // Opens the window on another player (nothing for the own id or while the own avatar runs).
    virtual void showInteractPanel(std::string_view playerName, int64_t playerID, int64_t clanID,
                                   std::string_view chatMessage) = 0;
};

}  // namespace rot::game
