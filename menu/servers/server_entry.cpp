/*
 * Draws one server entry from its own fields and passes a Connect press to the menu's socket
 * component, which is looked up by tag at each use and not kept.
 */
#include "menu/servers/server_entry.h"

#include "game/widgets.h"
#include "menu/menu_scene.h"
#include "menu/menu_socket_io.h"
#include "platform/core/engine.h"

namespace rot::menu {

void server::start() {
    game::onClick(connect, [this] {
        GameObject* o = engine().findWithTag(kControllerTag);
        auto* m = o ? o->get<MenuSocketIO>() : nullptr;
        // With no controller in the scene the press does nothing, not even the click sound.
        if (!m) return;
        m->connectToTheServer(id);
        m->playClickSound();
    });
}

void server::setup(int newId, int newOnline, int maxOnline, std::string newRegion) {
    id = newId;
    onlineValue = newOnline;
    onlineMaxValue = maxOnline;
    region = std::move(newRegion);
    draw();
}

// Redraws on each update, so a changed field or language shows without another setup() call.
void server::update() {
    if (id >= 0) draw();
}

void server::draw() {
    GameObject* o = engine().findWithTag(kControllerTag);
    auto* m = o ? o->get<MenuSocketIO>() : nullptr;
    // Without a controller the language is unknown and the Russian texts are used.
    const bool en = m && m->lang() == "EN";
    game::setText(online, std::string(en ? "Region: " : "Регион: ") + region +
                              (en ? "\nPlayers online: " : "\nИгроков на сервере: ") +
                              std::to_string(onlineValue) + "/" + std::to_string(onlineMaxValue) +
                              "\n");
    game::setText(title, std::string(en ? "Server #" : "Сервер #") + std::to_string(id));
    game::setText(connectText, en ? "Connect" : "Играть");
}

}  // namespace rot::menu
