#include "menu/menu_scene.h"

#include <string>

#include "menu/menu_socket_io.h"
#include "menu/views/menu_objects.h"
#include "platform/core/engine.h"

namespace rot::menu {

void buildMenuScene(Engine& engine) {
    MenuObjects objects = buildMenuViews(engine);
    GameObject& controller = engine.create("MenuSocketIO");
    controller.setTag(std::string(kControllerTag));
    controller.add<MenuSocketIO>().setObjects(std::move(objects));
}

}  // namespace rot::menu

namespace rot {

void registerMenuScene(Engine& engine) {
    engine.registerScene(std::string(menu::kMenuSceneName),
                         [](Engine& e) { menu::buildMenuScene(e); });
}

}  // namespace rot
