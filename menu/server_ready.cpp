/*
 * Checks a server announcement field by field and builds the URL for the current route, leaving
 * the settings writes to the very end so that a refusal at any step keeps the previously stored
 * address whole.
 */
#include "menu/server_ready.h"

#include "menu/routes.h"
#include "menu/socket_urls.h"

namespace rot::menu {

std::optional<ServerAddress> applyServerReady(SettingsStore& settings, const Json& data,
                                              const ServerReadyOptions& options, std::string* why) {
    // Shared exit for each failed check; `why` is optional and stays untouched on success.
    auto refuse = [why](const char* reason) -> std::optional<ServerAddress> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const auto ip = getString(data, "ip");
    if (!ip || !isNumericIpAddress(*ip)) return refuse("\"ip\" is not a numeric address");
    const auto port = getInt(data, "port");
    if (!port || *port < 1 || *port > 65535) return refuse("\"port\" is not in 1..65535");

    ServerAddress address{*ip, *port, {}};
    // "host" is looked at on this route only, so a direct connection is accepted without one.
    if (settings.getString(kProxyStepKey) == kRouteJustLaunched) {
        const auto host = getString(data, "host");
        if (!host || !isPlainHostName(*host)) return refuse("\"host\" is not a plain host name");
        address.url = domainSocketUrl(options.hostRewrite ? options.hostRewrite(*host) : *host);
    } else {
        address.url = directSocketUrl(address.ip, address.port);
    }
    settings.setString("ip", address.ip);
    settings.setInt("port", address.port);
    settings.setString("urlSrv", address.url);
    return address;
}

}  // namespace rot::menu
