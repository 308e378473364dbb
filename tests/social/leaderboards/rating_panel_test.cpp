// The rating panel: the requests of its buttons and openers, the four player boards and the three
// clan boards row by row, the daily competition's awards, rewards and countdown, and what a
// missing list, a missing key or a long list leaves.
#include <string>
#include <vector>

#include "game/characters/char_table.h"
#include "game/components/clan_sign.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "platform/ui/graphics.h"
#include "social/clan/clan_page.h"
#include "social/leaderboards/rating_panel.h"
#include "tests/social/clan/clan_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::clan::ClanPage;
using social::leaderboards::getDailyClanRewardAmount;
using social::leaderboards::RatingPanel;

// The key passed in names the board value, and in the first row of an answer it also decides the
// board. The value is a double, so a test can send a fraction or a number far beyond an int.
Json player(const char* name, const char* key, double value, int rank = 3) {
    return Json{{"n", name}, {key, value}, {"c", "Night Owls"}, {"r", rank}};
}
// Carries neither "w" nor "o", so a list that starts with this row is the board by rank, whose
// value line reads "e". "r" is the clan's level and also picks the colour of its sign.
Json clanRow(const char* name, int level) {
    return Json{{"n", name}, {"l", "Zed"}, {"r", level}, {"e", 5000}};
}
// Both answers, "top5Data" and "top10Clan", hold their rows under "data"; a payload without such a
// list is logged and draws no rows.
Json list(Json rows) {
    return Json{{"data", std::move(rows)}};
}

class RatingPanelTest : public ClanSceneTest {
  protected:
    RatingPanel& p() { return module<RatingPanel>(); }
    // Destroyed rows are left out because they can still be among the children just after an
    // answer has replaced the list or the close button has emptied it. Counts taken without
    // waiting a frame depend on this.
    std::vector<GameObject*> rows() {
        std::vector<GameObject*> out;
        for (GameObject* r : p().ratingList.get()->children())
            if (!r->isDestroyed()) out.push_back(r);
        return out;
    }
    // The rows are gathered anew at each call, so a reference from before an answer must not be
    // used after it. An index past the drawn rows throws instead of reading beyond the vector.
    GameObject& row(size_t k) { return *rows().at(k); }
    // Walks down by child index: {0, 2, 0} is the first child of the third child of the first
    // child. Once a step gives null the rest are skipped and an empty handle is returned.
    static ObjectHandle at(GameObject& o, std::initializer_list<int> path) {
        GameObject* g = &o;
        for (int k : path) g = g ? g->child(k) : nullptr;
        return g ? g->handle() : ObjectHandle();
    }
    // Nothing is checked here: the handle must lead to a live object that has an Image, so the
    // rows have to be counted before this is called.
    static std::string sprite(const ObjectHandle& o) { return o.get()->get<ui::Image>()->sprite; }
    // Player rows: the main text, the badge, the portrait and the place.
    std::string mainText(size_t k) { return textOf(at(row(k), {1})); }
    // The badge shows the "r" the server sent, while the place is the row's position counted from
    // 1. The two differ for a player of rank 31 in the first row.
    std::string badge(size_t k) { return textOf(at(row(k), {0, 0, 0})); }
    std::string portrait(size_t k) { return sprite(at(row(k), {0, 1})); }
    std::string place(size_t k) { return textOf(at(row(k), {0, 2, 0})); }
    // Clan rows.
    ItemSlot* reward(size_t k) { return itemSlotOf(at(row(k), {3, 0})); }
};

TEST_F(RatingPanelTest, EveryButtonAsksForItsBoardOnlyWhileConnected) {
    // Pointers to members let one table serve both passes, with the handle read from the panel at
    // each click. Several buttons share a kind: two ask for "exp" and two for "week".
    const std::pair<ObjectHandle RatingPanel::*, const char*> buttons[] = {
        {&RatingPanel::openNewRating, "exp"},
        {&RatingPanel::newRatingGetPlayers, "exp"},
        {&RatingPanel::topPvP, "pvp"},
        {&RatingPanel::topPvE, "pve"},
        {&RatingPanel::topMMR, "mmr"},
        {&RatingPanel::newRatingGetClansNow, "all"},
        {&RatingPanel::newRatingGetClansOld, "old"},
        {&RatingPanel::newRatingGetWeekly, "week"},
        {&RatingPanel::cWRating, "week"},
    };
    // This form of sent() hands over what was gathered since its last call, so calling it here
    // drops whatever the set-up sent. The check after the clicks then sees the clicks alone.
    sent();
    for (const auto& [button, kind] : buttons) ASSERT_TRUE(click(p().*button)) << kind;
    EXPECT_EQ(sent(), std::vector<std::string>{}) << "nothing before the welcome";

    welcome();
    // Drops what the welcome itself caused, or the first button would seem to send more than one
    // request.
    sent();
    for (const auto& [button, kind] : buttons) {
        // Taken afresh for each button, so neither the clicks before the welcome nor the earlier
        // buttons count towards the one sound expected here.
        const int sounds = ctl()->clickSoundCount();
        ASSERT_TRUE(click(p().*button)) << kind;
        EXPECT_EQ(sent(), std::vector<std::string>{std::string("getTop5 {\"t\":\"") + kind + "\"}"})
            << kind;
        EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1) << kind;
    }
}

TEST_F(RatingPanelTest, TheOpenersCloseWhatTheyWereOpenedFrom) {
    welcome();
    const DialogObjects& d = ctl()->dialogs().objects();
    // The main menu's button sits in the menu and closes it.
    EXPECT_EQ(p().openNewRating.get()->parent()->parent(), d.menuPanel.get());
    tap(d.menuOpenButton);
    ASSERT_TRUE(isShown(d.menuPanel));
    tap(p().openNewRating);
    EXPECT_FALSE(isShown(d.menuPanel));
    // Reading by event name gives parsed payloads and does not use them up: the check further down
    // still finds this "exp" ahead of the two "week" requests.
    EXPECT_EQ(GameSceneTest::sent("getTop5").back(), (Json{{"t", "exp"}}));

    // The clan page's menu button hides the page before any answer; its bottom row's keeps it.
    ClanPage& clan = module<ClanPage>();
    // No server answer has opened the clan page in this test, so the page and its menu are shown
    // by hand before their buttons are tapped.
    show(clan.ClanPanel, true);
    show(clan.ClanMenu, true);
    EXPECT_EQ(p().cWRating.get()->parent(), clan.ClanPanel.get());
    tap(p().cWRating);
    EXPECT_TRUE(isShown(clan.ClanPanel));
    tap(clan.ClanMenuOpenRating);
    EXPECT_FALSE(isShown(clan.ClanPanel));
    EXPECT_EQ(GameSceneTest::sent("getTop5"),
              (std::vector<Json>{Json{{"t", "exp"}}, Json{{"t", "week"}}, Json{{"t", "week"}}}));
    EXPECT_FALSE(isShown(p().newRatingPanel)) << "only an answer opens the panel";

    // An answer shows the panel over the clan page; the close button hides it and empties it.
    show(clan.ClanPanel, true);
    // The menu button has just hidden the page, so it was shown again first. With both windows
    // visible, the sibling index tells which one lies on top.
    serverSends("top10Clan", list(Json::array({clanRow("Wolves", 2)})));
    ASSERT_TRUE(isShown(p().newRatingPanel));
    GameObject* panel = p().newRatingPanel.get();
    EXPECT_GT(panel->siblingIndex(), clan.ClanPanel.get()->siblingIndex());
    tap(p().newRatingClose);
    EXPECT_FALSE(isShown(p().newRatingPanel));
    EXPECT_TRUE(rows().empty());
}

TEST_F(RatingPanelTest, EachPlayerBoardIsNamedByItsFirstRowAndDrawsItsValueLine) {
    struct Case {
        const char* key;
        const char* title;
        const char* line;
    } cases[] = {
        {"e", "Best survivors", "Rank exp: "},
        {"pvp", "The best at killing survivors", "Survivors killed: "},
        {"pve", "The best at killing monsters", "Monsters killed: "},
        {"mmr", "The best survivors in the arena", "Arena rating: "},
    };
    for (const Case& c : cases) {
        // The two values cover the conversion to a whole number: 1234.9 loses its fraction and
        // becomes 1234, and 1e30 stops at the largest int. Ann's rank of 31 keeps her badge apart
        // from her place, 1.
        serverSends(
            "top5Data",
            list(Json::array({player("Ann", c.key, 1234.9, 31), player("Bob", c.key, 1e30, 2)})));
        ASSERT_EQ(rows().size(), 2u) << c.key;
        EXPECT_EQ(textOf(p().ratingTitle), c.title);
        EXPECT_EQ(mainText(0),
                  std::string("Ann\n") + c.line + "1234\n<color=#C0C0C0>Clan: Night Owls</color>");
        EXPECT_EQ(mainText(1), std::string("Bob\n") + c.line +
                                   "2147483647\n<color=#C0C0C0>Clan: Night Owls</color>")
            << "a huge value saturates";
        EXPECT_EQ(badge(0), "31");
        EXPECT_EQ(place(0), "1");
        EXPECT_EQ(place(1), "2");
        EXPECT_FALSE(isShown(p().ratingTimerObj));
        EXPECT_FALSE(isShown(p().clanRatingActiveOnlyObj));
    }

    // The language is read again for each answer, so a change takes effect without rebuilding the
    // panel. The title and the value line follow it; the "Clan:" line is the same in both
    // languages.
    settings.setString("lang", "RU");
    serverSends("top5Data", list(Json::array({player("Ann", "pve", 5)})));
    EXPECT_EQ(textOf(p().ratingTitle), "Лучшие по уничтожению монстров");
    EXPECT_EQ(mainText(0), "Ann\nУничтожено монстров: 5\n<color=#C0C0C0>Clan: Night Owls</color>");
}

TEST_F(RatingPanelTest, ThePortraitFollowsTheCharacterWithinTheTable) {
    // The row template carries the first picture of the table, and a row keeps it whenever "sk"
    // gives no portrait of its own.
    const std::string templatePicture(characterPartraits[0]);
    const size_t size = characterPartraits.size();
    // "sk" is cut to a whole index: with a table of 10, 9.5 becomes 9, the last entry. An index
    // equal to the size keeps the template picture without a log line, while a negative number or
    // a text keeps it and logs.
    struct Case {
        Json sk;
        std::string picture;
        bool logs;
    } cases[] = {
        {Json(2), std::string(characterPartraits[2]), false},
        {Json(static_cast<double>(size) - 0.5), std::string(characterPartraits[size - 1]), false},
        {Json(size), templatePicture, false},
        {Json(-1), templatePicture, true},
        {Json("2"), templatePicture, true},
        {Json(), templatePicture, false},  // absent
    };
    for (const Case& c : cases) {
        logLines.clear();
        Json row = player("Ann", "e", 10);
        // A null in the table means the key is left out of the row altogether, not sent as null.
        if (!c.sk.is_null()) row["sk"] = c.sk;
        // Bob follows the odd row to show that a bad portrait does not cut the list short, unlike
        // a missing name, clan or rank.
        serverSends("top5Data", list(Json::array({row, player("Bob", "e", 5)})));
        ASSERT_EQ(rows().size(), 2u) << c.sk;
        EXPECT_EQ(portrait(0), c.picture) << c.sk;
        EXPECT_EQ(logged("no portrait"), c.logs) << c.sk;
    }
}

TEST_F(RatingPanelTest, AtMostElevenRowsAreDrawnInTheOrderReceived) {
    // Fourteen players, p0 to p13, worth 100 down to 87. Three are more than the panel draws, so
    // p10 is the last one shown.
    Json players = Json::array();
    for (int k = 0; k < 14; ++k)
        players.push_back(player(("p" + std::to_string(k)).c_str(), "mmr", 100 - k));
    serverSends("top5Data", list(players));
    ASSERT_EQ(rows().size(), 11u);
    EXPECT_EQ(place(10), "11");
    EXPECT_TRUE(mainText(10).starts_with("p10\n"));
    EXPECT_EQ(textOf(p().ratingTitle), "The best survivors in the arena");

    // The next answer replaces the list whole.
    serverSends("top5Data", list(Json::array({player("Ann", "e", 1)})));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(RatingPanelTest, AMissingKeyEndsTheAnswerThereAndKeepsTheTitle) {
    // Sets a title that none of the cases below would give, as their first rows belong to "e", to
    // "pve" or to no named board. If a broken list changed the title, it would show.
    serverSends("top5Data", list(Json::array({player("Ann", "pvp", 1)})));
    ASSERT_EQ(textOf(p().ratingTitle), "The best at killing survivors");
    // "drawn" counts the good rows ahead of the bad one, which stay. In the second case Ann and
    // Bob are drawn and the third row stops the list, because its "r" is the text "9" and texts
    // are not converted.
    struct Case {
        const char* what;
        Json rows;
        size_t drawn;
    } cases[] = {
        {"no nickname", Json::array({player("Ann", "e", 1), Json{{"e", 1}, {"c", "x"}, {"r", 1}}}),
         1},
        {"a rank that is a text",
         Json::array({player("Ann", "e", 1), player("Bob", "e", 2),
                      Json{{"n", "C"}, {"e", 1}, {"c", "x"}, {"r", "9"}}}),
         2},
        {"no clan", Json::array({Json{{"n", "C"}, {"e", 1}, {"r", 1}}}), 0},
        {"a row that is no object", Json::array({player("Ann", "e", 1), 5}), 1},
        // A first row naming no board is the board "exp", which needs "e" in every row.
        {"no board value", Json::array({Json{{"n", "C"}, {"c", "x"}, {"r", 1}}}), 0},
        {"the first row's board, not the second's",
         Json::array({player("Ann", "pve", 1), player("Bob", "e", 2)}), 1},
    };
    for (const Case& c : cases) {
        logLines.clear();
        serverSends("top5Data", list(c.rows));
        // The panel opens even when the very first row is bad and nothing is drawn, so opening
        // does not depend on the list being complete.
        EXPECT_TRUE(isShown(p().newRatingPanel)) << c.what;
        EXPECT_EQ(rows().size(), c.drawn) << c.what;
        EXPECT_EQ(textOf(p().ratingTitle), "The best at killing survivors") << c.what;
        EXPECT_TRUE(logged("the list ends there")) << c.what;
    }
}

TEST_F(RatingPanelTest, WithoutDataNothingChangesAndAnEmptyListShowsTheDefaultTitle) {
    serverSendsNoData("top5Data");
    serverSendsNoData("top10Clan");
    EXPECT_FALSE(isShown(p().newRatingPanel));

    // An empty list has no first row to name its board, so players fall back to "exp" and clans to
    // the board by rank. This counts as a complete answer, so the title is set.
    serverSends("top5Data", list(Json::array()));
    EXPECT_TRUE(isShown(p().newRatingPanel));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(textOf(p().ratingTitle), "Best survivors");
    serverSends("top10Clan", list(Json::array()));
    EXPECT_EQ(textOf(p().ratingTitle), "Best clans by rank");
    EXPECT_FALSE(isShown(p().ratingTimerObj));

    // A "data" that is no list opens the panel empty and keeps the title.
    serverSends("top5Data", list(Json::array({player("Ann", "e", 1)})));
    for (Json bad : {Json{{"data", 5}}, Json::object(), Json(7)}) {
        logLines.clear();
        serverSends("top5Data", bad);
        EXPECT_TRUE(rows().empty()) << bad;
        EXPECT_EQ(textOf(p().ratingTitle), "Best survivors") << bad;
        EXPECT_TRUE(logged("without a list \"data\"")) << bad;
    }
}

TEST_F(RatingPanelTest, TheDailyCompetitionShowsAwardsRewardsAndTheCountdown) {
    // The countdown takes its seconds from the pocket's "dcct", so the pocket has to arrive before
    // the clan list that shows the timer.
    serverSends("pocket", Json{{"l", 0}, {"dcct", 3700}});
    // "w" without "o" makes this the daily competition. The values fall by one per row, so the
    // fifth clan, C4, has 900 - 4 = 896. Twelve clans are one more than is drawn.
    Json clans = Json::array();
    for (int k = 0; k < 12; ++k)
        clans.push_back(
            Json{{"n", "C" + std::to_string(k)}, {"l", "Zed"}, {"r", k + 1}, {"w", 900 - k}});
    serverSends("top10Clan", list(clans));
    ASSERT_EQ(rows().size(), 11u);
    EXPECT_EQ(textOf(p().ratingTitle), "Daily Clan Competition");
    // Coins by place, from the first to the eleventh. The eleventh place earns nothing but still
    // has its reward slot, with an amount of 0.
    const int amounts[] = {200, 150, 120, 110, 100, 90, 80, 60, 40, 30, 0};
    // The numbers run against the places: the winner gets "award3" and the third place "award1".
    const char* awards[] = {"award3", "award2", "award1"};
    for (size_t k = 0; k < 11; ++k) {
        GameObject& r = row(k);
        // The number and the award picture exclude each other: the first three places show the
        // picture, the others their number.
        const bool award = k < 3;
        EXPECT_EQ(isShown(at(r, {0, 0})), !award) << k;
        EXPECT_EQ(isShown(at(r, {0, 1})), award) << k;
        if (award)
            EXPECT_EQ(sprite(at(r, {0, 1})), awards[k]);
        else
            EXPECT_EQ(textOf(at(r, {0, 0})), std::to_string(k + 1));
        EXPECT_TRUE(isShown(at(r, {3})));
        ItemSlot* slot = reward(k);
        ASSERT_NE(slot, nullptr);
        // The slot is for display only: it shows coins, cannot be dragged, and has the same slot
        // ID in each row.
        EXPECT_EQ(slot->getType(), "coin");
        EXPECT_EQ(slot->getAmount(), amounts[k]) << k;
        EXPECT_EQ(slot->getSlotID(), -1);
        EXPECT_FALSE(slot->dragAndDropEnabled());
        EXPECT_EQ(textOf(at(r, {4})), "A reward will be sent to each active member of the clan.");
        // The sign shows the clan's level "r", not its place. They are equal here only because the
        // rows were built with "r" as k + 1.
        EXPECT_EQ(textOf(at(r, {1, 0, 0})), std::to_string(k + 1));
        EXPECT_EQ(colorOf(at(r, {1, 0})), guildSignColor(static_cast<int>(k) + 1));
    }
    EXPECT_EQ(textOf(at(row(4), {2})),
              "<color=#00FF16>C4</color>\nLeader: Zed\n<color=#C0C0C0>Total exp: 896</color>");
    EXPECT_TRUE(isShown(p().ratingTimerObj));
    EXPECT_EQ(textOf(p().ratingTimerText), "Sending rewards in:");
    // Armed with the pocket's seconds; the frame that drew it may already have counted one.
    EXPECT_NEAR(p().ratingTimer.get()->get<timeToText>()->getSecondsLeft(), 3700, 1);
    EXPECT_FALSE(textOf(p().ratingTimer).empty());
    EXPECT_TRUE(isShown(p().clanRatingActiveOnlyObj));
    EXPECT_EQ(textOf(p().clanRatingActiveOnlyText),
              "Only 30 active clan members of each clan will receive the reward.");

    // Another board hides the countdown and the notice again.
    serverSends("top10Clan", list(Json::array({clanRow("Wolves", 2)})));
    EXPECT_FALSE(isShown(p().ratingTimerObj));
    EXPECT_FALSE(isShown(p().clanRatingActiveOnlyObj));
}

TEST_F(RatingPanelTest, TheClanBoardsByRankAndByPreviousRank) {
    serverSends("top10Clan", list(Json::array({clanRow("Wolves", 14), clanRow("Owls", 1)})));
    EXPECT_EQ(textOf(p().ratingTitle), "Best clans by rank");
    EXPECT_EQ(textOf(at(row(0), {2})),
              "<color=#00FF16>Wolves</color>\nLeader: Zed\n<color=#C0C0C0>Rank exp: 5000</color>");
    EXPECT_EQ(textOf(at(row(1), {0, 0})), "2");
    // Award pictures belong to the daily competition, so even the first place shows a plain number
    // here.
    EXPECT_FALSE(isShown(at(row(0), {0, 1})));
    EXPECT_FALSE(isShown(at(row(0), {3}))) << "no reward without \"w\"";
    EXPECT_EQ(textOf(at(row(0), {4})), "");
    EXPECT_EQ(colorOf(at(row(0), {1, 0})), guildSignColor(14));

    // "o" with "w" is the previous rank: places numbered, the rewards still shown.
    Json old = Json::array();
    // "o" runs from 7 down to -3, and a negative value is still a valid one: all eleven rows are
    // drawn. The second row shows 7 - 1 = 6.
    for (int k = 0; k < 11; ++k)
        old.push_back(Json{{"n", "C"}, {"l", "Zed"}, {"r", 3}, {"o", 7 - k}, {"w", 10}});
    settings.setString("lang", "RU");
    serverSends("top10Clan", list(old));
    ASSERT_EQ(rows().size(), 11u);
    EXPECT_EQ(textOf(p().ratingTitle), "Лучшие кланы по старому рангу");
    for (size_t k = 0; k < 11; ++k) {
        EXPECT_EQ(textOf(at(row(k), {0, 0})), std::to_string(k + 1));
        EXPECT_FALSE(isShown(at(row(k), {0, 1})));
        EXPECT_TRUE(isShown(at(row(k), {3})));
    }
    // The coins depend on the place alone: each clan sent the same "w" of 10, yet the first is
    // offered 200.
    EXPECT_EQ(reward(0)->getAmount(), 200);
    EXPECT_EQ(textOf(at(row(0), {4})),
              "Награда будет отправлена каждому активному участнику клана.");
    EXPECT_EQ(textOf(at(row(1), {2})),
              "<color=#00FF16>C</color>\nLeader: Zed\n<color=#C0C0C0>Старый уровень: 6</color>");
    EXPECT_FALSE(isShown(p().ratingTimerObj));
    EXPECT_FALSE(isShown(p().clanRatingActiveOnlyObj));
    // The notice is hidden on this board, but its text is still written in the current language.
    EXPECT_EQ(textOf(p().clanRatingActiveOnlyText),
              "Награду клана получат только 30 активных участников клана.");

    // A row without the board's value ends the list there; the title stays.
    serverSends("top10Clan",
                list(Json::array({clanRow("Wolves", 2), Json{{"n", "B"}, {"l", "Z"}, {"r", 1}}})));
    // The first row alone would make this the board by rank. The second lacks "e", so one row is
    // drawn and the title of the previous answer remains.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(textOf(p().ratingTitle), "Лучшие кланы по старому рангу");
}

TEST(DailyClanReward, OnlyTheFirstTenPlacesEarnCoins) {
    // Places count from 1. Zero, negative places and those past the tenth, up to 1 << 30, give 0,
    // so a caller need not check the range first.
    const std::pair<int, int> cases[] = {{1, 200}, {2, 150}, {10, 30},    {11, 0},
                                         {0, 0},   {-3, 0},  {1 << 30, 0}};
    for (const auto& [place, coins] : cases)
        EXPECT_EQ(getDailyClanRewardAmount(place), coins) << place;
}

}  // namespace
}  // namespace rot::test
