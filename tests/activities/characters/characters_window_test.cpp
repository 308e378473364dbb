// The characters window drawn from "chars": the list's rows, a character's page with its daily
// task, select button, bonuses and level rewards, the requests its buttons send, and bad input.
#include "activities/characters/characters_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/dialogs/shared_dialogs.h"
#include "tests/activities/activity_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Feeds "chars" events to the characters window and reads back what it draws. An event with "l"
// shows the list and updates the rows it names; an event without it shows one character's page.
// The tests build events with entry() and page(), then check texts, colours, bar scales and
// visibility, or the requests that taps send. The window keeps its state between the events of one
// scene, so several tests send events in a row to see what is replaced and what stays. w() looks
// the window up at each call, so it also works after a test starts a second scene.
constexpr Color kBack = Color::rgba8(68, 130, 61, 255);
constexpr Color kFill = Color::rgba8(98, 188, 89, 255);
// Level 0 has a brown pair of its own for the bar and its fill; a level other than 0 is expected
// in the green pair above.
constexpr Color kBackZero = Color::rgba8(106, 80, 63, 255);
constexpr Color kFillZero = Color::rgba8(154, 115, 90, 255);
// These two paint the level rewards: red while the reward's level is still ahead of the page's,
// green once it is behind.
constexpr Color kAhead = Color::rgba8(255, 123, 123, 255);
constexpr Color kReached = Color::rgba8(110, 207, 102, 255);

class CharactersWindowTest : public ActivityWindowTest {
  protected:
    activities::CharactersWindow& w() { return module<activities::CharactersWindow>(); }
    static Json entry(int id, const char* name, int lvl, int exp) {
        return Json{{"id", id}, {"name", name}, {"lvl", lvl}, {"exp", exp}};
    }
    // The name and the 7 experience are the same whatever the id. update() replaces whole
    // top-level keys, so an extra "s" takes the place of the empty list instead of adding to it.
    static Json page(int id, int lvl, Json extra = Json::object()) {
        Json d = entry(id, "Kibela", lvl, 7);
        d["s"] = Json::array();
        d.update(extra);
        return d;
    }
};

TEST_F(CharactersWindowTest, TheListDrawsTheRowsItNamesAndKeepsTheOthers) {
    start();
    // The inventory and the menu are opened first, so that finding both closed afterwards shows
    // that the event closed them.
    const ObjectHandle inventory = byName("InventoryPanel");
    game::show(inventory, true);
    ctl()->dialogs().menuOpenButtonClicked();
    ASSERT_TRUE(ctl()->dialogs().isMenuOpened);
    // Id 9 belongs to no row: that entry is logged and skipped, and the other two are drawn all
    // the same.
    serverSends("chars", Json{{"l", Json::array({entry(0, "Max", 3, 5), entry(5, "Kibela", 0, 12),
                                                 entry(9, "Nobody", 1, 1)})}});
    EXPECT_TRUE(isShown(w().newCharsObj));
    EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
    EXPECT_FALSE(isShown(inventory));
    // The list and the page share one window, so showing one has to hide the parts of the other.
    for (const ObjectHandle& p : w().listParts) EXPECT_TRUE(isShown(p));
    for (const ObjectHandle& p : w().pageParts) EXPECT_FALSE(isShown(p));
    EXPECT_FALSE(isShown(w().charDescription));

    struct Row {
        int id;
        const char *name, *level, *exp;
        Color back, fill;
        float scale;
    };
    // The fill's scale is the experience over 20: 5 / 20 = 0.25 and 12 / 20 = 0.6. Level 0 changes
    // the colours but not the way the count is written.
    const Row drawn[] = {{0, "Max", "3", "5 / 20", kBack, kFill, 0.25f},
                         {5, "Kibela", "0", "12 / 20", kBackZero, kFillZero, 0.6f}};
    for (const Row& r : drawn) {
        SCOPED_TRACE(r.id);
        // Rows are indexed by character id, not by place in the event: the second entry is found
        // at 5.
        const ObjectHandle& row = w().rows[r.id];
        EXPECT_EQ(textOf(at(row, {1})), r.name);
        EXPECT_EQ(textOf(at(row, {2, 1, 0})), r.level);
        EXPECT_EQ(textOf(at(row, {2, 0, 1})), r.exp);
        EXPECT_EQ(game::colorOf(at(row, {2, 0})), r.back);
        EXPECT_EQ(game::colorOf(at(row, {2, 0, 0})), r.fill);
        EXPECT_FLOAT_EQ(scaleX(at(row, {2, 0, 0})), r.scale);
    }
    EXPECT_EQ(w().rows[5]->name(), "newCharsElemKibela");

    // A later list that leaves a character out keeps its row; levels from 10 read "MAX." and
    // experience beyond 20 overfills the bar.
    serverSends("chars",
                Json{{"l", Json::array({entry(1, "Shaman", 10, 0), entry(2, "Dodger", 11, 25)})}});
    EXPECT_EQ(textOf(at(w().rows[0], {1})), "Max");
    // The level alone decides this text: this character has 0 experience and still reads "MAX."
    EXPECT_EQ(textOf(at(w().rows[1], {2, 0, 1})), "MAX.");
    EXPECT_EQ(textOf(at(w().rows[2], {2, 0, 1})), "MAX.");
    // 25 / 20 = 1.25, so the scale is not capped at 1, although the text no longer shows the
    // count.
    EXPECT_FLOAT_EQ(scaleX(at(w().rows[2], {2, 0, 0})), 1.25f);
    EXPECT_TRUE(logged("[chars] chars: no row for"));
}

TEST_F(CharactersWindowTest, ARowAsksForItsPageOnlyWhileConnected) {
    start();
    serverSends("chars", Json{{"l", Json::array({entry(6, "Greencoat", 2, 3)})}});
    tap(w().rows[6]);
    EXPECT_EQ(sent("openChar"), (std::vector<Json>{Json{{"id", 6}}}));

    // A scene that never had its "welcome" sends nothing.
    startUnconnected();
    // The same list is sent again, so the missing connection is the one thing that differs from
    // the tap above.
    serverSends("chars", Json{{"l", Json::array({entry(6, "Greencoat", 2, 3)})}});
    tap(w().rows[6]);
    EXPECT_TRUE(sent("openChar").empty());
}

TEST_F(CharactersWindowTest, WhatThePageShowsByLevelSelectionAndTask) {
    struct Case {
        const char* what;
        int lvl;
        Json extra;
        bool activate, activated, zero, task, noTask, timer, zeroNote;
    };
    // The page's id is 5 throughout. "sk" 1 differs from it, so the select button shows; "sk" 5
    // equals it, so the active mark shows instead; without "sk" neither does. Level 0 wins over
    // "sk": the button stays hidden, and the level 0 block, the no-task block and its note show. A
    // task with "t" 0 can be done now; a larger "t" is the number of seconds to wait for it.
    const Case cases[] = {
        {"owned, not the active one",
         2,
         {{"sk", 1}},
         true,
         false,
         false,
         false,
         false,
         false,
         false},
        {"owned, the active one", 2, {{"sk", 5}}, false, true, false, false, false, false, false},
        {"owned, no sk", 2, Json::object(), false, false, false, false, false, false, false},
        {"level 0 with sk", 0, {{"sk", 1}}, false, false, true, false, true, false, true},
        {"task available (t 0)",
         3,
         {{"task", {{"t", 0}, {"title", "Kill 5"}, {"reward", "+1"}, {"a", 2}, {"n", 5}}}},
         false,
         false,
         false,
         true,
         false,
         false,
         false},
        {"task later (t 1)",
         3,
         {{"task", {{"t", 1}}}},
         false,
         false,
         false,
         false,
         true,
         true,
         false},
    };
    start();
    // One scene serves all the cases, so each page must also undo what the page before it showed:
    // the third case has to hide the active mark left by the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverSends("chars", page(5, c.lvl, c.extra));
        for (const ObjectHandle& p : w().listParts) EXPECT_FALSE(isShown(p));
        for (const ObjectHandle& p : w().pageParts) EXPECT_TRUE(isShown(p));
        EXPECT_EQ(isShown(w().newCharsActivateButtonObj), c.activate);
        EXPECT_EQ(isShown(w().newCharsActivatedObj), c.activated);
        EXPECT_EQ(isShown(w().newCharsLvlZeroObj), c.zero);
        EXPECT_EQ(isShown(w().newCharsDailyTaskObj), c.task);
        EXPECT_EQ(isShown(w().newCharsNoDailyTaskObj), c.noTask);
        EXPECT_EQ(isShown(w().newCharsDailyTaskTimerObj), c.timer);
        EXPECT_EQ(isShown(w().newCharsNoDailyTask0Lvl), c.zeroNote);
        EXPECT_EQ(game::colorOf(w().newCharsLvlBar), c.lvl ? kBack : kBackZero);
        EXPECT_EQ(game::colorOf(w().newCharsLvlBarInside), c.lvl ? kFill : kFillZero);
    }
    // The countdown is armed (a first arming loses its first second at once).
    serverSends("chars", page(5, 3, {{"task", {{"t", 5400}}}}));
    EXPECT_NEAR(w().newCharsDailyTaskTimer->getSecondsLeft(), 5400, 1);

    // This page follows one with a waiting task, so the window has to change over to the ready
    // one. 2 done of 5 scales the bar to 0.4.
    serverSends(
        "chars",
        page(5, 3,
             {{"task", {{"t", 0}, {"title", "Kill 5"}, {"reward", "+1"}, {"a", 2}, {"n", 5}}}}));
    EXPECT_EQ(textOf(w().newCharsDailyTaskTitle), "Kill 5");
    EXPECT_EQ(textOf(w().newCharsDailyTaskReward), "+1");
    EXPECT_EQ(textOf(w().newCharsDailyTaskValue), "2 / 5");
    EXPECT_FLOAT_EQ(scaleX(w().newCharsDailyTaskBar), 0.4f);
    // A goal of 0 draws an empty bar.
    serverSends("chars", page(5, 3, {{"task", {{"t", 0}, {"a", 2}, {"n", 0}}}}));
    // A plain 2 / 0 would be infinite in floating point, so a goal of 0 has to be a case of its
    // own.
    EXPECT_EQ(scaleX(w().newCharsDailyTaskBar), 0);
}

TEST_F(CharactersWindowTest, ThePagesTextsPictureAndBarInBothLanguages) {
    struct Case {
        const char* lang;
        int lvl;
        const char *level, *bar;
    };
    // On a page level 10 reads "MAX." but level 11 shows the count again, unlike a list row, where
    // 11 reads "MAX." too.
    const Case cases[] = {{"EN", 10, "LEVEL 10", "MAX."},
                          {"RU", 11, "УРОВЕНЬ 11", "7 / 20"},
                          {"EN", 0, "LEVEL 0", "7 / 20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The language is taken at the start, so each case needs a new scene.
        start(c.lang);
        serverSends("chars", page(5, c.lvl, {{"desc", "Fast.<br>Quiet.<br>"}}));
        EXPECT_EQ(textOf(w().newCharsCharName), "Kibela");
        EXPECT_EQ(textOf(w().newCharsLevelValue), c.level);
        EXPECT_EQ(textOf(w().newCharsLvlBarValue), c.bar);
        // 7 / 20 = 0.35 in all three cases, also where the text beside the bar reads "MAX."
        EXPECT_FLOAT_EQ(scaleX(w().newCharsLvlBarInside), 0.35f);
        // Each "<br>" becomes a carriage return and a line feed. The trailing one is kept as well,
        // so nothing is trimmed.
        EXPECT_EQ(textOf(w().charDescriptionText), "Fast.\r\nQuiet.\r\n");
        // Pictures are indexed by character id, and showing one has to hide the others.
        for (int k = 0; k < activities::kBigPictures; ++k)
            EXPECT_EQ(isShown(w().bigPictures[k]), k == 5) << k;
        EXPECT_EQ(w().bigPictures[5]->name(), "newCharsBigKibela");
        EXPECT_EQ(game::colorOf(w().newCharsGlowChar), Color::rgba8(255, 0, 231, 60));
    }
    // The captions follow the language at start-up.
    EXPECT_EQ(textOf(byName("newCharsActivateTitle")), "SELECT");

    // A page of no character shows no picture and keeps the glow; no description is empty.
    serverSends("chars", page(8, 2));
    for (const ObjectHandle& p : w().bigPictures) EXPECT_FALSE(isShown(p));
    EXPECT_EQ(game::colorOf(w().newCharsGlowChar), Color::rgba8(255, 0, 231, 60));
    // The page before this one filled the label, so an empty text means that it was cleared, not
    // that it was never set.
    EXPECT_EQ(textOf(w().charDescriptionText), "");
}

TEST_F(CharactersWindowTest, BonusesAndLevelRewardsAreMadeAgainAtEachPage) {
    start("RU");
    // A bonus with "no" 1 is its name alone. Otherwise "pre", the value and "post" are joined and
    // the name follows after a space; 15.8 is cut to 15, not rounded to 16.
    const Json bonuses = Json::array({Json{{"no", 1}, {"n", "Night vision"}},
                                      Json{{"pre", "+"}, {"v", 15.8}, {"post", "%"}, {"n", "hp"}}});
    const Json rewards = Json::array(
        {Json{{"l", 2}, {"n", "Cap"}, {"d", "A hat"}}, Json{{"l", 5}, {"n", "Gun"}, {"d", "Big"}}});
    // The same page goes out twice: finding 2 rows and not 4 afterwards shows that the old rows
    // were removed.
    for (int k = 0; k < 2; ++k) serverSends("chars", page(5, 3, {{"b", bonuses}, {"s", rewards}}));
    settle();
    // This pointer is used again after the next page, so the content object has to outlive the
    // rebuild; its children are what gets replaced.
    GameObject* b = w().newCharsBonusesContent.get();
    ASSERT_EQ(b->childCount(), 2u);
    EXPECT_EQ(textOf(b->child(0)->handle()), "Night vision");
    EXPECT_EQ(textOf(b->child(1)->handle()), "+15% hp");
    EXPECT_TRUE(isShown(w().newCharsBonusesTitleObj));
    EXPECT_TRUE(isShown(w().newCharsBonusesContent));

    GameObject* s = w().newCharsLvlsContent.get();
    ASSERT_EQ(s->childCount(), 2u);
    // The page is at level 3, so the reward of level 2 is green and the one of level 5 is red.
    const struct {
        int row;
        const char *level, *name, *desc;
        Color paint;
    } rows[] = {{0, "УРОВЕНЬ 2", "Cap", "A hat", kReached}, {1, "УРОВЕНЬ 5", "Gun", "Big", kAhead}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const ObjectHandle row = s->child(r.row)->handle();
        EXPECT_EQ(textOf(at(row, {2})), r.level);
        EXPECT_EQ(textOf(at(row, {3, 0})), r.name);
        EXPECT_EQ(textOf(at(row, {3, 1})), r.desc);
        // Four parts of a row carry the colour; the description at {3, 1} is not among those
        // checked.
        for (const ObjectHandle& part : {at(row, {0}), at(row, {1}), at(row, {2}), at(row, {3, 0})})
            EXPECT_EQ(game::colorOf(part), r.paint);
    }

    // An empty bonus list hides the block.
    serverSends("chars", page(5, 3, {{"b", Json::array()}}));
    settle();
    EXPECT_EQ(b->childCount(), 0u);
    EXPECT_FALSE(isShown(w().newCharsBonusesTitleObj));
    EXPECT_FALSE(isShown(w().newCharsBonusesContent));
}

TEST_F(CharactersWindowTest, TheButtonsRequests) {
    start();
    game::click(w().openCharButton);
    // "sk" has to differ from the page's id 3 here, or the select button would be hidden and there
    // would be nothing to tap.
    serverSends("chars", page(3, 2, {{"sk", 1}}));
    tap(w().newCharsActivateButtonObj);
    tap(w().newCharsBack);
    EXPECT_EQ(sent("selectChar"), (std::vector<Json>{Json{{"id", 3}}}));
    // One "chars" comes from the open button and one from the back button. Selecting is a request
    // of its own and adds no task.
    EXPECT_EQ(tasks(), (std::vector<std::string>{"chars", "chars"}));
    // The count is read just before the tap, so the difference of 1 belongs to the close button
    // alone.
    const int sounds = ctl()->clickSoundCount();
    tap(w().newCharsClose);
    EXPECT_FALSE(isShown(w().newCharsObj));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
}

TEST_F(CharactersWindowTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    serverSendsNoData("chars");
    EXPECT_FALSE(isShown(w().newCharsObj));
    serverSends("chars", Json::array({1, 2}));
    EXPECT_FALSE(isShown(w().newCharsObj));
    EXPECT_TRUE(logged("[chars] chars: the event is not an object"));

    // Three kinds of bad entry in one list: no object at all, an id given as text, and a valid id
    // with fields of the wrong kind. The last still reaches row 2, with an empty name and level 0
    // in place of the bad values.
    serverSends(
        "chars",
        Json{{"l", Json::array({7, Json{{"id", "3"}},
                                Json{{"id", 2}, {"name", 5}, {"lvl", "x"}, {"exp", 1e300}}})}});
    EXPECT_TRUE(logged("a list entry is not an object"));
    EXPECT_TRUE(logged("\"name\" is not a text"));
    EXPECT_TRUE(logged("\"lvl\" is not a number"));
    EXPECT_EQ(textOf(at(w().rows[2], {1})), "");
    EXPECT_EQ(textOf(at(w().rows[2], {2, 1, 0})), "0");
    // 1e300 is beyond the range of a float, so passing it on unchecked would make the scale
    // infinite.
    EXPECT_TRUE(std::isfinite(scaleX(at(w().rows[2], {2, 0, 0}))));

    serverSends("chars", Json{{"l", "all"}});
    EXPECT_TRUE(logged("\"l\" is not a list"));
    // The presence of "l" is enough to choose the list view, even when its value cannot be used.
    EXPECT_TRUE(isShown(w().listParts[1]));

    // Each optional part is wrong in its own way, and none may stop the others. In "b" the number
    // is skipped and the object still makes a row; a "no" of 0 does not prevent that.
    serverSends("chars", page(4, 2,
                              {{"b", Json::array({3, Json{{"n", "ok"}, {"no", 0}}})},
                               {"s", Json{{"l", 1}}},
                               {"task", "soon"},
                               {"sk", "me"}}));
    settle();
    EXPECT_EQ(w().newCharsBonusesContent->childCount(), 1u);
    EXPECT_EQ(w().newCharsLvlsContent->childCount(), 0u);
    EXPECT_TRUE(isShown(w().bigPictures[4]));
    // A text "sk" counts as no "sk", so the button stays hidden although the level is above 0.
    EXPECT_FALSE(isShown(w().newCharsActivateButtonObj));
    EXPECT_TRUE(logged("\"task\" is not an object"));
}

}  // namespace
}  // namespace rot::test
