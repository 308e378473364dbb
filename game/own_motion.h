// OwnMotion: what the own avatar's movement tells other windows, read-only. The movement module
// provides it.
#pragma once

namespace rot::game {

class OwnMotion {
  public:
    virtual ~OwnMotion() = default;
    // The movement input moved the own avatar at the last fixed step.
    virtual bool playerRunning() const = 0;
};

}  // namespace rot::game
