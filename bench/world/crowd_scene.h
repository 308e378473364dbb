// The game scene loaded headless with the harness, the own id 1 and a crowd of other players
// listed, for the world benchmarks.
#pragma once

#include <cstdint>

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "scenes/game_scene.h"
#include "tests/support/harness.h"
#include "world/world_module.h"

namespace rot::bench {

struct CrowdScene {
    test::Harness harness;
    game::TestSocketIO* controller = nullptr;

    // `crowd` players with the ids firstId, firstId + 1, ... at (0, 0); in classic mode on the
    // classic avatar template (its animated figures).
    CrowdScene(int crowd, int64_t firstId, test::HarnessOptions options = {}, bool classic = false)
        : harness(std::move(options)) {
        log::setStderr(false);
        Engine& e = harness.engine();
        scenes::registerGameScene(e);
        harness.loadScene("scene11");
        harness.frames(1);
        controller = e.find("TestSocketIO")->get<game::TestSocketIO>();
        controller->mode.playerID = 1;
        controller->connection.pingStarted = false;  // as after a "welcome": no connect time-out
        if (classic) {
            controller->mode.isClassic = true;
            players().classicPlayer = "classicPlayer";  // as once its load is done
        }
        Json list = Json::array();
        for (int i = 0; i < crowd; ++i) list.push_back(Json::array({"91", firstId + i, 0.0, 0.0}));
        const Json body{{"l", list}};
        players().PlayersNearbyL(&body);
        harness.frames(1);
    }
    world::PlayerRegistry& players() { return controller->module<world::WorldModule>()->players(); }
};

}  // namespace rot::bench
