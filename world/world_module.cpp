#include "world/world_module.h"

#include "game/test_socket_io.h"
#include "world/avatar/avatar_template.h"

namespace rot::world {

WorldModule::WorldModule(game::TestSocketIO& controller)
    : GameModule(controller), players_(controller) {
    registerAvatarTemplates(controller.engine());
    game::DatagramTargets& t = controller.datagramTargets;
    t.PlayersNearbyProcessor = [this](const Json& record) {
        players_.PlayersNearbyProcessor(record);
    };
    t.PlayersNearbyText = [this](std::string_view text) {
        players_.PlayersNearbyProcessorText(text);
    };
}

void WorldModule::bindEvents(game::EventBinder& b) {
    b.bind("playersNearby", [this](const Json* d) { players_.PlayersNearby(d); });
    b.bind("playersNearbyL", [this](const Json* d) { players_.PlayersNearbyL(d); });
    b.bind("bounds", [this](const Json* d) { players_.bounds(d); });
    // "died", "reloadMap" and "pm" are taken and do nothing.
    for (const char* event : {"reloadMap", "died", "pm"}) b.ignore(event);
    for (const char* event :
         {"objectsNearbyL", "deletePlayers", "deleteObjects", "dPO", "objectsNearby"})
        b.ignore(event);
}

void WorldModule::run(game::Hook hook, float) {
    switch (hook) {
        case game::Hook::OpenClassicPlayer:
            controller().startRoutine(players_.openClasicPlayer());
            break;
        case game::Hook::OwnIdKnown:
            players_.ownIdKnown();
            break;
        default:
            break;
    }
}

}  // namespace rot::world
