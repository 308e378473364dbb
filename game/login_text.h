// The login text sent as "newPlayer", and the region rule it shares with "sector".
//
// Read from the settings when called (start-up, each sector button). Stored values go in as JSON
// strings, so quotes and backslashes in them never break the text.
#pragma once

#include <string>

namespace rot {
class SettingsStore;
}

namespace rot::game {

// The stored "region" on server 3 (empty when absent), "RU" on every other server.
std::string loginRegion(const SettingsStore& settings);

// {"token": "userToken", "lang": "lang" as stored, "region": loginRegion()} as compact JSON text,
// in that member order; every value written as an escaped JSON string.
std::string buildLoginText(const SettingsStore& settings);

}  // namespace rot::game
