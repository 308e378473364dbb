// HudEntries: the places in the "HUD" snapshot's walk that the windows of the items, social and
// activities layers take over. A module registers an entry at the first key of its row ("dia" for
// the trader row, "p" for the group strip, "a" for the arena score); the walk then calls the entry,
// with the whole snapshot, at that key's place, instead of the HUD's own reading of the row.
//
// The HUD module provides it; entries are registered at start-up (bindEvents) and kept for the
// scene. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/json.h"

namespace rot::game {

class HudEntries {
  public:
    using Entry = std::function<void(const Json& snapshot)>;
    virtual ~HudEntries() = default;
    // False (and an error line) for a key that starts no row of those layers, or one taken.
    virtual bool registerEntry(std::string_view key, Entry entry) = 0;
};

}  // namespace rot::game
