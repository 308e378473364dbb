#include "scenes/game_scene.h"

#include <memory>

#include "activities/activities_module.h"
#include "game/control/control_module.h"
#include "game/movement/movement_module.h"
#include "game/test_socket_io.h"
#include "game/udp/udp_module.h"
#include "items/items_module.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "social/social_module.h"
#include "world/world_module.h"

namespace rot::scenes {

void buildGameScene(Engine& engine) {
    GameObject& camera = engine.create("mainCamera");
    camera.add<Camera>().orthographicSize = 7.2f;

    GameObject& root = engine.create("TestSocketIO");
    auto& controller = root.add<game::TestSocketIO>();
    controller.addModule(std::make_unique<game::ControlModule>(controller));
    controller.addModule(std::make_unique<game::MovementModule>(controller));
    controller.addModule(std::make_unique<game::UdpModule>(controller));
    controller.addModule(std::make_unique<world::WorldModule>(controller));
    controller.addModule(std::make_unique<items::ItemsModule>(controller));
    controller.addModule(std::make_unique<social::SocialModule>(controller));
    controller.addModule(std::make_unique<activities::ActivitiesModule>(controller));
    controller.buildViews();
}

void registerGameScene(Engine& engine) {
    engine.registerScene(kGameSceneName, [](Engine& e) { buildGameScene(e); });
}

}  // namespace rot::scenes
