/*
 * Looks up board texts by enum value and coin rewards by place in two constant tables, and finds
 * an answer's board from the keys its first row holds.
 */
#include "social/leaderboards/rating_boards.h"

#include <array>

namespace rot::social::leaderboards {

namespace {

// The entries stand in the order of Board, since boardText indexes by the enum's value; a board
// added to one needs its entry at the same position in the other. The clan lines open a colour tag
// that the row drawer has to close.
constexpr std::array<BoardText, 7> kBoards = {{
    {"exp", "e", "Best survivors", "Лучшие по опыту", "Rank exp: ", "Опыт ранга: "},
    {"pvp", "pvp", "The best at killing survivors", "Лучшие по уничтожению выживших",
     "Survivors killed: ", "Уничтожено выживших: "},
    {"pve", "pve", "The best at killing monsters", "Лучшие по уничтожению монстров",
     "Monsters killed: ", "Уничтожено монстров: "},
    {"mmr", "mmr", "The best survivors in the arena", "Лучшие игроки арены",
     "Arena rating: ", "Рейтинг на арене: "},
    {"all", "e", "Best clans by rank", "Лучшие кланы по рангу",
     "<color=#C0C0C0>Rank exp: ", "<color=#C0C0C0>Опыт ранга: "},
    {"old", "o", "Best clans by previous rank", "Лучшие кланы по старому рангу",
     "<color=#C0C0C0>Old level: ", "<color=#C0C0C0>Старый уровень: "},
    {"week", "w", "Daily Clan Competition", "Ежедневное Клановое Состязание",
     "<color=#C0C0C0>Total exp: ", "<color=#C0C0C0>Всего опыта: "},
}};

constexpr std::array<int, 10> kDailyReward = {200, 150, 120, 110, 100, 90, 80, 60, 40, 30};

}  // namespace

const BoardText& boardText(Board board) {
    return kBoards[static_cast<size_t>(board)];
}

Board playerBoard(const Json& first) {
    for (Board b : {Board::Exp, Board::PvP, Board::PvE, Board::Mmr})
        if (has(first, boardText(b).key)) return b;
    return Board::Exp;
}

Board clanBoard(const Json& first) {
    if (has(first, "o")) return Board::Old;
    if (has(first, "w")) return Board::Week;
    return Board::All;
}

int getDailyClanRewardAmount(int place) {
    // Places count from 1 and the table from 0, so place 3 reads entry 2, 120 coins; this check
    // keeps the index in range.
    if (place < 1 || place > static_cast<int>(kDailyReward.size())) return 0;
    return kDailyReward[static_cast<size_t>(place) - 1];
}

}  // namespace rot::social::leaderboards
