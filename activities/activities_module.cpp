/*
 * Gives the asset handle back at scene end, but only when its flag is set.
 */
#include "activities/activities_module.h"

#include "game/test_socket_io.h"
#include "platform/core/engine.h"

namespace rot::activities {

using namespace game;

void ActivitiesModule::sceneEnd() {
    if (openHouseBuildingBool) controller().engine().assets().release(opHandle2);
}

}  // namespace rot::activities
