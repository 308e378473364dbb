// The events window drawn from "season": the page menus and their requests, the chest tasks and
// the chest, the long tasks, the linear track, the renewal countdown, the buttons, both languages
// and bad input.
#include "activities/events/events_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/events/event_rows.h"
#include "game/components/button_with_id.h"
#include "game/widgets.h"
#include "tests/activities/activities_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Sends "season" messages and checks the rows, bars and buttons that the events window makes from
// them. page() supplies a title and a menu, and its extra keys choose the rest: "shortWithChest",
// "long" or "linear" for the section, "menu2" for the second menu and "timer" for the countdown.
// chest() builds on page() for the daily tasks. Rows are made again with each message, so the
// tests fetch them with rows() after season() and must not use a row pointer across the next call.
// clickSends() gives the requests that one click causes.
class EventsWindowTest : public ActivitiesTest {
  protected:
    activities::EventsWindow& w() { return module<activities::EventsWindow>(); }

    static Json menuEntry(const char* t, int a, const char* id) {
        return Json{{"t", t}, {"a", a}, {"id", id}};
    }
    // Extra keys are merged over the defaults and replace them whole, so a "menu" passed here
    // would stand in place of the two entries, not beside them.
    static Json page(Json extra = Json::object()) {
        Json d{{"t", "Daily"},
               {"menu", Json::array({menuEntry("Daily", 2, "dailyTask"),
                                     menuEntry("Recruits", 0, "recruitWay")})}};
        d.update(extra);
        return d;
    }
    static Json reward(const char* t, int a) { return Json{{"t", t}, {"a", a}, {"tier", 1}}; }
    // "d" is the count done and "a" the count needed. The defaults make an open task with an id,
    // so a row gets its collect button as soon as "d" reaches "a".
    static Json chestTask(float d, float a, int id = 7) {
        return Json{{"status", "open"},
                    {"desc", "Kill<br>zombies"},
                    {"reward", reward("medkit", 2)},
                    {"d", d},
                    {"a", a},
                    {"id", id},
                    {"timer", 0}};
    }
    // "c" and "m" are the chest's own count and goal, separate from those of the tasks in "items".
    static Json chest(Json items, float c = 1, float m = 3) {
        return page({{"shortWithChest", 1}, {"items", std::move(items)}, {"c", c}, {"m", m}});
    }
    void season(const Json& d) { serverSends("season", d); }
    // Gives null both for a missing object and for one without the component, so a test can assert
    // on the result before reading the ID.
    static const game::buttonWithID* rowButton(GameObject* o) {
        return o ? o->get<game::buttonWithID>() : nullptr;
    }
};

TEST_F(EventsWindowTest, TheMenusBuildTheirRowsAndEachRowAsksForItsPage) {
    start();
    season(page({{"menu2", Json::array({menuEntry("Hunt", 5, "monsterSlay"),
                                        menuEntry("Other", 1, "noSuchPage")})}}));
    auto& e = w();
    EXPECT_TRUE(isShown(e.newEventsPanel));
    EXPECT_EQ(textOf(e.newEventTitle), "Daily");
    auto menu = rows(e.newEventMenuList);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(text(activities::childAt(menu[0], {0})), "Daily");
    // The badge carries the entry's "a": 2 is shown as a number, while 0 hides the badge on the
    // second row.
    EXPECT_TRUE(shown(activities::childAt(menu[0], {1})));
    EXPECT_EQ(text(activities::childAt(menu[0], {1, 0})), "2");
    EXPECT_FALSE(shown(activities::childAt(menu[1], {1})));
    ASSERT_NE(rowButton(menu[0]), nullptr);
    // The ID is the row's place in the menu, not the page's name; the name appears only in the
    // request that the click sends.
    EXPECT_EQ(rowButton(menu[0])->ID, 0);
    EXPECT_TRUE(isShown(e.newEventTopMenuObj));
    EXPECT_TRUE(isShown(e.newEventTopMenuList));
    EXPECT_EQ(textOf(e.newEventTopMenuTitle), "Events:");
    auto top = rows(e.newEventTopMenuList);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(text(activities::childAt(top[0], {1, 0})), "5");

    EXPECT_EQ(clickSends(menu[0]), Sends{R"(t {"t":"dailyTask"})"});
    EXPECT_EQ(clickSends(menu[1]), Sends{R"(t {"t":"recruitWay"})"});
    EXPECT_EQ(clickSends(top[0]), Sends{R"(t {"t":"monsterSlay"})"});
    EXPECT_EQ(clickSends(top[1]), Sends{});  // the dispatcher knows no such page

    // The next message rebuilds the menu and hides the second one.
    season(page());
    // Still 2 rows and not 4, so the old ones were removed before the new ones were added.
    EXPECT_EQ(rows(e.newEventMenuList).size(), 2u);
    // Neither "menu2" nor "timer" is in this message. Leaving a key out is what hides its block,
    // so nothing of the first message may linger.
    EXPECT_FALSE(isShown(e.newEventTopMenuObj));
    EXPECT_FALSE(isShown(e.newEventTopMenuList));
    EXPECT_FALSE(isShown(e.newEventNewTasksTimerObj));
}

TEST_F(EventsWindowTest, ChestTasksShowTheirProgressAndCollectButton) {
    start();
    struct Case {
        float d, a;
        const char* progress;
        float bar;
        bool collect;
    };
    // 0 ÷ 0 draws no bar; a positive count over 0 is a full one.
    const Case cases[] = {{0, 0, "0/0", 0, true},      {1, 0, "1/0", 120, true},
                          {5, 3, "5/3", 120, true},    {1, 3, "1/3", 40, false},
                          {1.5f, 3, "1/3", 60, false}, {3, 3, "3/3", 120, true}};
    // The text cuts the count to a whole number, but the bar uses the exact value: 1.5 of 3 reads
    // "1/3" and fills 60 of 120. Above the goal the text keeps the real count, as in "5/3", while
    // the bar stops at 120. Collecting needs the count to be at least the goal, which 0 of 0 also
    // meets.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + "/" + std::to_string(c.a));
        season(chest(Json::array({chestTask(c.d, c.a)})));
        auto list = rows(w().newEventShortWithChestList);
        ASSERT_EQ(list.size(), 1u);
        GameObject* row = list[0];
        EXPECT_EQ(text(activities::childAt(row, {1})), "Kill\r\nzombies");
        EXPECT_EQ(text(activities::childAt(row, {3, 1, 1})), c.progress);
        EXPECT_FLOAT_EQ(width(activities::childAt(row, {3, 1, 0})), c.bar);
        // Progress changes the width alone; the height has to stay 28.
        EXPECT_FLOAT_EQ(activities::childAt(row, {3, 1, 0})->rect().sizeDelta.y, 28);
        GameObject* button = activities::childAt(row, {3, 0});
        EXPECT_EQ(shown(button), c.collect);
        EXPECT_EQ(shown(activities::childAt(row, {0})), c.collect);
        game::ItemSlot* s = slot(activities::childAt(row, {2, 0, 0}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getType(), "medkit");
        EXPECT_EQ(s->getAmount(), 2);
        // The slot is there only to show the reward: it has no place in an inventory, hence -1,
        // and cannot be dragged.
        EXPECT_EQ(s->getSlotID(), -1);
        EXPECT_FALSE(s->dragAndDropEnabled());
        if (c.collect) {
            EXPECT_EQ(text(activities::childAt(button, {0})), "Collect");
            // The id is the task's own, and the name "daily" sets these tasks apart from the long
            // ones, which send "season".
            EXPECT_EQ(clickSends(button), Sends{R"(yellowButton {"id":7,"name":"daily"})"});
        }
    }
}

TEST_F(EventsWindowTest, ADoneChestPlaceShowsOnlyItsWaitingRow) {
    start();
    // Waiting and open places are mixed on purpose: the rows have to keep the order of the
    // message, each with the template of its own status.
    season(chest(Json::array({Json{{"status", "done"}, {"timer", 3725}}, chestTask(0, 1),
                              Json{{"status", "done"}, {"timer", 90000}}})));
    auto list = rows(w().newEventShortWithChestList);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->templateName(), activities::kNoTaskRowTemplate);
    EXPECT_EQ(list[1]->templateName(), activities::kTaskRowTemplate);
    EXPECT_EQ(list[0]->childCount(), 2u);
    EXPECT_EQ(text(activities::childAt(list[0], {0})), "A new task will appear in:");
    // Armed with 3725 and 90 000 s; the labels' first fixed step (in the frame that brought the
    // event) took their first second.
    EXPECT_EQ(text(activities::childAt(list[0], {1})), "01:02:04");
    // 90000 s is 25 hours. Less the first second that leaves one day and 00:59:59, and the days go
    // on a line of their own.
    EXPECT_EQ(text(activities::childAt(list[2], {1})), "01D\n00:59:59");
    frames(55);  // a second later
    EXPECT_EQ(text(activities::childAt(list[0], {1})), "01:02:03");
}

TEST_F(EventsWindowTest, TheChestOpensAtItsCountAndKeepsItsLookWithoutASection) {
    start();
    auto& e = w();
    struct Case {
        float c, m;
        const char* count;
        float bar;
        bool open;
    };
    // The full width is 168, so 2 of 3 gives 112. The rules are those of the task bars: the text
    // may exceed the goal, the bar may not, and 0 of 0 draws an empty bar yet opens the chest. The
    // order matters, because the last case is the look that the end of this test expects to find
    // again.
    const Case cases[] = {{3, 3, "3/3", 168, true},
                          {0, 0, "0/0", 0, true},
                          {2, 3, "2/3", 112, false},
                          {4, 3, "4/3", 168, true},
                          {1, 0, "1/0", 168, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        season(chest(Json::array(), c.c, c.m));
        EXPECT_TRUE(isShown(e.newEventShortWithChestObj));
        EXPECT_EQ(textOf(e.lvlBarDailyChestProgressBarTitle), c.count);
        EXPECT_FLOAT_EQ(width(e.lvlBarDailyChestProgressBar.get()), c.bar);
        EXPECT_FLOAT_EQ(e.lvlBarDailyChestProgressBar.get()->rect().sizeDelta.y, 36);
        EXPECT_EQ(isShown(e.dailyChestOpenObj), c.open);
    }
    EXPECT_EQ(textOf(e.dailyChestOpenText), "Open");
    EXPECT_EQ(textOf(e.newSeasonChestTitle), "Lootbox");
    // The 3 is part of the sentence: the message just before this had a goal of 0.
    EXPECT_EQ(textOf(e.newSeasonPanelInfo1),
              "Complete 3 tasks to open a chest with random resources or items.");

    // This message has no chest section. The section is hidden, but its text, bar and open mark
    // stay as the last case left them.
    season(page({{"long", 1}, {"items", Json::array()}}));
    EXPECT_FALSE(isShown(e.newEventShortWithChestObj));
    EXPECT_EQ(textOf(e.lvlBarDailyChestProgressBarTitle), "1/0");
    EXPECT_FLOAT_EQ(width(e.lvlBarDailyChestProgressBar.get()), 168);
    EXPECT_TRUE(isShown(e.dailyChestOpenObj));
}

TEST_F(EventsWindowTest, LongTasksCapTheirCountAndShowTheDoneMark) {
    start();
    // The three rewards differ in type, so the slot check below also notices rewards put in the
    // wrong order.
    auto task = [](float d, float a, const char* status) {
        return Json{{"desc", "Recruit"},
                    {"rewards",
                     Json::array({reward("medkit", 1), reward("wood", 30), reward("bullets", 60)})},
                    {"d", d},
                    {"a", a},
                    {"id", 44},
                    {"status", status}};
    };
    struct Case {
        Json entry;
        const char* progress;
        float bar;
        bool collect, done;
    };
    // Unlike the chest tasks, the text is capped too: 5 of 3 reads "3/3". The done mark follows
    // the status alone, even at 1 of 4, and a done task has no collect button although 3 of 3 is
    // reached.
    const Case cases[] = {{task(5, 3, "open"), "3/3", 120, true, false},
                          {task(1, 4, "open"), "1/4", 30, false, false},
                          {task(3, 3, "done"), "3/3", 120, false, true},
                          {task(1, 4, "done"), "1/4", 30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        season(page({{"long", 1}, {"items", Json::array({c.entry})}}));
        auto list = rows(w().newEventLongList);
        ASSERT_EQ(list.size(), 1u);
        GameObject* row = list[0];
        EXPECT_EQ(text(activities::childAt(row, {3, 1, 1})), c.progress);
        EXPECT_FLOAT_EQ(width(activities::childAt(row, {3, 1, 0})), c.bar);
        EXPECT_EQ(shown(activities::childAt(row, {3, 0})), c.collect);
        EXPECT_EQ(shown(activities::childAt(row, {4})), c.done);
        const char* types[] = {"medkit", "wood", "bullets"};
        for (int k = 0; k < 3; ++k) {
            // Each reward has a holder of its own under child 2, with the slot as its first child.
            game::ItemSlot* s = slot(activities::childAt(row, {2, k, 0}));
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getType(), types[k]);
        }
        if (c.collect) {
            EXPECT_EQ(clickSends(activities::childAt(row, {3, 0})),
                      Sends{R"(yellowButton {"id":44,"name":"season"})"});
        }
    }
    // One section shows at a time, so choosing "long" has to hide the chest and the track.
    EXPECT_FALSE(isShown(w().newEventShortWithChestObj));
    EXPECT_TRUE(isShown(w().newEventLongObj));
    EXPECT_FALSE(isShown(w().newEventMonstersDailyObj));
}

TEST_F(EventsWindowTest, TheLinearTrackPutsAConnectorBetweenStepsAndCollectsByItsTitle) {
    start();
    auto step = [](int a, int id, const char* status) {
        return Json{{"a", a}, {"reward", reward("gift1", 1)}, {"id", id}, {"status", status}};
    };
    // Both titles run in one scene, so the second message has to replace the title that the first
    // gave to the buttons.
    for (const char* title : {"huntCollect", "fishCollect"}) {
        SCOPED_TRACE(title);
        season(page({{"linear", 1},
                     {"desc", "Kill<br>monsters"},
                     {"m", 10},
                     {"rewardTitle", title},
                     {"items", Json::array({step(5, 1, "open"), step(10, 2, "open"),
                                            step(10, 3, "done"), step(15, 4, "open")})}}));
        auto& e = w();
        EXPECT_TRUE(isShown(e.newEventMonstersDailyObj));
        EXPECT_EQ(textOf(e.newEventMonstersDailyDetails), "Kill\r\nmonsters");
        auto list = rows(e.newEventMonstersDailyList);
        // Four steps with a connector between neighbours make 4 + 3 = 7 rows: steps at the even
        // places and connectors at the odd ones, with none after the last.
        ASSERT_EQ(list.size(), 7u);
        for (size_t k = 0; k < list.size(); ++k)
            EXPECT_EQ(list[k]->templateName(),
                      k % 2 ? activities::kTrackDashTemplate : activities::kTrackStepTemplate);
        // The count "m" is 10. Steps at 5 and 10 are reached and can be collected, the third is
        // reached but already done, and 15 is still ahead.
        const bool collect[] = {true, true, false, false};
        for (int s = 0; s < 4; ++s) {
            // Step s lies at 2 s because of the connectors between the steps.
            GameObject* row = list[2 * s];
            EXPECT_EQ(shown(activities::childAt(row, {4})), collect[s]) << s;
            EXPECT_EQ(shown(activities::childAt(row, {5})), s == 2) << s;
            EXPECT_EQ(slot(activities::childAt(row, {3, 0}))->getType(), "gift1");
        }
        EXPECT_EQ(text(activities::childAt(list[0], {2})), "5");
        EXPECT_EQ(text(activities::childAt(list[0], {4, 0})), "Collect");
        // Row 2 is the second step, hence id 2. The name in the request is the message's
        // "rewardTitle" and not a fixed word.
        EXPECT_EQ(clickSends(activities::childAt(list[2], {4})),
                  Sends{"yellowButton {\"id\":2,\"name\":\"" + std::string(title) + "\"}"});
    }
}

TEST_F(EventsWindowTest, TheRenewalCountdownAndTheButtons) {
    start();
    auto& e = w();
    season(page({{"timer", 600}}));
    EXPECT_TRUE(isShown(e.newEventNewTasksTimerObj));
    EXPECT_EQ(textOf(e.newEventNewTasksTimerTitle), "New tasks will appear in:");
    EXPECT_EQ(textOf(e.newEventNewTasksTimer), "09:59");  // 600 s, less the first second

    // Drops whatever was sent so far, so the check below covers only the three actions that
    // follow; closing the window adds nothing to it.
    sentSince();
    tap(e.newEventsClose);
    EXPECT_FALSE(isShown(e.newEventsPanel));
    // The button only asks for the page. The window opens when a message arrives, which the end of
    // this test checks.
    tap(e.SeasonButton);
    game::click(e.newSeasonChestButton);  // behind the closed window: from code
    frames(1);
    EXPECT_EQ(sentSince(), (Sends{R"(t {"t":"dailyTask"})", R"(t {"t":"openChest"})"}));
    // A message opens the closed window again.
    season(page());
    EXPECT_TRUE(isShown(e.newEventsPanel));
}

TEST_F(EventsWindowTest, NothingIsSentBeforeWelcome) {
    start(false);
    auto& e = w();
    // The message is drawn even without a welcome, and its finished task gives a collect button.
    // The empty results therefore come from the sending and not from a missing button.
    season(chest(Json::array({chestTask(3, 3)})));
    game::click(e.SeasonButton);
    game::click(e.newSeasonChestButton);
    frames(1);
    EXPECT_EQ(sentSince(), Sends{});
    auto list = rows(e.newEventShortWithChestList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(clickSends(activities::childAt(list[0], {3, 0})), Sends{});
}

TEST_F(EventsWindowTest, RussianCaptions) {
    // The language has to be set before start(), because the captions below are read before any
    // message has arrived.
    settings.setString("lang", "RU");
    start();
    auto& e = w();
    EXPECT_EQ(textOf(e.newEventTitle), "Ежедневные Задания");
    EXPECT_EQ(textOf(e.newEventTitleList), "Испытания:");
    // This one message brings a finished task, a waiting place and a full chest, so every caption
    // checked below has something to belong to. The second menu is empty, but its title is still
    // expected.
    Json d = chest(Json::array({chestTask(3, 3), Json{{"status", "done"}, {"timer", 5}}}), 3, 3);
    d.update({{"menu2", Json::array()}, {"timer", 5}});
    season(d);
    EXPECT_EQ(textOf(e.newEventTopMenuTitle), "События:");
    EXPECT_EQ(textOf(e.newEventNewTasksTimerTitle), "Задания обновятся через:");
    EXPECT_EQ(textOf(e.newSeasonChestTitle), "Сундук");
    EXPECT_EQ(textOf(e.dailyChestOpenText), "Открыть");
    EXPECT_EQ(textOf(e.newSeasonPanelInfo1),
              "Выполните 3 задания, чтобы открыть сундук со случайным ресурсом или предметом.");
    auto list = rows(e.newEventShortWithChestList);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(text(activities::childAt(list[0], {3, 0, 0})), "Получить");
    EXPECT_EQ(text(activities::childAt(list[1], {0})), "Новое задание появится через:");
}

TEST_F(EventsWindowTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    auto& e = w();
    serverSendsNoData("season");
    EXPECT_FALSE(isShown(e.newEventsPanel));
    season(Json::array({1, 2}));
    EXPECT_FALSE(isShown(e.newEventsPanel));
    EXPECT_TRUE(logged("no object"));

    // The first entry is dropped, so the list indexes below are one less than the places here: the
    // entry with the text "d" is row 0.
    Json bad = chest(Json::array({
        "not an entry",
        Json{{"status", "open"},
             {"desc", 5},
             {"reward", "medkit"},
             {"d", "many"},
             {"a", 1e30},
             {"id", 3}},
        Json{{"status", "open"}, {"d", 1e30}, {"a", 2}},  // finished, but no id: no button
        chestTask(3, 3, 8),
    }));
    bad["t"] = 12;
    // A menu entry with three bad fields still gets its row, which makes 3 rows below.
    bad["menu"].push_back(Json{{"t", 1}, {"a", "x"}, {"id", 2}});
    bad["c"] = "x";
    season(bad);
    EXPECT_TRUE(isShown(e.newEventsPanel));
    EXPECT_EQ(textOf(e.newEventTitle), "");
    EXPECT_EQ(rows(e.newEventMenuList).size(), 3u);
    auto list = rows(e.newEventShortWithChestList);
    ASSERT_EQ(list.size(), 3u);
    // The text "many" counts as 0, and 1e30 is held at 2147483647, the largest 32-bit int, since
    // converting it directly would be undefined.
    EXPECT_EQ(text(activities::childAt(list[0], {3, 1, 1})), "0/2147483647");
    // A reward that is no object leaves an empty slot instead of stopping the row.
    EXPECT_EQ(slot(activities::childAt(list[0], {2, 0, 0}))->getType(), "empty");
    EXPECT_FALSE(shown(activities::childAt(list[0], {3, 0})));
    EXPECT_EQ(text(activities::childAt(list[1], {3, 1, 1})), "2147483647/2");
    EXPECT_FLOAT_EQ(width(activities::childAt(list[1], {3, 1, 0})), 120);
    EXPECT_FALSE(shown(activities::childAt(list[1], {3, 0})));
    // A sound entry after the bad ones still gets its button, so one failure does not carry over
    // to the next row.
    EXPECT_TRUE(shown(activities::childAt(list[2], {3, 0})));
    EXPECT_TRUE(logged("is not of its type"));
    EXPECT_TRUE(logged("without an id"));
    EXPECT_TRUE(logged("the chest stays as it was"));

    // "items" that is no list draws no rows; the sections still show.
    season(page({{"long", 1}, {"items", "x"}, {"timer", "soon"}}));
    EXPECT_TRUE(isShown(e.newEventLongObj));
    EXPECT_TRUE(rows(e.newEventLongList).empty());
    // The presence of "timer" shows the block, and a value that is no number counts as 0, hence
    // "00:00".
    EXPECT_TRUE(isShown(e.newEventNewTasksTimerObj));
    EXPECT_EQ(textOf(e.newEventNewTasksTimer), "00:00");
}

}  // namespace
}  // namespace rot::test
