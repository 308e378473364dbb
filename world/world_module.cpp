/*
 * Connects the world parts to the game: the constructor builds them, registers their templates and
 * provides their interfaces, then bindEvents routes socket events and datagrams to them. Players,
 * world objects and removals each handle their own messages and work on the same pools. The
 * handlers capture this module, so it must stay alive while they can be called.
 */
#include "world/world_module.h"

#include "game/test_socket_io.h"
#include "game/udp_link.h"
#include "platform/core/engine.h"
#include "world/avatar/avatar_template.h"
#include "world/objects/object_catalogue.h"
#include "world/objects/object_templates.h"
#include "world/objects/projectiles.h"

namespace rot::world {

// Members are initialised in the order the class declares them, not the order written here.
// `players_`, `objects_` and `pools_` go into the later parts, so keep them declared ahead of
// those.
WorldModule::WorldModule(game::TestSocketIO& controller)
    : GameModule(controller),
      players_(controller),
      pools_(controller.engine(), controller.gameObject().handle()),
      removals_(controller, players_, objects_, pools_),
      worldObjects_(controller, objects_, pools_, players_) {
    registerAvatarTemplates(controller.engine());
    registerObjectTemplates(controller.engine());
    registerProjectileTemplates(controller.engine());
    controller.provide<game::WorldView>(worldObjects_);
    controller.provide<const game::OwnAvatarView>(players_.own());
    controller.provide<game::PoolStore>(pools_);
}

void WorldModule::bindEvents(game::EventBinder& b) {
    // The lookup happens at binding time, so the player code gets its link only once bindEvents
    // has run.
    players_.watchdog = controller().find<game::UdpLink>();
    b.bind("playersNearby", [this](const Json* d) { players_.PlayersNearby(d); });
    b.bind("playersNearbyL", [this](const Json* d) { players_.PlayersNearbyL(d); });
    b.bind("playerAdded", [this](const Json* d) { playerAdded(d); });
    // "p" has one handler for a parsed record and one for raw text, as "o" has below. A change to
    // how records are applied has to reach both paths.
    b.datagram("p", [this](const Json& record) { players_.PlayersNearbyProcessor(record); });
    b.datagramText("p",
                   [this](std::string_view text) { players_.PlayersNearbyProcessorText(text); });
    // Datagram handlers receive a reference, so the list handler gets a non-null pointer here.
    b.datagram("pl", [this](const Json& d) { players_.PlayersNearbyL(&d); });
    b.bind("deletePlayers", [this](const Json* d) { removals_.deletePlayers(d); });
    b.bind("deleteObjects", [this](const Json* d) { removals_.deleteObjects(d); });
    b.bind("dPO", [this](const Json* d) { removals_.dPOJson(d); });
    b.datagram("d", [this](const Json& d) { removals_.CheckDeleteIDs(d); });
    b.datagram("i", [this](const Json& d) { removals_.CheckIDs(d); });
    // "died", "reloadMap" and "pm" are taken and do nothing.
    for (const char* event : {"reloadMap", "died", "pm"}) b.ignore(event);
    b.bind("objectsNearby", [this](const Json* d) { worldObjects_.ObjectsNearby(d); });
    b.bind("objectsNearbyL", [this](const Json* d) { worldObjects_.ObjectsNearbyL(d); });
    b.datagram("o", [this](const Json& r) { worldObjects_.ObjectsNearbyProcessor(r); });
    b.datagramText(
        "o", [this](std::string_view text) { worldObjects_.ObjectsNearbyProcessorText(text); });
    b.datagram("ol", [this](const Json& d) { worldObjects_.ObjectsNearbyL(&d); });
    // The house tile is loaded from the build's address, as the house template.
    controller().engine().assets().registerAddress(
        controller().buildSettings().houseBuildingAddress, std::string(kHouseBuildingTemplate));
}

void WorldModule::run(game::Hook hook, float) {
    if (hook == game::Hook::DarkTiles) worldObjects_.darkTilesStep();
}

// The two steps are independent: a message may start the classic routine, report the own id, do
// both or do neither.
void WorldModule::playerAdded(const Json* data) {
    if (!data) return;
    if (has(*data, "classic") && !players_.openClassicPlayerBool) {
        // Set before the routine starts, so a later "classic" message does not start a second one.
        players_.openClassicPlayerBool = true;
        controller().startRoutine(players_.openClasicPlayer());
    }
    if (getId(*data, "unit_id")) players_.ownIdKnown();
}

void WorldModule::sceneEnd() {
    worldObjects_.releaseHouseBuilding();
    // The handle belongs to the classic routine, so it is released only if that routine was
    // started.
    if (players_.openClassicPlayerBool) controller().engine().assets().release(players_.opHandle);
}

}  // namespace rot::world
