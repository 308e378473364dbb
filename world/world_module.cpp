#include "world/world_module.h"

#include "game/test_socket_io.h"
#include "game/udp_link.h"
#include "platform/core/engine.h"
#include "world/avatar/avatar_template.h"

namespace rot::world {

WorldModule::WorldModule(game::TestSocketIO& controller)
    : GameModule(controller), players_(controller) {
    registerAvatarTemplates(controller.engine());
    controller.provide<const game::OwnAvatarView>(players_.own());
}

void WorldModule::bindEvents(game::EventBinder& b) {
    players_.watchdog = controller().find<game::UdpLink>();
    b.bind("playersNearby", [this](const Json* d) { players_.PlayersNearby(d); });
    b.bind("playersNearbyL", [this](const Json* d) { players_.PlayersNearbyL(d); });
    b.bind("playerAdded", [this](const Json* d) { playerAdded(d); });
    b.datagram("p", [this](const Json& record) { players_.PlayersNearbyProcessor(record); });
    b.datagramText("p",
                   [this](std::string_view text) { players_.PlayersNearbyProcessorText(text); });
    b.datagram("pl", [this](const Json& d) { players_.PlayersNearbyL(&d); });
    // "died", "reloadMap" and "pm" are taken and do nothing.
    for (const char* event : {"reloadMap", "died", "pm"}) b.ignore(event);
    for (const char* event :
         {"objectsNearbyL", "deletePlayers", "deleteObjects", "dPO", "objectsNearby"})
        b.ignore(event);
    for (const char* type : {"o", "ol", "i", "d"}) b.ignoreDatagram(type);
}

void WorldModule::playerAdded(const Json* data) {
    if (!data) return;
    if (has(*data, "classic") && !players_.openClassicPlayerBool) {
        players_.openClassicPlayerBool = true;
        controller().startRoutine(players_.openClasicPlayer());
    }
    if (getId(*data, "unit_id")) players_.ownIdKnown();
}

void WorldModule::sceneEnd() {
    if (players_.openClassicPlayerBool) controller().engine().assets().release(players_.opHandle);
}

}  // namespace rot::world
