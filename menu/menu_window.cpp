/*
 * Runs button actions with the click sound after them, and files lobby-event handlers under the
 * window name last set, so setWindow must come before bind. Handlers leave through take in the
 * order they were bound, and leftOver reports those still waiting.
 */
#include "menu/menu_window.h"

#include "game/widgets.h"
#include "menu/menu_socket_io.h"

namespace rot::menu {

void MenuWindow::onTap(const ObjectHandle& button, std::function<void()> action) const {
    game::onClick(button, [this, action = std::move(action)] {
        action();
        menu().playClickSound();
    });
}

void MenuEventBinder::bind(std::string_view event, Handler handler) {
    bound_[std::string(event)].push_back({window_, std::move(handler)});
}

std::vector<MenuEventBinder::Handler> MenuEventBinder::take(std::string_view event) {
    std::vector<Handler> out;
    const auto it = bound_.find(event);
    if (it == bound_.end()) return out;
    for (Bound& b : it->second) out.push_back(std::move(b.handler));
    // Erasing the entry makes a second take of the event return nothing and keeps it out of
    // leftOver.
    bound_.erase(it);
    return out;
}

std::vector<std::string> MenuEventBinder::leftOver() const {
    std::vector<std::string> out;
    for (const auto& [event, list] : bound_)
        for (const Bound& b : list) out.push_back(b.window + ": " + event);
    return out;
}

}  // namespace rot::menu
