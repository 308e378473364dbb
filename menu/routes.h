// The route state ("proxyStep") that decides how the menu reaches the lobby server and how both
// scenes reach the game server: the domain route (host names over "wss://") or the direct route
// (numeric address and port over "ws://").
#pragma once

#include <string_view>

#include "platform/settings/settings_store.h"

namespace rot::menu {

// The lobby server's port on the direct route.
inline constexpr int kLobbyDirectPort = 3003;

inline constexpr std::string_view kProxyStepKey = "proxyStep";
// The domain route.
inline constexpr std::string_view kRouteJustLaunched = "justLaunched";
// The domain route timed out: the next menu start takes the direct route.
inline constexpr std::string_view kRouteFailedDirect = "failedDirectSoProxy";
// The direct route is in use for this menu load (and its game server).
inline constexpr std::string_view kRouteDirectSet = "failedDirectSoProxySet";

// At every menu start: settles "proxyStep" and writes the lobby URL of its route to "urlSrv".
// "failedDirectSoProxy" takes the direct route to lobbyAddress:3003 and becomes
// "failedDirectSoProxySet"; every other value (empty, "failedDirectSoProxySet", or anything not a
// route state) becomes "justLaunched" and takes the domain route to lobbyHost.
void chooseLobbyRoute(SettingsStore& settings, std::string_view lobbyHost,
                      std::string_view lobbyAddress);

// The lobby did not answer in time: "justLaunched" becomes "failedDirectSoProxy" so the next menu
// start tries the direct route; any other value stays.
void noteLobbyTimeout(SettingsStore& settings);

}  // namespace rot::menu
