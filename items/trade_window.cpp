/*
 * Leads a trade invitation from a small notification to a confirmation window, and sends the
 * player's steps in a trade as tasks. The event "tradeInvitation" writes the texts of both views
 * but shows only the notification; a tap on it swaps it for the confirmation. Accepting sends a
 * task and closes the window. The buttons for the trade itself belong to the inventory window, and
 * the Bindings hook gives them their actions here.
 */
#include "items/trade_window.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "items/inventory_window.h"
#include "items/window_kit.h"
#include "platform/base/log.h"

namespace rot::items {

namespace {

using game::show;
using kit::h;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

// Both bodies begin with a space because they follow the quoted nickname: for the nickname Wolf
// the English text starts: Player "Wolf" offers you to trade.
constexpr const char* kBodyEn =
    " offers you to trade.\n\nWarning! Be careful when trading with other players.\n\nMake sure "
    "the player isn't trying to deceive you.";
constexpr const char* kBodyRu =
    " предлагает вам обмен.\n\nВнимание! Будьте внимательны при обменах с другими "
    "игроками.\n\nУбедитесь, что игрок не пытается вас обмануть.";

}  // namespace

// Both top views start hidden; tradeInvitation shows the first and a tap on it the second. The
// Russian title and button texts are set here, since tradeInvitation writes those only for
// English.
void TradeWindow::buildViews(GameObject& panels) {
    // The notification, a tap away from the confirmation.
    GameObject& note = kit::hidden(ui::panel(
        panels, "newTradeNotification", at(Anchor::Top, {0, -150}, {420, 90}), palette::kWindow));
    newTradeNotification = h(note);
    newTradeNotificationButton =
        h(ui::imageButton(note, "newTradeNotificationButton", "", ui::fill(), palette::kClear));
    newTradeNotificationTitle =
        h(kit::centred(*newTradeNotificationButton.get(), "newTradeNotificationTitle", "", 34));

    GameObject& window = kit::hidden(ui::panel(panels, "TradeConfirmWindow", ui::fill()));
    TradeConfirmWindow = h(window);
    // Built before the box so that it lies under it. It fills the window, so a tap beside the box
    // declines, while the box's own buttons stay on top.
    TradeConfirmWindowDeclineBackground = h(ui::imageButton(
        window, "TradeConfirmWindowDeclineBackground", "", ui::fill(), palette::kDim));
    GameObject& box = ui::panel(window, "TradeConfirmWindowBox",
                                at(Anchor::Center, {0, 0}, {900, 620}), palette::kWindow);
    TradeConfirmWindowTitleText =
        h(ui::label(box, "TradeConfirmWindowTitleText", "Предложение обмена", 40, ui::Align::Center,
                    at(Anchor::Top, {0, -20}, {860, 60})));
    TradeConfirmWindowBodyText =
        h(ui::label(box, "TradeConfirmWindowBodyText", "", 28, ui::Align::Center,
                    at(Anchor::Top, {0, -95}, {840, 340})));
    GameObject& accept = kit::captionButton(
        box, "TradeConfirmWindowAcceptButton", "TradeConfirmWindowAcceptText", "Принять",
        at(Anchor::Bottom, {-210, 30}, {360, 96}), 32, palette::kAccept);
    TradeConfirmWindowAcceptButton = h(accept);
    // captionButton makes its caption the first child, and child(0) fetches it so that
    // tradeInvitation can change the text later.
    TradeConfirmWindowAcceptText = h(*accept.child(0));
    GameObject& decline = kit::captionButton(
        box, "TradeConfirmWindowDeclineButton", "TradeConfirmWindowDeclineText", "Отклонить",
        at(Anchor::Bottom, {210, 30}, {360, 96}), 32, palette::kRefuse);
    TradeConfirmWindowDeclineButton = h(decline);
    TradeConfirmWindowDeclineText = h(*decline.child(0));
}

void TradeWindow::bindEvents(game::EventBinder& b) {
    b.bind("tradeInvitation", [this](const Json* d) { tradeInvitation(d); });
}

void TradeWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    using game::onClick;
    game::TestSocketIO& c = controller();
    // Over the main menu, which is built after the modules' panels.
    if (GameObject* w = TradeConfirmWindow.get()) w->setAsLastSibling();
    // Holds the controller by reference, which is fine because the wrapper is called only while
    // run is going on. The actions themselves capture just this.
    const auto withSound = [&c](std::function<void()> action) {
        return c.withClickSound(std::move(action));
    };
    // The notification goes away for good here; if the player then declines, only another
    // invitation brings it back.
    onClick(newTradeNotificationButton, withSound([this] {
                show(newTradeNotification, false);
                show(TradeConfirmWindow, true);
            }));
    onClick(TradeConfirmWindowAcceptButton, withSound([this] {
                acceptTradeInvite();
                show(TradeConfirmWindow, false);
            }));
    // Declining tells the server nothing.
    for (const ObjectHandle* decline :
         {&TradeConfirmWindowDeclineButton, &TradeConfirmWindowDeclineBackground})
        onClick(*decline, withSound([this] { show(TradeConfirmWindow, false); }));
    // The inventory's buttons come last because a missing inventory ends the function. The
    // invitation's own buttons are connected by then and work without it.
    InventoryWindow* inv = c.module<InventoryWindow>();
    if (!inv) return;
    onClick(inv->InventoryTradeReadyButtonObj, withSound([this] { tradeReady(); }));
    onClick(inv->InventoryTradeNotReadyButtonObj, withSound([this] { tradeNotReady(); }));
    // Shown only while both sides are ready; in its place stands a picture that takes no tap.
    onClick(inv->InventoryTradeCompleteButtonObj, withSound([this] { tradeComplete(); }));
    onClick(inv->InventoryTradeCancelButton, withSound([this] { tradeCancel(); }));
}

// A message without a text nickname is logged and dropped before any view is touched, so no
// notification appears and the earlier texts stay.
void TradeWindow::tradeInvitation(const Json* data) {
    if (!data) return;
    const std::optional<std::string> nickname =
        data->is_object() ? getString(*data, "nickname") : std::nullopt;
    if (!nickname) {
        log::warningWith([&] {
            return "[trade] tradeInvitation without a text \"nickname\": " +
                   previewJson(*data, 120);
        });
        return;
    }
    show(newTradeNotification, true);
    // The nickname is used only as text in the body and isn't stored. A newer invitation
    // overwrites the older one's name.
    const std::string quoted = "\"" + *nickname + "\"";
    if (controller().currentLanguage() == game::Language::English) {
        game::setText(TradeConfirmWindowTitleText, "Trade Offer");
        game::setText(TradeConfirmWindowBodyText, "Player " + quoted + kBodyEn);
        game::setText(TradeConfirmWindowAcceptText, "Accept");
        game::setText(TradeConfirmWindowDeclineText, "Decline");
        game::setText(newTradeNotificationTitle, "Trade");
    } else {
        game::setText(TradeConfirmWindowBodyText, "Игрок с ником " + quoted + kBodyRu);
        game::setText(newTradeNotificationTitle, "Обмен");
    }
}

// The task carries no nickname, so nothing in this call says whose invitation is accepted.
void TradeWindow::acceptTradeInvite() {
    controller().callTask("acceptTradeInvite");
}
// This and the next three tasks carry no data and change no view here; the trade buttons' looks
// are not switched by this class.
void TradeWindow::tradeReady() {
    controller().callTask("tradeReady");
}
void TradeWindow::tradeNotReady() {
    controller().callTask("tradeNotReady");
}
void TradeWindow::tradeComplete() {
    controller().callTask("tradeComplete");
}
void TradeWindow::tradeCancel() {
    controller().callTask("tradeCancel");
}

}  // namespace rot::items
