// The season pass window drawn from "bp": the header, the red dots, the page choice, the reward
// track built once and redrawn in place (claims, locks, the track line, character cards), the
// mission pages and their order, the buttons and the HUD's badge, both languages and bad input.
#include "activities/season_pass/season_pass_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/events/event_rows.h"
#include "game/components/button_with_id.h"
#include "game/widgets.h"
#include "platform/ui/graphics.h"
#include "tests/activities/activities_fixture.h"

namespace rot::test {
namespace {

using activities::childAt;
using game::isShown;
using game::textOf;

// Sends "bp" messages built from small JSON helpers and checks the window's widgets and the
// messages its buttons send. A message is a header plus at most one page that gets drawn: the
// reward track or one of the two mission lists. Track rows survive from one message to the next
// and are updated, so tests may keep pointers to them, while mission rows are remade and must be
// fetched again with rows(). Parts of a row are reached by child paths through childAt(), which
// ties these tests to the layout of the row templates.
class SeasonPassTest : public ActivitiesTest {
  protected:
    activities::SeasonPassWindow& w() { return module<activities::SeasonPassWindow>(); }

    static Json header(int level, Json extra = Json::object()) {
        Json d{{"n", "Winter"}, {"se", 3}, {"esT", "1 March"}, {"t", 7200},
               {"l", level},    {"e", 50}, {"me", 100}};
        // Keys in extra replace the defaults, so {"e", 150} overrides the 50 above; other keys,
        // such as a page, are added.
        d.update(extra);
        return d;
    }
    static Json item(const char* t, int a) { return Json{{"t", t}, {"a", a}, {"s", 1}, {"w", 1}}; }
    // One side of a tier: "r" is the reward and "c" its state, where 0 is open, 1 collected and 2
    // locked. A null reward leaves "r" out altogether instead of sending null.
    static Json track(Json r, int c) {
        Json e{{"c", c}};
        if (!r.is_null()) e["r"] = std::move(r);
        return e;
    }
    // "f" is the free track and "p" the paid one.
    static Json tier(Json free, Json paid) {
        return Json{{"f", std::move(free)}, {"p", std::move(paid)}};
    }
    // "d" is the progress, "a" the goal, "r" the experience given and "c" whether it was
    // collected. The default text has a <br> to exercise the line break.
    static Json mission(int id, float d, float a, int c, const char* t = "Kill<br>ten") {
        return Json{{"id", id}, {"t", t}, {"r", 40}, {"d", d}, {"a", a}, {"c", c}};
    }
    void bp(const Json& d) { serverSends("bp", d); }
    // A missing object gives a default colour, so a wrong path shows up as a failed comparison
    // instead of a null dereference.
    static Color color(GameObject* o) { return o ? game::colorOf(o->handle()) : Color{}; }
};

TEST_F(SeasonPassTest, TheHeaderDotsAndLevel) {
    start();
    auto& p = w();
    // "sR" of 1.7 is cut to 1. No count is sent for the daily missions, so their dot has to stay
    // hidden.
    bp(header(4, {{"rR", 2}, {"sR", 1.7}, {"p", 1}, {"e", 150}}));
    EXPECT_TRUE(isShown(p.bpPanel));
    EXPECT_EQ(textOf(p.bpText), "Winter - Season #3");
    EXPECT_EQ(textOf(p.bpFreeText), "Winter\nSeason #3");
    EXPECT_EQ(textOf(p.bpPaidText), "Rotlan Pass");
    EXPECT_EQ(textOf(p.bpEndTime), "1 March");
    EXPECT_EQ(textOf(p.bpEndTimer), "01:59:59");  // 7200 s, less the first second
    EXPECT_TRUE(isShown(p.bpRewardsRed));
    EXPECT_EQ(textOf(p.bpRewardsRedText), "2");
    EXPECT_FALSE(isShown(p.bpDailyRed));
    EXPECT_TRUE(isShown(p.bpSeasonalRed));
    EXPECT_EQ(textOf(p.bpSeasonalRedText), "1");
    EXPECT_TRUE(isShown(p.bpBoughtObj));
    EXPECT_EQ(textOf(p.bpBoughtText), "[ active ]");
    EXPECT_EQ(textOf(p.bpLevelText), "4");
    // The text shows the experience as sent, 150 of 100; only the bar is limited.
    EXPECT_EQ(textOf(p.bpExpText), "150/100");
    EXPECT_FLOAT_EQ(width(p.bpLevelExpLine.get()), 164);  // capped at the full bar
    EXPECT_FLOAT_EQ(p.bpLevelExpLine.get()->rect().sizeDelta.y, 36);
    EXPECT_EQ(textOf(p.bpOpenDailyTitle), "Daily missions");
    EXPECT_EQ(textOf(p.bpOpenSeasonalTitle), "Season missions");
    EXPECT_EQ(textOf(p.bpOpenRewardsTitle), "Season rewards");
    // No page: only the header and the tabs, all clickable.
    EXPECT_FALSE(isShown(p.bpRewardsListPanel));
    EXPECT_FALSE(isShown(p.bpTasksListPanel));
    for (const ObjectHandle* t : {&p.bpOpenRewards, &p.bpOpenDaily, &p.bpOpenSeasonal})
        EXPECT_TRUE(game::isInteractable(*t));

    struct Bar {
        float e, me, width;
    };
    // The full bar is 164 wide, so 50 of 100 gives 82. A goal of 0 must not divide: 0 of 0 is
    // empty and 5 of 0 is full. Negative experience gives width 0, not a negative one.
    for (const Bar& b : {Bar{50, 100, 82}, Bar{0, 0, 0}, Bar{-5, 100, 0}, Bar{5, 0, 164}}) {
        bp(header(4, {{"e", b.e}, {"me", b.me}}));
        EXPECT_FLOAT_EQ(width(p.bpLevelExpLine.get()), b.width) << b.e << "/" << b.me;
    }
    // The later headers carry neither "rR" nor "p". An absent key counts as 0, so what the first
    // message had switched on must go off again.
    EXPECT_FALSE(isShown(p.bpRewardsRed));
    EXPECT_FALSE(isShown(p.bpBoughtObj));
}

TEST_F(SeasonPassTest, OnePageIsDrawnAndItsTabIsNotClickable) {
    start();
    auto& p = w();
    const Json tiers = Json::array({tier(track(item("wood", 5), 0), track(nullptr, 0))});
    const Json missions = Json::array({mission(1, 0, 3, 0)});
    struct Case {
        Json extra;
        bool rewards, tasks;
        const ObjectHandle* tab;
        const char* task;
    };
    // When several pages arrive together, rewards win over daily and daily over seasonal; the
    // first two cases each send a pair to show it.
    const Case cases[] = {
        {{{"rewards", tiers}, {"daily", missions}}, true, false, &p.bpOpenRewards, nullptr},
        {{{"daily", missions}, {"seasonal", missions}},
         false,
         true,
         &p.bpOpenDaily,
         "dailyBpCollect"},
        {{{"seasonal", missions}}, false, true, &p.bpOpenSeasonal, "seasonalBpCollect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        bp(header(1, c.extra));
        EXPECT_EQ(isShown(p.bpRewardsListPanel), c.rewards);
        EXPECT_EQ(isShown(p.bpTasksListPanel), c.tasks);
        // The handles are compared by address, so the expected tab is the only one that may be
        // disabled, and the tabs disabled by earlier cases must be clickable again.
        for (const ObjectHandle* t : {&p.bpOpenRewards, &p.bpOpenDaily, &p.bpOpenSeasonal})
            EXPECT_EQ(game::isInteractable(*t), t != c.tab);
        // The first case sends daily missions too, but with the rewards page chosen none of them
        // may be drawn.
        EXPECT_EQ(rows(p.bpTasksList).size(), c.tasks ? 1u : 0u);
    }
}

TEST_F(SeasonPassTest, TheRewardTrackClaimsLocksAndLine) {
    start();
    auto& p = w();
    // Level 2: tiers 1 and 2 reached, 3 not.
    const Json tiers = Json::array({
        tier(track(item("wood", 5), 0), track(item("gift1", 1), 0)),
        tier(track(item("nails", 9), 1), track(item("gift3", 2), 2)),
        tier(track(item("stone", 1), 0), track(item("gift4", 1), 0)),
        tier(track(item("cloth", 2), 2), track(nullptr, 0)),
    });
    bp(header(2, {{"rewards", tiers}}));
    auto list = rows(p.bpRewardsList);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(p.bpJsonRewards);
    struct Expect {
        bool free, paid, paidClickable;
        const char* freeLabel;
        bool before, after;
        float badgeAlpha;
    };
    // At level 2 the first two tiers are reached. Tier 1 has the track on both sides, because the
    // level goes beyond it; tier 2 has only the piece before it, because the level ends there.
    // Tiers 3 and 4 have neither, and their badges are faint.
    const Expect expect[] = {
        {true, true, true, "Collect", true, true, 1},
        {false, true, false, "Collect", true, false, 1},  // collected free, locked paid
        {false, false, false, "", false, false, 70 / 255.0f},
        {false, false, false, "", false, false, 70 / 255.0f},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        GameObject* row = list[i];
        const Expect& e = expect[i];
        // The message has no tier numbers; the label comes from the position. In a row, child 0 is
        // the free side, child 1 the line with its badge and child 2 the paid side.
        EXPECT_EQ(text(childAt(row, {1, 4, 0, 0})), std::to_string(i + 1));
        EXPECT_EQ(shown(childAt(row, {0, 1})), e.free);
        // The label follows the level, not the button: tier 2 reads "Collect" although its
        // collected reward hides the button, while the unreached tiers have no text yet.
        EXPECT_EQ(text(childAt(row, {0, 1, 0})), e.freeLabel);
        EXPECT_EQ(shown(childAt(row, {2, 1})), e.paid);
        // A locked paid reward keeps its button on show but disabled, so being shown and being
        // clickable are checked separately.
        if (e.paid) {
            EXPECT_EQ(game::isInteractable(childAt(row, {2, 1})->handle()), e.paidClickable);
        }
        EXPECT_EQ(shown(childAt(row, {1, 0})), e.before);
        EXPECT_EQ(shown(childAt(row, {1, 1})), e.before);
        EXPECT_EQ(shown(childAt(row, {1, 2})), e.after);
        EXPECT_EQ(shown(childAt(row, {1, 3})), e.after);
        EXPECT_FLOAT_EQ(color(childAt(row, {1, 4, 0})).a, e.badgeAlpha);
        game::ItemSlot* s = slot(childAt(row, {0, 0, 0}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getSlotID(), -1);
        EXPECT_FALSE(s->dragAndDropEnabled());
    }
    EXPECT_EQ(slot(childAt(list[0], {0, 0, 0}))->getType(), "wood");
    EXPECT_EQ(slot(childAt(list[0], {0, 0, 0}))->getAmount(), 5);
    EXPECT_EQ(slot(childAt(list[1], {2, 0, 0}))->getType(), "gift3");
    EXPECT_FALSE(shown(childAt(list[0], {1, 0, 0})));  // the first tier's ends
    EXPECT_FALSE(shown(childAt(list[0], {1, 1, 0})));
    EXPECT_TRUE(shown(childAt(list[1], {1, 0, 0})));
    // The paid button's content is white when it can be claimed and grey when locked; tier 1 and
    // tier 2 show the two looks.
    EXPECT_EQ(color(childAt(list[0], {2, 1, 0})), Color::rgba8(255, 255, 255, 255));
    EXPECT_EQ(color(childAt(list[1], {2, 1, 0})), Color::rgba8(140, 140, 140, 255));
    // The claim id is the tier's position.
    EXPECT_EQ(clickSends(childAt(list[0], {0, 1})), Sends{R"(taskV {"id":1,"type":"bpF"})"});
    EXPECT_EQ(clickSends(childAt(list[0], {2, 1})), Sends{R"(taskV {"id":1,"type":"bpP"})"});

    // Level 0: nothing claimable, every badge faint and every piece hidden. The rows are reused.
    bp(header(0, {{"rewards", tiers}}));
    auto again = rows(p.bpRewardsList);
    // Comparing the pointers proves that the rows are the same objects. The loop below then shows
    // that buttons, line pieces and badges lit at level 2 are reset.
    ASSERT_EQ(again, list);
    for (GameObject* row : again) {
        EXPECT_FALSE(shown(childAt(row, {0, 1})));
        EXPECT_FALSE(shown(childAt(row, {2, 1})));
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(shown(childAt(row, {1, k})));
        EXPECT_FLOAT_EQ(color(childAt(row, {1, 4, 0})).a, 70 / 255.0f);
    }
    // The third tier claimed at level 3 whatever it holds; the tier at the level shows only the
    // pieces towards the previous one.
    bp(header(3, {{"rewards", tiers}}));
    EXPECT_TRUE(shown(childAt(list[2], {1, 0})));
    EXPECT_FALSE(shown(childAt(list[2], {1, 2})));
    EXPECT_EQ(clickSends(childAt(list[2], {0, 1})), Sends{R"(taskV {"id":3,"type":"bpF"})"});
    // The locked look is the paid track's alone: a free reward in state 2 gets no button.
    bp(header(4, {{"rewards", tiers}}));
    EXPECT_FALSE(shown(childAt(list[3], {0, 1})));
    EXPECT_EQ(text(childAt(list[3], {0, 1, 0})), "Collect");
}

TEST_F(SeasonPassTest, ACharacterCardIsDrawnOnceAndItemsAreRedrawn) {
    start();
    auto& p = w();
    // Both rewards vary between the two messages, so the test can tell which side is redrawn.
    auto tiers = [](const char* freeItem, Json character) {
        return Json::array({tier(track(item(freeItem, 1), 0), track(std::move(character), 0))});
    };
    bp(header(1, {{"rewards", tiers("wood", Json{{"char", 5}, {"a", 2}, {"t", "x"}})}}));
    auto list = rows(p.bpRewardsList);
    ASSERT_EQ(list.size(), 1u);
    GameObject* holder = childAt(list[0], {2, 0});
    // The card lies over the slot as a second child. The slot is set to "empty" so that no item
    // shows beneath.
    ASSERT_EQ(holder->childCount(), 2u);  // the emptied slot beneath the card
    EXPECT_EQ(slot(holder->child(0))->getType(), "empty");
    GameObject* card = holder->child(1);
    EXPECT_EQ(card->templateName(), activities::kCharCardTemplate);
    EXPECT_EQ(text(childAt(card, {0, 2})), "+2");
    EXPECT_EQ(color(childAt(card, {0, 0})), Color::rgba8(255, 0, 231, 60));
    ASSERT_EQ(childAt(card, {0, 0})->childCount(), 1u);
    EXPECT_EQ(childAt(card, {0, 0, 0})->templateName(), "charPrefabKibela");

    bp(header(1, {{"rewards", tiers("stone", Json{{"char", 1}, {"a", 9}})}}));
    // A character already drawn is left alone: there is no second card on top, and "+2" stays
    // although the new message says 9. The free side, an ordinary item, does change from wood to
    // stone.
    EXPECT_EQ(holder->childCount(), 2u);
    EXPECT_EQ(text(childAt(card, {0, 2})), "+2");
    EXPECT_EQ(slot(childAt(list[0], {0, 0, 0}))->getType(), "stone");
}

TEST_F(SeasonPassTest, ACharacterOutsideTheTableKeepsTheGreyCard) {
    start();
    // Character 12 has no entry, so the card keeps its grey colour and gets no figure, but is
    // still made. It sits on the free side here and the level is 0, so neither the side nor the
    // level decides whether a card is drawn.
    bp(header(0, {{"rewards", Json::array({tier(track(Json{{"char", 12}, {"a", 1}}, 0),
                                                track(nullptr, 0))})}}));
    GameObject* card = childAt(rows(w().bpRewardsList)[0], {0, 0, 1});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(color(childAt(card, {0, 0})), Color::rgba8(159, 159, 159, 60));
    EXPECT_EQ(childAt(card, {0, 0})->childCount(), 0u);
}

TEST_F(SeasonPassTest, MissionsPutTheUncollectedFirstInReverse) {
    start();
    auto& p = w();
    // Missions 1 and 2 are uncollected and come out reversed, as 2 and 1; the collected 3 and 4
    // follow in the order sent. Mission 1 is past its goal with 5 of 3, and mission 4 has a goal
    // of 0.
    bp(header(1, {{"daily", Json::array({mission(1, 5, 3, 0), mission(2, 1, 4, 0),
                                         mission(3, 4, 4, 1), mission(4, 0, 0, 1)})}}));
    auto list = rows(p.bpTasksList);
    ASSERT_EQ(list.size(), 4u);
    struct Expect {
        const char* progress;
        float bar;
        bool collect, done, cover;
    };
    // Uncollected 2 then 1, then the collected 3 and 4.
    const Expect expect[] = {{"1/4", 30, false, false, false},
                             {"3/3", 120, true, true, false},
                             {"4/4", 120, false, true, true},
                             {"0/0", 0, false, true, true}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        GameObject* row = list[k];
        const Expect& e = expect[k];
        EXPECT_EQ(text(childAt(row, {1})), "Kill\r\nten");
        // Unlike the header's experience, mission progress is limited to the goal: 5 of 3 reads
        // "3/3".
        EXPECT_EQ(text(childAt(row, {3, 1, 1})), e.progress);
        // The full bar is 120 wide: 1 of 4 gives 30, and 0 of 0 gives 0 without dividing by the
        // goal.
        EXPECT_FLOAT_EQ(width(childAt(row, {3, 1, 0})), e.bar);
        // The button needs a reached goal that is not yet collected, so only mission 1 has one.
        // The done mark stays after collecting, and the cover appears only then.
        EXPECT_EQ(shown(childAt(row, {3, 0})), e.collect);
        EXPECT_EQ(shown(childAt(row, {0})), e.done);
        EXPECT_EQ(shown(childAt(row, {4})), e.cover);
        game::ItemSlot* s = slot(childAt(row, {2, 0, 0}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getType(), "bpExp");
        EXPECT_EQ(s->getAmount(), 40);
    }
    EXPECT_EQ(text(childAt(list[1], {3, 0, 0})), "Collect");
    // The id is the mission's own, not its row: mission 1 stands in the second row. The type names
    // the list that the page came from.
    EXPECT_EQ(clickSends(childAt(list[1], {3, 0})),
              Sends{R"(taskV {"id":1,"type":"dailyBpCollect"})"});
    // Every message makes the rows again.
    bp(header(1, {{"seasonal", Json::array({mission(9, 2, 2, 0)})}}));
    list = rows(p.bpTasksList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(clickSends(childAt(list[0], {3, 0})),
              Sends{R"(taskV {"id":9,"type":"seasonalBpCollect"})"});
}

TEST_F(SeasonPassTest, TheButtonsAndTheHudBadge) {
    start();
    auto& p = w();
    // Throws away what was sent during start-up, so the comparison below sees only the taps.
    sentSince();
    tap(p.bpOpen);
    bp(header(1));
    tap(p.bpOpenDaily);
    tap(p.bpOpenSeasonal);
    tap(p.bpOpenRewards);
    tap(p.bpPanelClose);
    EXPECT_FALSE(isShown(p.bpPanel));
    // Five taps give four messages, because closing is local and sends nothing. The HUD button and
    // the rewards tab make the same request, "bp".
    EXPECT_EQ(sentSince(), (Sends{R"(t {"t":"bp"})", R"(t {"t":"bpD"})", R"(t {"t":"bpS"})",
                                  R"(t {"t":"bp"})"}));
    // The badge on the HUD follows "bpR" of the "HUD" message, not the counts in "bp", and a
    // message without the key clears it.
    serverSends("HUD", Json{{"bpR", 1}});
    EXPECT_TRUE(isShown(p.bpRedAlert));
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(p.bpRedAlert));
}

TEST_F(SeasonPassTest, RussianTexts) {
    settings.setString("lang", "RU");
    start();
    auto& p = w();
    bp(header(1, {{"p", 0},
                  {"rewards", Json::array({tier(track(item("wood", 1), 0), track(nullptr, 0))})}}));
    // Only the client's own words are translated; the season's name is shown as the server sent
    // it.
    EXPECT_EQ(textOf(p.bpText), "Winter - Сезон #3");
    EXPECT_EQ(textOf(p.bpOpenDailyTitle), "Ежедневные миссии");
    EXPECT_EQ(textOf(p.bpOpenSeasonalTitle), "Сезонные миссии");
    EXPECT_EQ(textOf(p.bpOpenRewardsTitle), "Сезонные награды");
    // The text is written even with "p" at 0; whether the pass is bought decides only if its
    // object is shown.
    EXPECT_EQ(textOf(p.bpBoughtText), "[ активен ]");
    EXPECT_EQ(textOf(p.bpPaidText), "Rotlan Pass");
    // The two buttons share one English word but have different Russian ones, so each label needs
    // its own check.
    EXPECT_EQ(text(childAt(rows(p.bpRewardsList)[0], {0, 1, 0})), "Забрать");
    bp(header(1, {{"daily", Json::array({mission(1, 1, 1, 0)})}}));
    EXPECT_EQ(text(childAt(rows(p.bpTasksList)[0], {3, 0, 0})), "Получить");
}

TEST_F(SeasonPassTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    auto& p = w();
    serverSendsNoData("bp");
    EXPECT_FALSE(isShown(p.bpPanel));
    serverSends("bp", "text");
    EXPECT_FALSE(isShown(p.bpPanel));

    // Gives the header values that the next message leaves out, so that keeping them can be seen.
    bp(header(2));
    // Keys always sent that are missing keep their texts; wrong types are logged.
    bp(Json{{"rR", "x"},
            {"l", 2},
            {"daily", Json::array({"no mission", mission(5, 1e30f, 2, 0),
                                   Json{{"t", 3}, {"d", 2}, {"a", 1}}})}});
    EXPECT_EQ(textOf(p.bpText), "Winter - Season #3");
    EXPECT_EQ(textOf(p.bpExpText), "50/100");
    EXPECT_FALSE(isShown(p.bpRewardsRed));
    auto list = rows(p.bpTasksList);
    // The string entry gets no row. The other two are uncollected and therefore reversed: the
    // mission without an id is first and mission 5 second.
    ASSERT_EQ(list.size(), 2u);
    // Its progress of 2 is past the goal of 1, so the missing id is the only thing that withholds
    // the button.
    EXPECT_FALSE(shown(childAt(list[0], {3, 0})));  // no id: no button
    EXPECT_EQ(text(childAt(list[0], {1})), "");
    EXPECT_TRUE(shown(childAt(list[1], {3, 0})));
    // A progress of 1e30 is limited to the goal before it is written, so no huge number reaches
    // the text.
    EXPECT_EQ(text(childAt(list[1], {3, 1, 1})), "2/2");
    EXPECT_TRUE(logged("no \"n\""));
    EXPECT_TRUE(logged("is not of its type"));
    EXPECT_TRUE(logged("no object"));

    // A longer track than the first one gets new rows at its end.
    bp(header(1, {{"rewards", Json::array({tier(track(item("wood", 1), 0), track(nullptr, 0))})}}));
    bp(header(1,
              {{"rewards", Json::array({tier(track(item("wood", 1), 0), track(nullptr, 0)), 5,
                                        tier(track(item("stone", 1), 0), track(nullptr, 0))})}}));
    // The 5 in the middle is no tier but still takes up a row, so the stone tier stays third. This
    // matters because a claim's id is the row's position.
    EXPECT_EQ(rows(p.bpRewardsList).size(), 3u);
    EXPECT_TRUE(logged("the reward track grew"));
}

}  // namespace
}  // namespace rot::test
