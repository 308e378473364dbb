// StorePage: the game's store page, as the review buttons open it (the HUD's and the item
// information window's). The review button module provides it.
#pragma once

namespace rot::game {

class StorePage {
  public:
    virtual ~StorePage() = default;
    // Opens the store page with the platform's link opener, then plays the click sound.
    virtual void openStorePage() = 0;
};

}  // namespace rot::game
