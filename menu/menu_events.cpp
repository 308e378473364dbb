// The lobby server's events: connection, login, keep-alive answers, updates and the game server.
#include "game/redirect.h"
#include "menu/beauty_button.h"
#include "menu/captions.h"
#include "menu/menu_socket_io.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/game_object.h"
#include "platform/net/socket_io_client.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/graphics.h"

namespace rot::menu {

namespace {

// The preview is limited to kPreviewBytes, so a large message can't flood the log. An event
// without data gives an empty text.
std::string dataText(const Json* data) {
    return data ? previewJson(*data, log::kPreviewBytes) : std::string();
}

void logEvent(std::string_view prefix, std::string_view event, const Json* data) {
    log::info(std::string(prefix) + std::string(event) + " " + dataText(data));
}

}  // namespace

// Works in two passes: the windows first put their handlers into the binder, then each event of
// the table gets one socket listener that calls the controller's method and the windows' handlers.
// It needs the socket connectLobby opens and does nothing without one.
void MenuSocketIO::registerServerEvents() {
    if (!socket) return;
    MenuEventBinder binder;
    for (auto& w : windows_) {
        binder.setWindow(w->name());
        w->bindEvents(binder);
    }
    using Own = void (MenuSocketIO::*)(const Json*);
    // The lobby's events in the order they are registered; nullptr: the controller itself does
    // nothing with it (its windows may).
    const std::pair<const char*, Own> events[] = {
        {"loggedIn", &MenuSocketIO::loggedIn},
        {"open", nullptr},
        {"boop", nullptr},
        {"pong1", &MenuSocketIO::TestPing},
        {"welcome", &MenuSocketIO::Welcome},
        {"error", nullptr},
        {"updating", &MenuSocketIO::updating},
        {"close", nullptr},
        {"closed", nullptr},
        {"srvMsg", &MenuSocketIO::srvMsg},
        {"updateRequired", &MenuSocketIO::updateRequired},
        {"srvRdy", &MenuSocketIO::srvRdy},
        {"srvCon", &MenuSocketIO::srvCon},
        {"regions", nullptr},
        {"playerView", nullptr},
        {"profile", nullptr},
        {"popup", nullptr},
        {"mail", nullptr},
        {"support", nullptr},
    };
    for (const auto& entry : events) {
        const Own own = entry.second;
        // The listener outlives this method, so it holds copies of the member pointer and the
        // handlers, not references to the local table. The controller goes first: on "welcome",
        // isConnected is already true when a window's handler runs.
        socket->on(entry.first, [this, own, handlers = binder.take(entry.first)](const Json* data) {
            if (own) (this->*own)(data);
            for (const auto& handler : handlers) handler(data);
        });
    }
    // What is left was bound under a name the table lacks and will not be called. A window that
    // needs a new event therefore needs a row in the table too.
    for (const std::string& stray : binder.leftOver())
        log::error("menu: a window binds an event the lobby does not send (" + stray + ")");
}

void MenuSocketIO::loggedIn(const Json* data) {
    if (!data) return;
    // The chosen server is asked for first, so its request goes out ahead of the others; the loop
    // then covers every server from 1 up.
    askPlayerView(settings_->getInt("server"));
    for (int n = 1; n <= totalAmountOfServers; ++n) askPlayerView(n);
}

void MenuSocketIO::TestPing(const Json* data) {
    // The content is not read; an answer with data is enough to restart the silence that
    // keepAliveTick measures.
    if (data) lastTimePingReceived = now();
}

void MenuSocketIO::Welcome(const Json* data) {
    logEvent("[SocketIO] Welcome: ", "welcome", data);
    // Has to be set before the calls below, since login and getRatings send nothing while it is
    // false.
    isConnected = true;
    lastTimePingReceived = now();
    // Runs for the first welcome of this controller only. A later welcome, after the connection
    // came back, just refreshes the state and logs in again.
    if (firstTime) {
        firstTime = false;
        if (auto* loading = objects_.loadingScreenObj.get()) loading->setActive(false);
        // Stops the lobby timeout, which would otherwise reload the scene although the lobby has
        // answered.
        pingStarted = false;
        log::info("Connected to server");
        // serverDefault marks a new player as "new". A suggestion from 1 to 4 is taken once and
        // the mark becomes "old"; with a suggestion of 5, or none, the mark stays and a later
        // start can still take one.
        if (settings_->getString("newUser") == "new" && data) {
            const auto suggestion = getInt(*data, "suggestion");
            if (suggestion && *suggestion >= 1 && *suggestion <= 4) {
                chooseServer(*suggestion);
                settings_->setString("newUser", "old");
                log::info("choosing server #" + std::to_string(*suggestion));
            }
        }
        checkUpdates(GameVersion);
        // Reads the setting after the suggestion has been applied, so the ratings belong to the
        // server just chosen.
        getRatings(settings_->getInt("server"));
    }
    login();
}

void MenuSocketIO::updating(const Json* data) {
    if (!data) return;
    if (auto* panel = objects_.updatingProcess.get()) panel->setActive(true);
    // Any language other than EN reads the RU text. The panel is already shown by now, so a
    // message lacking the text leaves it open with its former one.
    const auto text = getString(*data, lang() == "EN" ? "EN" : "RU");
    if (!text) {
        log::warning("menu: \"updating\" without a text in the current language");
        return;
    }
    if (auto* label = objects_.updatingProcessText.get())
        if (auto* l = label->get<ui::Label>()) l->setText(replaceAll(*text, "<br>", "\r\n"));
}

void MenuSocketIO::srvMsg(const Json* data) {
    logEvent("[SocketIO] srvMsg received: ", "srvMsg", data);
}

void MenuSocketIO::updateRequired(const Json* data) {
    logEvent("[SocketIO] updateRequired received: ", "updateRequired", data);
    if (!data) return;
    // From now on connectToTheServer shows the update panel instead of sending its request.
    isNewUpdateAvailable = true;
    if (auto* panel = objects_.updatePanel.get()) panel->setActive(true);
    moveLoggedInGroup(kHiddenLayer);
}

void MenuSocketIO::srvRdy(const Json* data) {
    if (!data) return;
    std::string why;
    // The redirect has to be accepted before the scene changes. If it is refused, the menu stays
    // open and the reason goes to the log.
    if (!game::applyRedirect(*settings_, *data, false, {}, &why)) {
        log::warning("menu: \"srvRdy\" refused: " + why);
        return;
    }
    if (auto* caption = objects_.searchButtonScript.get())
        caption->setText(kLoadingCaption.in(game::languageOf(lang())));
    loadScene("scene11");
}

void MenuSocketIO::srvCon(const Json* data) {
    logEvent("[SocketIO] srvCon received: ", "srvCon", data);
}

}  // namespace rot::menu
