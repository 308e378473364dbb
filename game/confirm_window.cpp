// The one confirm window of the game scene: opened with a confirm type and a value, it runs that
// type's action when accepted after its click guard.
#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

namespace {
constexpr float kClickGuard = 0.3f;
}

void TestSocketIO::CreateConfirmWindow(std::string title, std::string description,
                                       std::string value, std::string type) {
    const DialogObjects& d = dialogs_;
    show(d.ConfirmWindowPanel, true);
    setText(d.ConfirmWindowTitle, title);
    setText(d.ConfirmWindowDescription, description);
    ConfirmWindowTaskType = type;
    ConfirmWindowTaskValue = value;
    popupWindowActivateTime = kClickGuard;
    lastConfirm_ = {std::move(title), std::move(description), std::move(value), std::move(type)};
}

void TestSocketIO::CancelConfirmWindow() {
    if (popupWindowActivateTime > 0) return;
    show(dialogs_.ConfirmWindowPanel, false);
    ConfirmWindowTaskType.clear();
    ConfirmWindowTaskValue.clear();
}

void TestSocketIO::AcceptConfirmWindow() {
    if (popupWindowActivateTime > 0) return;
    const std::string type = ConfirmWindowTaskType;
    if (type == "mainmenu") {
        acceptMainMenu();  // the window stays until the scene goes
        return;
    }
    // The value is a whole number for the types that use one; anything else runs no action.
    const std::optional<int> id = parseInt32(ConfirmWindowTaskValue);
    auto needId = [&]() -> bool {
        if (id) return true;
        log::warning("[confirm] \"" + type + "\" not run: its value is not an integer");
        return false;
    };
    const ConfirmSeams& s = confirmSeams;
    if (type == "sendClanMessage") {
        if (s.clanChatSendMessage) s.clanChatSendMessage();
    } else if (type == "saveDescription") {
        if (s.saveDescription) s.saveDescription();
    } else if (type == "skillsDiscard") {
        callTask("discard");
    } else if (type == "skillsReset") {
        callTask("skres");
    } else if (type == "resetNicknameZ" || type == "resetNicknameG") {
        callTask(type);
    } else if (type == "buildDestroy") {
        if (needId() && s.buildElemTask) s.buildElemTask(*id, "destroy");
    } else if (type == "addMoneyToClan") {
        callTask("addMoneyToClan500");
    } else if (type == "acceptChatRules") {
        settings().setString("chatRules", "yes");
        show(InteractWindow, false);
    } else if (type == "reportPlayer") {
        if (needId() && s.report) s.report(*id);
        show(InteractWindow, false);
    } else if (type == "craftItem" || type == "buyItem") {
        if (needId()) {
            const auto& action = type == "craftItem" ? s.craftItem : s.buyItem;
            if (action) action(*id, craftOrBuyAmount);
            craftOrBuyAmount = 1;
        }
    } else if (needId()) {
        // Any other type is an event of that name with the id; sent connected or not.
        Json body = Json::object();
        body["id"] = *id;
        emit(type, body);
    }
    show(dialogs_.ConfirmWindowPanel, false);
    ConfirmWindowTaskValue.clear();
    ConfirmWindowTaskType.clear();
    show(clanInteractPanel, false);
}

}  // namespace rot::game
