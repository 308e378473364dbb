// ArenaShop: what the arena lobby needs of the arena's shop: closing it with the lobby. The arena
// shop's module provides it. Main thread only.
#pragma once

namespace rot::game {

class ArenaShop {
  public:
    // Empties the shop's lists and hides its panel.
    virtual void closeArenaShop() = 0;

  protected:
    ~ArenaShop() = default;
};

}  // namespace rot::game
