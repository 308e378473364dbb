// Leaderboards: the rating panel as openers outside it reach it (the clan page's rating button).
// The leaderboards module provides it.
#pragma once

#include <string_view>

namespace rot::game {

class Leaderboards {
  public:
    virtual ~Leaderboards() = default;
    // Asks the server for one board: "exp", "pvp", "pve", "mmr" (players), "all", "old", "week"
    // (clans). Only while connected; the answer opens the panel.
    virtual void getTop5(std::string_view kind) = 0;
};

}  // namespace rot::game
