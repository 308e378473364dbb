// OwnMotion: what the own avatar's movement tells other windows, and the turn the aim step asks
// of it. The movement module provides it.
#pragma once

#include <functional>

namespace rot::game {

class OwnMotion {
  public:
    virtual ~OwnMotion() = default;
    // The movement input moved the own avatar at the last fixed step.
    virtual bool playerRunning() const = 0;
    // Turns the own avatar toward `lookAngle` (degrees) without moving it.
    virtual void setPlayerAngle(float lookAngle) = 0;
    // Called after every frame while the player aims with the shoot stick.
    virtual void setAimRedraw(std::function<void()> redraw) = 0;
};

}  // namespace rot::game
