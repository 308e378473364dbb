/*
 * Assembles the login message from stored settings, leaving the one server-dependent value to a
 * helper.
 */
#include "game/login_text.h"

#include "platform/base/json.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

std::string loginRegion(const SettingsStore& settings) {
    // A region stored for server 3 is ignored on other servers, not erased.
    if (settings.getInt("server") == 3) return settings.getString("region");
    return "RU";
}

std::string buildLoginText(const SettingsStore& settings) {
    Json login = Json::object();
    login["token"] = settings.getString("userToken");
    login["lang"] = settings.getString("lang");
    login["region"] = loginRegion(settings);
    return dumpJson(login);
}

}  // namespace rot::game
