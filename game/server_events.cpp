#include "game/server_events.h"

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/net/socket_io_client.h"

namespace rot::game {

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

void TestSocketIO::registerServerEvents() {
    EventBinder binder;
    bindOwnEvents(binder);
    for (auto& m : modules_) m->bindEvents(binder);
    if (!socket) return;
    for (std::string_view event : kServerEvents) {
        const EventHandler* handler = binder.find(event);
        if (!handler) {
            log::error("[SocketIO] no handler for \"" + std::string(event) + "\"");
            continue;
        }
        socket->on(std::string(event), *handler);
    }
}

}  // namespace rot::game
