// The one confirm window of the game scene: opened with a confirm type and a value, it runs that
// type's handlers when accepted after its click guard.
#include <string>

#include "game/dialogs/shared_dialogs.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"

namespace rot::game {

void SharedDialogs::CreateConfirmWindow(std::string title, std::string description,
                                        std::string value, std::string type) {
    const DialogObjects& d = objects_;
    show(d.ConfirmWindowPanel, true);
    setText(d.ConfirmWindowTitle, title);
    setText(d.ConfirmWindowDescription, description);
    ConfirmWindowTaskType = type;
    ConfirmWindowTaskValue = value;
    popupWindowActivateTime = kClickGuard;
    lastConfirm_ = {std::move(title), std::move(description), std::move(value), std::move(type)};
}

void SharedDialogs::CancelConfirmWindow() {
    if (popupWindowActivateTime > 0) return;
    show(objects_.ConfirmWindowPanel, false);
    ConfirmWindowTaskType.clear();
    ConfirmWindowTaskValue.clear();
}

void SharedDialogs::AcceptConfirmWindow() {
    if (popupWindowActivateTime > 0) return;
    // Copies: a handler may open a new window.
    const std::string type = ConfirmWindowTaskType;
    const std::string value = ConfirmWindowTaskValue;
    if (type == "mainmenu") {
        c_.acceptMainMenu();  // the window stays until the scene goes
        return;
    }
    const ConfirmAction action{type, value};
    if (const auto* entry = c_.bindings().confirmType(type)) {
        for (const ConfirmHandler& handler : entry->handlers) handler(action);
    } else if (const std::optional<int64_t> id = action.playerId()) {
        // A type nobody handles is an event of that name with the id; sent connected or not.
        Json body = Json::object();
        body["id"] = *id;
        c_.emit(type, body);
    }
    closeConfirmWindow();
}

void SharedDialogs::closeConfirmWindow() {
    show(objects_.ConfirmWindowPanel, false);
    ConfirmWindowTaskValue.clear();
    ConfirmWindowTaskType.clear();
    show(c_.panels.clanInteractPanel, false);
}

}  // namespace rot::game
