/*
 * Splits, shortens and checks keys kept as comma-separated text, with no state between calls.
 */
#include "menu/saved_keys/key_list.h"

#include "platform/base/text.h"
#include "platform/render/utf8.h"

namespace rot::menu {

namespace {

constexpr size_t kShownEnds = 5;

}  // namespace

std::vector<std::string> splitKeyList(std::string_view list) {
    std::vector<std::string> keys;
    size_t start = 0;
    // For "a,,b," the parts start at 0, 2, 3 and 5; those at 2 and 5 are empty and dropped.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        if (comma > start) keys.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

std::string shownKey(std::string_view key) {
    // Counts code points, not bytes: "abcde" gives an empty result, "abcdef" gives
    // "abcde...bcdef".
    if (codePointCount(key) <= kShownEnds) return {};
    return gfx::utf8Prefix(key, kShownEnds) + "..." + utf8Suffix(key, kShownEnds);
}

bool canListKey(std::string_view key) {
    return !key.empty() && key.find(',') == std::string_view::npos;
}

}  // namespace rot::menu
