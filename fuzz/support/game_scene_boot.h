// The game scene "scene11" booted once on the test harness, for a target that drives its modules
// directly: start-up has run, and the ping is stopped so frames send nothing on their own.
#pragma once

#include "game/test_socket_io.h"
#include "platform/core/engine.h"
#include "scenes/game_scene.h"
#include "tests/support/harness.h"

namespace rot::fuzz {

struct BootedGameScene {
    test::Harness harness;
    game::TestSocketIO* controller = nullptr;

    BootedGameScene() {
        Engine& e = harness.engine();
        scenes::registerGameScene(e);
        harness.loadScene("scene11");
        harness.frames(1);
        controller = e.find("TestSocketIO")->get<game::TestSocketIO>();
        controller->connection.pingStarted = false;
    }
    template <class Module>
    Module* module() const {
        return controller->module<Module>();
    }
};

}  // namespace rot::fuzz
