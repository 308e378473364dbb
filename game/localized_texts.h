// The game scene's table of localized texts and its lookup.
//
// Who writes it: the controller fills the table once at start-up; it never changes after. A
// missing key gives "", never an error.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rot::game {

using LocalizedTexts = std::map<std::string, std::string, std::less<>>;

// The ten texts of the scene, each key with its "_RU" twin.
LocalizedTexts makeMultiLang();

// The "_<lang>" twin first when `currentLang` is not "EN", then the key itself; "" when absent.
std::string lookupLang(const LocalizedTexts& table, std::string_view currentLang,
                       std::string_view key);

}  // namespace rot::game
