/*
 * Connects the socket's events to the handlers that the controller and its modules declare.
 * bindModules collects the handlers in the binder; registerServerEvents then compares the binder
 * with the fixed table in both directions and attaches one socket handler per bound table event.
 * bindModules therefore has to run first, or the table's events would be logged as having no
 * handler.
 */
#include "game/server_events.h"

#include <algorithm>

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/net/socket_io_client.h"

namespace rot::game {

// The size is repeated in the header and must change with the list: too many names fail to
// compile, while too few leave empty names at the end that would still be looked up as events.
const std::array<std::string_view, 78> kServerEvents = {
    "open",
    "boop",
    "pong1",
    "welcome",
    "error",
    "close",
    "closed",
    "captcha",
    "wish",
    "alertObj",
    "notify",
    "objectsNearbyL",
    "playersNearbyL",
    "tut",
    "closeInv",
    "cChat",
    "cMems",
    "pd",
    "chars",
    "openCards",
    "fishList",
    "pointer",
    "bp",
    "mileage",
    "pES",
    "arenaShop",
    "snd",
    "force",
    "squad",
    "lab",
    "labClose",
    "pumpShop",
    "reloadMap",
    "died",
    "playerAdded",
    "bounds",
    "deletePlayers",
    "deleteObjects",
    "dPO",
    "playersNearby",
    "objectsNearby",
    "pm",
    "buildsList",
    "em",
    "znConv",
    "bc",
    "clanData",
    "top5Data",
    "top10Clan",
    "newMail",
    "shop",
    "sl",
    "so",
    "craftList",
    "craftItemDetails",
    "map",
    "inventory",
    "tradeInvitation",
    "pet",
    "mail",
    "ItemDescription",
    "ItemDescription2",
    "quest",
    "qD",
    "newQuest",
    "season",
    "arena",
    "advise",
    "raffle",
    "gcp",
    "sectors",
    "srvRdy",
    "pocket",
    "party",
    "HUD",
    "showAlert",
    "showOk",
    "offerV",
};

void TestSocketIO::bindModules() {
    // The controller binds before the modules, and this order decides who runs first when several
    // handle one event.
    binder_.beginModule("controller");
    bindOwnEvents(binder_);
    for (auto& m : modules_) {
        binder_.beginModule(m->name());
        m->bindEvents(binder_);
    }
}

void TestSocketIO::registerServerEvents() {
    for (const auto& [event, entry] : binder_.events()) {
        if (entry.known &&
            std::find(kServerEvents.begin(), kServerEvents.end(), event) == kServerEvents.end())
            log::warning("[SocketIO] \"" + event + "\" is bound but is no server event");
    }
    // The name check above needs no socket, so its warnings appear even when there is nothing to
    // attach to.
    if (!connection.socket) return;
    for (std::string_view event : kServerEvents) {
        const EventBinder::Entry<EventHandler>* entry = binder_.event(event);
        // A missing entry differs from an entry with no handlers: the latter is an ignored event,
        // which is registered without an error.
        if (!entry) {
            log::error("[SocketIO] no handler for \"" + std::string(event) + "\"");
            continue;
        }
        SocketIoClient::Handler handler;
        if (entry->handlers.size() == 1) {
            handler = entry->handlers.front();
        } else {
            // Every module's handler, in module order; an ignored event gets none.
            handler = [handlers = entry->handlers](const Json* data) {
                // The lambda holds its own copy of the handler list, so handlers bound later do
                // not reach an event already registered.
                for (const EventHandler& h : handlers) h(data);
            };
        }
        connection.socket->on(std::string(event), std::move(handler));
    }
}

}  // namespace rot::game
