// The saved keys list as text: every access key followed by ",", in the order the keys were
// added. Pure functions, so the list's rules are tested on their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rot::menu {

// The keys in order; empty parts between commas are skipped.
std::vector<std::string> splitKeyList(std::string_view list);

// What a row shows of a key: past 5 characters the first 5, "..." and the last 5; a shorter key
// shows nothing of itself (the row keeps its template's text), so the result is empty.
std::string shownKey(std::string_view key);

// A key that can stand in the list: not empty and without a comma (it would split into other
// keys and be added again at every load).
bool canListKey(std::string_view key);

}  // namespace rot::menu
