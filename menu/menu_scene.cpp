#include "menu/menu_scene.h"

#include <memory>
#include <string>

#include "menu/account/account_pages.h"
#include "menu/mail/confirm_window.h"
#include "menu/mail/mail_panels.h"
#include "menu/menu_socket_io.h"
#include "menu/saved_keys/saved_keys.h"
#include "menu/servers/server_list.h"
#include "menu/views/menu_objects.h"
#include "platform/core/engine.h"

namespace rot::menu {

void buildMenuScene(Engine& engine) {
    MenuObjects objects = buildMenuViews(engine);
    GameObject& controller = engine.create("MenuSocketIO");
    controller.setTag(std::string(kControllerTag));
    auto& menu = controller.add<MenuSocketIO>();
    menu.setObjects(std::move(objects));
    // The order in which they build, bind and run; the e-mail panels and the saved keys build into
    // the account's main page.
    menu.addWindow(std::make_unique<AccountPages>(menu));
    menu.addWindow(std::make_unique<MailPanels>(menu));
    menu.addWindow(std::make_unique<ConfirmWindow>(menu));
    menu.addWindow(std::make_unique<SavedKeys>(menu));
    menu.addWindow(std::make_unique<ServerList>(menu));
    menu.buildWindowViews();
}

}  // namespace rot::menu

namespace rot {

void registerMenuScene(Engine& engine) {
    menu::registerKeyRowTemplate(engine);
    engine.registerScene(std::string(menu::kMenuSceneName),
                         [](Engine& e) { menu::buildMenuScene(e); });
}

}  // namespace rot
