// WorldView: what the HUD snapshot asks of the world: the listed avatars and objects by id, the
// selection highlight and the dark-tile block. The world module provides it; without one the
// snapshot finds nothing listed.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

#include <cstdint>

namespace rot {
class GameObject;
}

namespace rot::game {

class WorldView {
  public:
    virtual ~WorldView() = default;
    // The avatar listed under `id`, else nullptr.
    virtual GameObject* listedAvatar(int64_t id) const = 0;
    // The object container listed under `id`, else nullptr.
    virtual GameObject* listedObject(int64_t id) const = 0;
    // Hides the highlight shown now and shows `highlight` (nullptr: none).
    virtual void selectThisObject(GameObject* highlight) = 0;
    // The dark-tile block follows the camera while this is on.
    virtual void setDarkTilesAround(bool around) = 0;
};

}  // namespace rot::game
