// The quest list on the HUD: the fold button and its setting, the rows of "qD" with their colours,
// items, progress and buttons, the order of the quests with a button, row reuse, and bad input.
#include "activities/quests/quest_list_panel.h"

#include <gtest/gtest.h>

#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "tests/activities/quests/quests_fixture.h"

namespace rot::test {
namespace {

using game::colorOf;
using game::isShown;
using game::textOf;

// Feeds "qD" messages to the booted scene and reads the resulting widgets back, so the tests go
// through the same route as the game: message, panel module, rows under QuestListContent. Rows are
// addressed by their place among the content's children, and their parts by child index: 1 the
// text, 2 the item slot, 3 the progress, 4 the button. Each test calls start() first, because
// list() and the row helpers need a loaded scene. A change to the row's child order must be
// followed in these indices.
class QuestListTest : public QuestsTest {
  protected:
    activities::QuestListPanel& list() { return module<activities::QuestListPanel>(); }
    GameObject& content() { return *list().QuestListContent.get(); }
    // Index 0 is the topmost row. Hidden rows count too, so a valid k does not mean that the row
    // is shown.
    GameObject& row(int k) { return *content().child(k); }
    std::string rowText(int k) { return textOf(row(k).child(1)->handle()); }
    // Surplus rows stay as inactive children, so childCount() cannot tell how many quests are on
    // show.
    size_t shownRows() {
        size_t n = 0;
        for (GameObject* r : content().children()) n += r->activeSelf();
        return n;
    }
    // "t" is the text, "d" the progress and "n" the goal; "i" (item) and "q" (button) are left
    // out, so tests add them where needed.
    static Json quest(const char* t, int d, int n) { return Json{{"t", t}, {"d", d}, {"n", n}}; }
    void sendQuests(Json l) { serverSends("qD", Json{{"l", std::move(l)}}); }
};

TEST_F(QuestListTest, TheFoldButtonFollowsAndWritesTheSetting) {
    start();
    auto& q = list();
    EXPECT_TRUE(q.questsShow);
    ASSERT_TRUE(game::click(q.OpenQuestContent));
    EXPECT_EQ(settings.getString("quests"), "no");
    EXPECT_FALSE(q.questsShow);
    EXPECT_FALSE(isShown(q.QuestListContent));
    EXPECT_EQ(textOf(q.OpenQuestContentText), ">");
    tap(q.OpenQuestContent);
    EXPECT_EQ(settings.getString("quests"), "");
    EXPECT_TRUE(q.questsShow);
    EXPECT_TRUE(isShown(q.QuestListContent));
    EXPECT_EQ(textOf(q.OpenQuestContentText), "<");
    EXPECT_EQ(ctl()->clickSoundCount(), 2);

    // The next scene load starts folded.
    game::click(q.OpenQuestContent);
    // A second start() loads the scene again over the same settings, so the stored "no" has to be
    // read back. The module is asked for again through list(), as q was taken from the earlier
    // load.
    start();
    EXPECT_FALSE(list().questsShow);
    EXPECT_FALSE(isShown(list().QuestListContent));
}

TEST_F(QuestListTest, RowsTakeTheColourTextProgressAndItemOfTheirQuest) {
    start();
    struct Case {
        int d, n;
        Color color;
    };
    // The colour depends on progress against goal: nothing done is white, 1 of 3 yellow, 3 of 3
    // green. The last two go outside the range: 5 of 3 stays green and -1 of 3 looks like 0.
    const Case cases[] = {{0, 3, Color::rgba8(255, 255, 255, 50)},
                          {1, 3, Color::rgba8(255, 246, 119, 120)},
                          {3, 3, Color::rgba8(28, 255, 0, 120)},
                          {5, 3, Color::rgba8(28, 255, 0, 120)},
                          {-1, 3, Color::rgba8(255, 255, 255, 50)}};
    Json l = Json::array();
    for (const Case& c : cases) l.push_back(quest("Kill wolves", c.d, c.n));
    l[1]["i"] = "wood";
    l[2]["d"] = 3.9;  // integers are truncated
    sendQuests(l);
    ASSERT_EQ(shownRows(), 5u);
    EXPECT_TRUE(isShown(list().OpenQuestObj));
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(colorOf(row(k).handle()), cases[k].color);
        EXPECT_EQ(rowText(k), "Kill wolves");
        // The counter is not clamped to the goal: the rows past the range read "5/3" and "-1/3".
        EXPECT_EQ(textOf(row(k).child(3)->handle()),
                  std::to_string(cases[k].d) + "/" + std::to_string(cases[k].n));
        // None of these quests has a "q", so even the finished ones get no button.
        EXPECT_FALSE(isShown(row(k).child(4)->handle()));
        game::ItemSlot* slot = row(k).child(2)->get<game::ItemSlot>();
        ASSERT_NE(slot, nullptr);
        // Only the second quest was given an "i"; the others must show "empty" rather than no
        // slot. Slot id -1 and disabled dragging make it a display slot.
        EXPECT_EQ(slot->getType(), k == 1 ? "wood" : "empty");
        EXPECT_EQ(slot->getSlotID(), -1);
        EXPECT_FALSE(slot->dragAndDropEnabled());
    }
}

TEST_F(QuestListTest, QuestsWithAButtonComeFirstTheLastOnTop) {
    start();
    Json l = Json::array({quest("A", 0, 1), quest("B", 0, 1), quest("C", 0, 1), quest("D", 0, 1)});
    l[1]["q"] = 7;
    l[3]["q"] = 9;
    // The order comes out as if each quest with a "q" were put on top in turn: A, then B A, then B
    // A C, then D B A C. Those without one keep the order sent.
    sendQuests(l);
    EXPECT_EQ((std::vector<std::string>{rowText(0), rowText(1), rowText(2), rowText(3)}),
              (std::vector<std::string>{"D", "B", "A", "C"}));
    EXPECT_TRUE(isShown(row(0).child(4)->handle()));
    EXPECT_TRUE(isShown(row(1).child(4)->handle()));
    EXPECT_FALSE(isShown(row(2).child(4)->handle()));

    // The button sends the quest's number as a task-with-value message.
    tap(row(0).child(4)->handle());
    const auto sent = socket().emitsNamed("taskV");
    ASSERT_EQ(sent.size(), 1u);
    // The id is the "q" of quest D, 9, and not the row's index or the quest's place in the
    // message.
    EXPECT_EQ(sent[0].data, (Json{{"id", 9}, {"type", "qDt"}}));
}

TEST_F(QuestListTest, TheRowButtonSendsNothingWhileNotConnected) {
    start(false);
    // The list is drawn without a connection and its button can be tapped; only the sending
    // depends on being connected.
    sendQuests(Json::array({Json{{"t", "A"}, {"d", 0}, {"n", 1}, {"q", 3}}}));
    tap(row(0).child(4)->handle());
    EXPECT_TRUE(socket().emitsNamed("taskV").empty());
}

TEST_F(QuestListTest, RowsAreReusedAndTheSurplusHidden) {
    start();
    Json five = Json::array();
    for (int k = 0; k < 5; ++k) five.push_back(quest("q", 0, 1));
    sendQuests(five);
    // The address is kept to prove below that the row is the same object with new contents, not a
    // rebuilt one.
    GameObject* first = &row(0);
    sendQuests(Json::array({quest("x", 1, 2), quest("y", 1, 2)}));
    EXPECT_EQ(content().childCount(), 5u);
    EXPECT_EQ(shownRows(), 2u);
    EXPECT_EQ(&row(0), first);
    EXPECT_EQ(rowText(1), "y");
    EXPECT_TRUE(isShown(list().OpenQuestObj));
    // An empty list is valid input: it hides the rows and also the fold button's object, which the
    // next non-empty list must bring back.
    sendQuests(Json::array());
    EXPECT_EQ(shownRows(), 0u);
    EXPECT_FALSE(isShown(list().OpenQuestObj));
    sendQuests(Json::array({quest("z", 0, 1)}));
    EXPECT_EQ(shownRows(), 1u);
    EXPECT_TRUE(isShown(list().OpenQuestObj));
}

TEST_F(QuestListTest, BadInputIsLoggedAndLeavesTheRestDrawn) {
    start();
    sendQuests(Json::array({quest("keep", 1, 2)}));
    // The list is a number, absent, or an object instead of an array. The log is cleared for each
    // body so that an earlier line cannot satisfy the check.
    for (const char* body : {R"({"l":5})", R"({"qt":{"x":1,"y":2}})", R"({"l":{"t":"x"}})"}) {
        logLines.clear();
        serverSends("qD", *parseJson(body));
        EXPECT_TRUE(logged("needs a list")) << body;
        EXPECT_EQ(rowText(0), "keep") << body;
        EXPECT_EQ(shownRows(), 1u) << body;
    }
    serverSendsNoData("qD");
    EXPECT_EQ(rowText(0), "keep");

    // Wrong types, huge numbers and NaN-like values inside an entry: that row is drawn with what
    // it can read, the others as sent.
    logLines.clear();
    // Each entry takes a row, even the bare 7, which gets an empty text. 1e39 saturates to
    // 2147483647 instead of wrapping, the string "5" is refused as an id and so gives no button,
    // and an unreadable "d" or "n" counts as 0.
    sendQuests(*parseJson(
        R"([7, {"t":"huge","d":1e39,"n":3,"q":"5"}, {"t":3,"d":"1","n":null,"i":4}, {"t":"ok","d":1,"n":2}])"));
    EXPECT_TRUE(logged("no object"));
    EXPECT_TRUE(logged("\"q\" is no id"));
    EXPECT_EQ(shownRows(), 4u);
    EXPECT_EQ(rowText(0), "");
    EXPECT_EQ(textOf(row(1).child(3)->handle()), "2147483647/3");
    EXPECT_FALSE(isShown(row(1).child(4)->handle()));
    EXPECT_EQ(textOf(row(2).child(3)->handle()), "0/0");
    EXPECT_EQ(rowText(3), "ok");
}

}  // namespace
}  // namespace rot::test
