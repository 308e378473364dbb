// The seven boards of the rating panel: how an answer's first row names its board, the board's
// title and the line each row shows its value on, and the daily competition's coin rewards.
#pragma once

#include <string_view>

#include "game/captions.h"
#include "platform/base/json.h"

namespace rot::social::leaderboards {

enum class Board { Exp, PvP, PvE, Mmr, All, Old, Week };

struct BoardText {
    std::string_view kind;  // as sent in "getTop5"
    std::string_view key;   // the row key holding the board's value
    const char *titleEn, *titleRu;
    const char *lineEn, *lineRu;  // the row's value line, up to the value
};

const BoardText& boardText(Board board);

// The board of a "top5Data" list by its first row ("e", "pvp", "pve", "mmr"; else "exp").
Board playerBoard(const Json& firstRow);
// The board of a "top10Clan" list by its first row ("o" before "w"; else "all").
Board clanBoard(const Json& firstRow);

// The coins of the daily competition by place: 200 for the first down to 30 for the tenth, 0 for
// any other place.
int getDailyClanRewardAmount(int place);

}  // namespace rot::social::leaderboards
