#include "world/world_module.h"

namespace rot::world {

void WorldModule::bindEvents(game::EventBinder& b) {
    for (const char* event :
         {"objectsNearbyL", "playersNearbyL", "reloadMap", "died", "bounds", "deletePlayers",
          "deleteObjects", "dPO", "playersNearby", "objectsNearby", "pm"})
        b.ignore(event);
}

}  // namespace rot::world
