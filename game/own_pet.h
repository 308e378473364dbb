// OwnPet: the id of the local player's own pet, as the "HUD" snapshot last gave it (-1 for none).
// The HUD module provides it; the world objects read it to tell the own pet apart.
#pragma once

#include <cstdint>

namespace rot::game {

class OwnPet {
  public:
    virtual int64_t ownPetID() const = 0;

  protected:
    ~OwnPet() = default;
};

}  // namespace rot::game
