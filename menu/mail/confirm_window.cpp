/*
 * Builds one reusable yes/no window and turns its answer into a socket request. The opener fills
 * in the texts and the task type and starts a short guard, during which both answers are ignored.
 * Accepting emits the task type itself as the event name and then closes; cancelling only closes.
 * The guard counter belongs to the menu: this code sets and reads it but does not count it down.
 */
#include "menu/mail/confirm_window.h"

#include "game/widgets.h"
#include "menu/menu_socket_io.h"
#include "menu/views/menu_view_kit.h"
#include "platform/net/socket_io_client.h"

namespace rot::menu {

namespace {

using ui::Align;
using ui::Anchor;
using ui::at;

}  // namespace

void ConfirmWindow::buildViews(const MenuViewPlaces& places) {
    GameObject& shade = ui::panel(places.root, "ConfirmWindowPanel", ui::fill());
    shade.setActive(false);
    ConfirmWindowPanel = shade.handle();
    // Under the popups, which answer what the window sends.
    if (GameObject* popup = menu().objects().popupPanel.get())
        shade.setSiblingIndex(popup->siblingIndex());
    // The full-size backdrop is itself a No button, so tapping the shade cancels the window.
    GameObject& background =
        ui::button(shade, "ConfirmWindowNoBackgroundButton", "", {}, ui::fill()).gameObject();
    background.get<ui::Image>()->color = kShade;
    ConfirmWindowNoBackgroundButton = background.handle();
    GameObject& w = ui::panel(shade, "Window", at(Anchor::Center, {0, 0}, {1100, 560}), kPanel);
    ConfirmWindowTitle = ui::label(w, "ConfirmWindowTitle", "", 44, Align::Top,
                                   at(Anchor::Top, {0, -30}, {1000, 70}))
                             .gameObject()
                             .handle();
    ConfirmWindowDescription = ui::label(w, "ConfirmWindowDescription", "", 30, Align::Center,
                                         at(Anchor::Center, {0, 20}, {1000, 280}))
                                   .gameObject()
                                   .handle();
    GameObject& yes = plainButton(w, "ConfirmWindowYesButton", "\u2713",
                                  at(Anchor::Bottom, {-200, 40}, {320, 100}), 48);
    yes.get<ui::Image>()->color = kAccent;
    ConfirmWindowYesButton = yes.handle();
    ConfirmWindowNoButton = plainButton(w, "ConfirmWindowNoButton", "\u2717",
                                        at(Anchor::Bottom, {200, 40}, {320, 100}), 48)
                                .handle();
}

void ConfirmWindow::bindButtons() {
    // The handler runs first and the sound follows either way, so a tap ignored by the guard still
    // clicks.
    game::onClick(ConfirmWindowYesButton, [this] {
        AcceptConfirmWindow();
        menu().playClickSound();
    });
    for (const ObjectHandle* no : {&ConfirmWindowNoButton, &ConfirmWindowNoBackgroundButton})
        game::onClick(*no, [this] {
            CancelConfirmWindow();
            menu().playClickSound();
        });
}

void ConfirmWindow::CreateConfirmWindow(std::string_view title, std::string_view description,
                                        std::string value, std::string type) {
    game::setText(ConfirmWindowTitle, std::string(title));
    game::setText(ConfirmWindowDescription, std::string(description));
    ConfirmWindowTaskValue = std::move(value);
    ConfirmWindowTaskType = std::move(type);
    // Every opening restarts the guard, even if the window was already showing.
    menu().popupWindowActivateTime = kGuardSeconds;
    game::show(ConfirmWindowPanel, true);
}

bool ConfirmWindow::guarded() const {
    return menu().popupWindowActivateTime > 0;
}

void ConfirmWindow::close() {
    game::show(ConfirmWindowPanel, false);
    // Clearing the task leaves nothing for a later accept to send: an empty type is not among the
    // known ones.
    ConfirmWindowTaskValue.clear();
    ConfirmWindowTaskType.clear();
}

void ConfirmWindow::AcceptConfirmWindow() {
    if (guarded()) return;
    // This is a reference, not a copy, and close() empties the string behind it, so the emit has
    // to come before close().
    const std::string& type = ConfirmWindowTaskType;
    // An unknown type or a lost connection sends nothing, yet the window still closes.
    const bool known = type == "confirmCancel" || type == "resetKey" || type == "resetMail" ||
                       type == "resetMailCancel" || type == "resetCancel";
    if (known && menu().isConnected && menu().socket) {
        // Only resetKey carries the language; the other four types send an empty object.
        const Json body = type == "resetKey" ? Json{{"lang", menu().lang()}} : Json::object();
        menu().socket->emit(type, body);
    }
    close();
}

void ConfirmWindow::CancelConfirmWindow() {
    if (guarded()) return;
    close();
}

}  // namespace rot::menu
