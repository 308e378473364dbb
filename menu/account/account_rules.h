// The rules of the account forms, as pure functions: what the typed key, the login and the
// registration accept, and how the account number is written. Lengths count characters (code
// points), not bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/captions.h"

namespace rot::menu {

// The text with every space (U+0020) removed; other white space stays.
std::string withoutSpaces(std::string_view text);

// A typed key becomes the new key only when it is exactly this many characters long; nothing else
// about it is checked.
inline constexpr size_t kTypedKeyLength = 32;
bool isTypedKeyAccepted(std::string_view typed);

// The first failing check of the registration form (its popup text), in the order the form checks
// them, or nothing when every check passes. The fields are already without spaces.
std::optional<game::Caption> registrationFault(std::string_view login, std::string_view password,
                                               std::string_view repeated);

// The number laid into "# ### ###" from the right: the two spaces always written, extra digits on
// the leftmost group, zero written as no digit (1234567 -> "1 234 567", 12345 -> " 12 345",
// 123 -> "  123", -5 -> "-  5").
std::string idPattern(int64_t id);

}  // namespace rot::menu
