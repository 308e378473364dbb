// The shared clan rules: the sign colour by level and the chat's relative time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/components/chat_row.h"
#include "game/components/clan_sign.h"

namespace rot::test {
namespace {

using game::Language;

// Up to level 4 green is 97 plus 20 a level, held at 0 from below: level 2 gives 137, level -10
// would give -103 and gives 0. Levels 5 to 11 add 10 green a level. From 12 blue falls by 15 a
// level, 255 to 15 at level 28, and stops at 1. The two int limits check that extreme levels still
// end inside the range.
TEST(ClanSignColour, FollowsTheFourRampsAndStaysInRange) {
    struct Case {
        int level;
        int r, g, b;
    } cases[] = {
        {1, 255, 117, 129},
        {2, 255, 137, 129},
        {4, 255, 177, 129},
        {0, 255, 97, 129},
        {-3, 255, 37, 129},
        {-10, 255, 0, 129},
        {5, 118, 155, 255},
        {11, 118, 215, 255},
        {12, 255, 123, 255},
        {28, 255, 123, 15},
        {29, 255, 123, 1},
        {500, 255, 123, 1},
        {std::numeric_limits<int>::max(), 255, 123, 1},
        {std::numeric_limits<int>::min(), 255, 0, 129},
    };
    for (const Case& c : cases) {
        const Color got = game::guildSignColor(c.level);
        // Channels are floats from 0 to 1, so they are scaled back and rounded before comparing
        // with whole values.
        EXPECT_EQ(std::lround(got.r * 255), c.r) << c.level;
        EXPECT_EQ(std::lround(got.g * 255), c.g) << c.level;
        EXPECT_EQ(std::lround(got.b * 255), c.b) << c.level;
        EXPECT_EQ(got.a, 1.0f) << c.level;
    }
}

// Only -1 gives the dots; -7 counts as just now. Units are truncated, not rounded: 3599 / 60 gives
// 59 minutes. The word form does not follow the number, hence "1 minutes ago". The last border,
// 2592000, is 30 days.
TEST(TimeAgoText, PicksTheUnitByTheThresholdsInBothLanguages) {
    struct Case {
        int64_t s;
        const char* en;
        const char* ru;
    } cases[] = {
        {-1, "...", "..."},
        {-7, "just now", "только что"},
        {0, "just now", "только что"},
        {4, "just now", "только что"},
        {5, "5 seconds ago", "5 секунд назад"},
        {59, "59 seconds ago", "59 секунд назад"},
        {60, "1 minutes ago", "1 минут назад"},
        {3599, "59 minutes ago", "59 минут назад"},
        {3600, "1 hours ago", "1 часов назад"},
        {86399, "23 hours ago", "23 часов назад"},
        {86400, "1 days ago", "1 дней назад"},
        {2591999, "29 days ago", "29 дней назад"},
        {2592000, "a long time ago", "очень давно"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::timeAgoText(c.s, Language::English), c.en) << c.s;
        EXPECT_EQ(game::timeAgoText(c.s, Language::Russian), c.ru) << c.s;
    }
}

}  // namespace
}  // namespace rot::test
