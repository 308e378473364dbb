#include "menu/routes.h"

#include <string>

#include "game/redirect.h"

namespace rot::menu {

void chooseLobbyRoute(SettingsStore& settings, std::string_view lobbyHost,
                      std::string_view lobbyAddress) {
    const std::string step = settings.getString(kProxyStepKey);
    if (step == kRouteFailedDirect) {
        settings.setString("urlSrv", game::directSocketUrl(lobbyAddress, kLobbyDirectPort));
        settings.setString(kProxyStepKey, kRouteDirectSet);
        return;
    }
    // A value that is no route state (a damaged setting) starts over like an empty one; left as
    // it was, "urlSrv" would keep a game server's URL and the menu would reload itself forever.
    if (step != kRouteJustLaunched) settings.setString(kProxyStepKey, kRouteJustLaunched);
    settings.setString("urlSrv", game::hostSocketUrl(lobbyHost));
}

void noteLobbyTimeout(SettingsStore& settings) {
    if (settings.getString(kProxyStepKey) == kRouteJustLaunched)
        settings.setString(kProxyStepKey, kRouteFailedDirect);
}

}  // namespace rot::menu
