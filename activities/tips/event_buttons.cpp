/*
 * Lays clear buttons over two HUD elements and turns their clicks into tasks for the server. The
 * elements are looked up by name among the panels, so whatever builds them has to run before
 * buildViews here.
 */
#include "activities/tips/event_buttons.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using game::views::h;

namespace {
// A tap area over a HUD element the snapshot shows.
ObjectHandle over(GameObject& panels, const char* element, const char* name) {
    // A missing element costs only its own button: a warning is logged and the handle stays empty.
    GameObject* holder = panels.findDeep(element);
    if (!holder) {
        log::warning(std::string("[event buttons] no \"") + element + "\" on the HUD");
        return {};
    }
    // The button is a child of the element and fills it, so it follows the element's place, size
    // and visibility.
    return h(ui::imageButton(*holder, name, "", ui::fill(), game::palette::kClear));
}
}  // namespace

void EventButtons::buildViews(GameObject& panels) {
    plentyModeButton = over(panels, "plentyModeObj", "plentyModeButton");
    pumpkinEvent = over(panels, "pumpkinEventObj", "pumpkinEvent");
}

void EventButtons::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(plentyModeButton, c.withClickSound([&c] { c.callTask("plenty"); }));
    game::onClick(pumpkinEvent, c.withClickSound([this] { openPumpkin(); }));
}

void EventButtons::openPumpkin() {
    controller().callTask("openPumpkin");
}

}  // namespace rot::activities
