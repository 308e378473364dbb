// The laboratory: "lab" draws the stage, balance, energy, timers, squad and enemies; "squad" opens
// the picker for one slot; "labClose" fades the window out; the buttons' requests; bad input.
#include "activities/lab/lab_window.h"

#include <gtest/gtest.h>

#include "platform/ui/graphics.h"
#include "tests/activities/activity_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Each test starts the scene itself, since the language and the connection differ between tests.
// The helpers build "lab" records with valid defaults, so a test spells out just the fields it is
// about.
class LabWindowTest : public ActivityWindowTest {
  protected:
    activities::LabWindow& w() { return module<activities::LabWindow>(); }
    // Numbers the ids from "1" up as string keys, the form in which the record holds its slots:
    // {0, 1} becomes {"1": 0, "2": 1}. An empty list gives an empty object, which is not the same
    // input as a record with no "s" at all.
    static Json squadOf(std::initializer_list<int> ids) {
        Json s = Json::object();
        int k = 1;
        for (int id : ids) s[std::to_string(k++)] = id;
        return s;
    }
    // The extra fields are merged at the top level and replace what is there: an extra "e" takes
    // the place of the empty enemy list, and an extra "pump" would drop the whole default one,
    // squad included.
    static Json labEvent(Json squad, Json extra = Json::object()) {
        Json d = {{"pump", {{"lv", 4}, {"m", 120.7}, {"e", 30}, {"s", std::move(squad)}}},
                  {"e", Json::array()}};
        d.update(extra);
        return d;
    }
    // The model in a squad slot, or nullptr.
    GameObject* model(int slot) { return w().squadChar[slot - 1]->child(0); }
    // Tells whether the button's picture is drawn, which is separate from the button being shown.
    // The picker switches the picture off for the character already in the slot while the button
    // itself stays visible.
    bool imageOn(int id) { return w().sSelect[id]->get<ui::Image>()->enabled(); }
};

TEST_F(LabWindowTest, TheWindowsTextsInBothLanguages) {
    struct Case {
        const char *lang, *title, *squad, *fight, *stage, *store;
    };
    const Case cases[] = {{"EN", "Breakthrough", "Your squad:", "Fight!", "Stage #4", "Store"},
                          {"RU", "Прорыв", "Ваш отряд:", "В бой!", "Этап #4", "Магазин"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        start(c.lang);
        serverSends("lab", labEvent(squadOf({0, 1, -1, -1, -1, -1}), {{"title", "Winter"},
                                                                      {"timeLeft", 3600},
                                                                      {"refill", 90},
                                                                      {"startCost", 6},
                                                                      {"aw", 250.5}}));
        EXPECT_TRUE(isShown(w().underLabPanel));
        EXPECT_EQ(textOf(w().underLabTitle), c.title);
        EXPECT_EQ(textOf(w().underLabSquadTitle), c.squad);
        EXPECT_EQ(textOf(w().underLabGoPlay), c.fight);
        EXPECT_EQ(textOf(w().underLabLvl), c.stage);
        EXPECT_EQ(textOf(w().pumpShopOpenText), c.store);
        EXPECT_EQ(textOf(w().pumpSeasonText), "Winter");
        // Fractions are cut, not rounded: 120.7 reads "120", and the reward 250.5 below reads
        // "250".
        EXPECT_EQ(textOf(w().underLabBalance), "120");
        EXPECT_EQ(textOf(w().underLabEnergy), "30/72");
        EXPECT_EQ(textOf(w().underLabEnegryCost), "-6");
        EXPECT_EQ(textOf(w().underLabPumpsReward), "250");
        EXPECT_NEAR(w().pumpSeasonTimeEnd->getSecondsLeft(), 3600, 1);
        EXPECT_TRUE(isShown(w().underLabRefillObj));
        EXPECT_NEAR(w().underLabRefillTime->getSecondsLeft(), 90, 1);
    }
    // Without "refill" the countdown hides; the optional texts keep what they showed.
    serverSends("lab", Json{{"pump", {{"lv", 5}}}, {"e", Json::array()}});
    EXPECT_FALSE(isShown(w().underLabRefillObj));
    EXPECT_EQ(textOf(w().underLabBalance), "120");
    EXPECT_EQ(textOf(w().pumpSeasonText), "Winter");
    // The loop's last start was in Russian, so the stage line is Russian here. It moves from 4 to
    // 5 because "lv" was sent, while the balance had no "m" to replace it.
    EXPECT_EQ(textOf(w().underLabLvl), "Этап #5");
}

TEST_F(LabWindowTest, TheSquadsSlotsCountAndModels) {
    struct Case {
        std::initializer_list<int> slots;
        const char* count;
    };
    // An id of -1 is an empty slot, while 0 is a character and counts. The count is not capped at
    // the limit beside it: six filled slots read "6/5".
    const Case cases[] = {{{0, 1, 2, 3, 4, 7}, "6/5"},
                          {{5, 6, -1, 2, 7, 0}, "5/5"},
                          {{-1, -1, -1, -1, -1, -1}, "0/5"}};
    // One start serves all three cases, so each squad is drawn over the one before. A slot must
    // lose its old model before it takes the new one, and the last case must empty them all.
    start();
    for (const Case& c : cases) {
        serverSends("lab", labEvent(squadOf(c.slots)));
        settle();
        EXPECT_EQ(textOf(w().underLabSquadAmount), c.count);
        int slot = 1;
        for (int id : c.slots) {
            SCOPED_TRACE(slot);
            GameObject* m = model(slot);
            // Slots count from 1 in the record and from 0 in squadChar. Exactly one child also
            // proves that the previous case's model is gone.
            EXPECT_EQ(w().squadChar[slot - 1]->childCount(), id == -1 ? 0u : 1u);
            if (id != -1) {
                ASSERT_NE(m, nullptr);
                EXPECT_EQ(m->templateName(), std::string(game::charTable[id].prefab));
                // Yellowsuit stands unmirrored, every other model is mirrored.
                EXPECT_EQ(m->transform().localScale, (Vec3{id == 7 ? 2.0f : -2.0f, 2, 1}));
            }
            ++slot;
        }
    }
    // Without a squad the slots stay as they were and the count reads 0.
    serverSends("lab", labEvent(squadOf({3, 3, 3, 3, 3, 3})));
    // The key is erased, not left as an empty object, to reach the case of a record without a
    // squad.
    Json noSquad = labEvent(Json::object());
    noSquad["pump"].erase("s");
    serverSends("lab", noSquad);
    settle();
    EXPECT_EQ(textOf(w().underLabSquadAmount), "0/5");
    // The last case of the loop left slot 6 empty, so this model can come only from the squad of
    // 3s, and the record without "s" did not remove it.
    EXPECT_EQ(model(6)->templateName(), "charPrefabSoldier");

    // Each slot's change button asks for the picker of its slot.
    tap(w().squadCharChange[2]);
    // Index 2 is the third button, and the request carries the slot number counted from 1.
    EXPECT_EQ(sent("editCharS"), (std::vector<Json>{Json{{"s", 3}}}));
}

TEST_F(LabWindowTest, TheStagesEnemies) {
    start();
    // The third type, "x", has no model, and the second count has a fraction: 3.6 must read "3".
    const Json enemies = Json::array({Json{{"t", "z"}, {"a", 12}}, Json{{"t", "w"}, {"a", 3.6}},
                                      Json{{"t", "x"}, {"a", 2}}, Json{{"t", "b"}, {"a", 1}}});
    // The same list is sent twice, so rows that were added instead of replaced would make eight,
    // not four.
    for (int k = 0; k < 2; ++k) serverSends("lab", labEvent(squadOf({}), {{"e", enemies}}));
    settle();
    GameObject* list = w().underLabEnemyList.get();
    ASSERT_EQ(list->childCount(), 4u);
    const struct {
        const char *model, *count;
    } rows[] = {{"enemyPrefabZombie", "12"},
                {"enemyPrefabWolf", "3"},
                {nullptr, "2"},
                {"enemyPrefabBear", "1"}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // In a row, child 1 holds the model and child 2 is the count's text. A type without a
        // model still gets its row and its count, with the holder left empty.
        GameObject* holder = list->child(static_cast<long long>(k))->child(1);
        if (rows[k].model) {
            ASSERT_EQ(holder->childCount(), 1u);
            EXPECT_EQ(holder->child(0)->templateName(), rows[k].model);
        } else {
            EXPECT_EQ(holder->childCount(), 0u);
        }
        EXPECT_EQ(textOf(list->child(static_cast<long long>(k))->child(2)->handle()),
                  rows[k].count);
    }
}

TEST_F(LabWindowTest, ThePickerForASlot) {
    start();
    serverSends("squad",
                Json{{"s", 3},
                     {"sks", Json::array({Json{{"i", 1}}, Json{{"i", 4}}, Json{{"i", 7}}})},
                     {"sk", 1}});
    EXPECT_TRUE(isShown(ctl()->rows.squadSelectPanel));
    EXPECT_EQ(ctl()->rows.squadID, 3);
    for (int id = 0; id < game::kCharCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(isShown(w().sSelect[id]), id == 1 || id == 4 || id == 7);
        // The character given by "sk" is in the slot already, so 1 alone has its picture off.
        EXPECT_EQ(imageOn(id), id != 1);
    }
    EXPECT_EQ(w().sSelect[1]->name(), "sSelectShaman");
    tap(w().sSelect[4]);
    EXPECT_FALSE(isShown(ctl()->rows.squadSelectPanel));
    serverSends("squad", Json{{"s", 3}, {"sks", Json::array()}, {"sk", 9}});
    // The 9 matches no button, so no picture is off. The one for 1, switched off by the first
    // event, has to come back on.
    for (int id = 0; id < game::kCharCount; ++id) EXPECT_TRUE(imageOn(id)) << id;
    tap(w().sSelectNone);
    // Both requests carry slot 3 from the event that opened the picker. The "none" button sends
    // -1, the same mark an empty slot has in the squad.
    EXPECT_EQ(sent("selectChar"),
              (std::vector<Json>{Json{{"id", 4}, {"s", 3}}, Json{{"id", -1}, {"s", 3}}}));

    // Not connected: nothing is sent and the picker stays open.
    startUnconnected();
    serverSends("squad", Json{{"s", 2}, {"sks", Json::array()}, {"sk", 0}});
    tap(w().sSelectNone);
    EXPECT_TRUE(sent("selectChar").empty());
    EXPECT_TRUE(isShown(ctl()->rows.squadSelectPanel));
    // Closing needs no connection, unlike choosing, which leaves the picker open when the request
    // cannot go out.
    tap(w().squadSelectClose);
    EXPECT_FALSE(isShown(ctl()->rows.squadSelectPanel));
}

TEST_F(LabWindowTest, TheFadeDarkensHidesTheWindowHoldsAndClears) {
    start();
    serverSends("lab", labEvent(squadOf({})));
    serverSendsNoData("labClose");
    // Without data "labClose" starts no fade; an empty object, as injected below, is enough to
    // start one.
    EXPECT_EQ(w().fadeOutWhere, "");
    socket().inject("labClose", Json::object());
    // Count the steps of each stage, the labClose frame's own step included.
    std::vector<std::pair<std::string, int>> stages;
    std::string last = "up";
    int n = 0;
    bool hiddenAtBlack = false;
    // The three stages take 51 + 21 + 86 = 158 steps, so 400 leaves room, and a fade that never
    // ends fails the comparison instead of hanging the test.
    for (int k = 0; k < 400; ++k) {
        frames(1);
        const std::string now = w().fadeOutWhere;
        // This has to run before "last" is updated, as it looks at the single step where "up"
        // turns into "pause". The window must already be hidden when the screen is fully black.
        if (now == "pause" && last == "up")
            hiddenAtBlack = !isShown(w().underLabPanel) && w().fadeOutColor.a == 255;
        // A change of stage files the finished one with its count and restarts at 0. The increment
        // below then counts the current step for the new stage, which is why the step that finds
        // full black belongs to "pause".
        if (now != last) {
            stages.emplace_back(last, n);
            last = now;
            n = 0;
        }
        ++n;
        if (now.empty()) break;
    }
    // Up for 51 steps; the step that finds full black starts 21 of pause; 85 down, one at 0.
    EXPECT_EQ(stages,
              (std::vector<std::pair<std::string, int>>{{"up", 51}, {"pause", 21}, {"down", 86}}));
    EXPECT_TRUE(hiddenAtBlack);
    EXPECT_EQ(game::colorOf(w().fadeOut), Color::rgba8(0, 0, 0, 0));
}

TEST_F(LabWindowTest, ALabCloseDuringTheClearingRisesAgainWrappingPast255) {
    start();
    // The fade is put straight into its clearing stage, with an alpha from which one step up
    // passes 255.
    w().fadeOutWhere = "down";
    w().fadeOutColor.a = 252;
    serverSends("labClose", Json{{"x", 1}});
    std::vector<int> alphas{w().fadeOutColor.a};
    for (int k = 0; k < 3; ++k) {
        frames(1);
        alphas.push_back(w().fadeOutColor.a);
    }
    // The alpha is a byte: 252 + 5 = 257 wraps to 1 in the step that handles the event, then it
    // rises by 5 again.
    EXPECT_EQ(alphas, (std::vector<int>{1, 6, 11, 16}));
    // From 1 the rise reaches 251 and wraps once more, to 0. Only from there does it land on
    // exactly 255, the value that starts the pause.
    stepsUntil([&] { return w().fadeOutWhere == "pause"; });
    EXPECT_EQ(w().fadeOutColor.a, 255);
    stepsUntil([&] { return w().fadeOutWhere.empty(); });
    EXPECT_EQ(w().fadeOutColor.a, 0);
}

TEST_F(LabWindowTest, TheEntryAndTheWindowsButtons) {
    start();
    serverSends("HUD", Json{{"pL", 1}});
    EXPECT_TRUE(isShown(w().pumpOpenLabObj));
    tap(w().pumpOpenLab);
    serverSends("lab", labEvent(squadOf({})));
    tap(w().underLabStartBattle);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"openLab", "startLab"}));
    tap(w().underLabClose);
    EXPECT_FALSE(isShown(w().underLabPanel));
    serverSends("HUD", Json::object());
    // The entry button follows each snapshot: one without "pL" hides it again.
    EXPECT_FALSE(isShown(w().pumpOpenLabObj));
}

TEST_F(LabWindowTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    serverSendsNoData("lab");
    serverSendsNoData("squad");
    EXPECT_FALSE(isShown(w().underLabPanel));
    EXPECT_FALSE(isShown(ctl()->rows.squadSelectPanel));

    // Slot 1 is good, 2 is empty, 3 is text, 4 is absent, and 5 is a number far beyond the integer
    // range.
    Json slots = squadOf({2, -1});
    slots["3"] = "Dodger";
    slots["5"] = 1e300;
    serverSends("lab", Json{{"pump", {{"lv", "four"}, {"s", slots}}},
                            {"e", Json::array({5, Json{{"t", 3}, {"a", 1}}})},
                            {"refill", "soon"}});
    settle();
    EXPECT_TRUE(isShown(w().underLabPanel));
    EXPECT_TRUE(logged("[lab] lab: \"lv\" is not a number"));
    EXPECT_TRUE(logged("\"3\" is not a number"));
    EXPECT_TRUE(logged("the squad has no slot 4"));
    EXPECT_TRUE(logged("an enemy is not an object"));
    // A bad level leaves its place blank, but the line is still written.
    EXPECT_EQ(textOf(w().underLabLvl), "Stage #");
    // Slot 1 and the saturated slot 5 count; neither 5 nor the text draws a model.
    EXPECT_EQ(textOf(w().underLabSquadAmount), "2/5");
    EXPECT_NE(model(1), nullptr);
    EXPECT_EQ(model(3), nullptr);
    EXPECT_EQ(model(5), nullptr);
    // The plain 5 gets no row. The object whose type is a number still gets one.
    EXPECT_EQ(w().underLabEnemyList->childCount(), 1u);

    serverSends("lab", Json{{"pump", 4}, {"e", "many"}});
    EXPECT_TRUE(logged("\"pump\" is not an object"));
    EXPECT_TRUE(logged("\"e\" is not a list"));
    // A "pump" of the wrong kind counts as no squad, so the earlier "2/5" does not linger.
    EXPECT_EQ(textOf(w().underLabSquadAmount), "0/5");

    serverSends("squad", Json{{"s", "x"}, {"sks", Json::array({Json{{"i", 12}}, 3})}, {"sk", -1}});
    EXPECT_TRUE(isShown(ctl()->rows.squadSelectPanel));
    EXPECT_TRUE(logged("[lab] squad: no character for"));
    // Neither 12 nor the bare 3 names a character, so the picker opens with every character button
    // hidden.
    for (const ObjectHandle& b : w().sSelect) EXPECT_FALSE(isShown(b));
}

}  // namespace
}  // namespace rot::test
