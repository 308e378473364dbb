// The quest window ("quest") and the quest dialog of a non-player character ("newQuest"): keys in
// message order, both languages, the buttons' tasks, the setting "npc", rewards, the typewriter
// and the close button's two presses, and bad input.
#include <gtest/gtest.h>

#include "activities/quests/npc_quest_dialog.h"
#include "activities/quests/quest_window.h"
#include "game/components/item_slot.h"
#include "platform/ui/scroll_rect.h"
#include "tests/activities/quests/quests_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// The tests call start() themselves, as they differ in language and connection. Both modules are
// fetched on each call, so they belong to the scene started last.
class QuestDialogsTest : public QuestsTest {
  protected:
    activities::QuestWindow& window() { return module<activities::QuestWindow>(); }
    activities::NpcQuestDialog& npc() { return module<activities::NpcQuestDialog>(); }
    // Enough steps to type every character of the dialog.
    void typeAll() { frames(2 * (npc().nqTaskTextValue.length() + 3)); }
};

TEST_F(QuestDialogsTest, TheQuestWindowWalksItsKeysInBothLanguages) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        start(true, lang);
        const bool en = std::string(lang) == "EN";
        auto& w = window();
        // "other" is a key the window has no use for; the keys after it must still be applied. In
        // the texts "<br>" turns into "\r\n".
        serverSends("quest", Json{{"title", pair("Camp", "Лагерь")},
                                  {"other", 1},
                                  {"content", pair("Go<br>now", "Иди<br>сейчас")},
                                  {"button", pair("Go!", "Вперёд!")}});
        EXPECT_TRUE(isShown(w.questWindow));
        EXPECT_EQ(textOf(w.questTitleText), en ? "Camp" : "Лагерь");
        EXPECT_EQ(textOf(w.questContentText), en ? "Go\r\nnow" : "Иди\r\nсейчас");
        EXPECT_TRUE(isShown(w.questButtonObj));
        EXPECT_EQ(textOf(w.questButtonText), en ? "Go!" : "Вперёд!");

        // Without "button" the action button hides; the texts stay.
        serverSends("quest", Json{{"content", pair("x", "x")}});
        EXPECT_FALSE(isShown(w.questButtonObj));
        // A key that is absent leaves its text alone, while an absent "button" hides the button,
        // so the two kinds of key behave differently.
        EXPECT_EQ(textOf(w.questTitleText), en ? "Camp" : "Лагерь");
    }
}

TEST_F(QuestDialogsTest, TheQuestWindowButtons) {
    start();
    auto& w = window();
    serverSends("quest", Json{{"button", pair("Go", "Go")}});
    tap(w.questButtonObj);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"questButton"}));
    // The action button both sends its task and closes the window.
    EXPECT_FALSE(isShown(w.questWindow));
    // Opened again with the button showing, so that the close button can be seen to hide both.
    serverSends("quest", Json{{"button", pair("Go", "Go")}});
    tap(w.questCloseButton);
    EXPECT_FALSE(isShown(w.questWindow));
    EXPECT_FALSE(isShown(w.questButtonObj));
    // Still the one task from before: closing sends nothing to the server.
    EXPECT_EQ(tasks().size(), 1u);
    EXPECT_EQ(ctl()->clickSoundCount(), 2);

    // No data, or no object: nothing changes.
    serverSendsNoData("quest");
    // An array is valid JSON but has no keys to walk, so the closed window must stay closed.
    serverSends("quest", Json::array({1}));
    EXPECT_FALSE(isShown(w.questWindow));
    // A pair without the language's text leaves that element, the rest applies.
    serverSends("quest", Json{{"title", pair("T", "T")}});
    logLines.clear();
    // Three different faults at once: a pair without the current language, a plain text instead of
    // a pair, and a number. The button still shows, because the presence of its key is enough.
    serverSends("quest", Json{{"title", Json{{"RU", "x"}}}, {"content", "plain"}, {"button", 3}});
    EXPECT_TRUE(logged("no text \"EN\""));
    EXPECT_EQ(textOf(w.questTitleText), "T");
    EXPECT_TRUE(isShown(w.questButtonObj));
    EXPECT_TRUE(isShown(w.questWindow));
}

TEST_F(QuestDialogsTest, TheFirstCharactersDialogMarksTheSettingNpc) {
    start();
    struct Case {
        Json id;
        int npc;
    };
    // The number is truncated before it is compared with zero, so 0.7 marks the setting just as 0
    // does. The text "0" is not taken as a number and does not.
    const Case cases[] = {{5, 0}, {"0", 0}, {0.7, 1}, {0, 1}};
    for (const Case& c : cases) {
        // Reset in each round, or a mark left by an earlier case would hide a failure.
        settings.setInt("npc", 0);
        serverSends("newQuest", Json{{"id", c.id}});
        EXPECT_EQ(settings.getInt("npc"), c.npc) << c.id.dump();
        // The dialog opens whatever the id is, even when it is text.
        EXPECT_TRUE(isShown(npc().nQPanel));
    }
}

TEST_F(QuestDialogsTest, TheDialogShowsItsPartsAndButtonsAsSent) {
    start(true, "RU");
    auto& n = npc();
    // "hi", "accept" and "reward" hold 0, false and null, yet their buttons must show: the
    // presence of the key decides, not its value. The reward list mixes complete, partial and
    // plainly wrong entries.
    serverSends("newQuest", Json{{"id", 3},
                                 {"hi", 0},
                                 {"award", Json::array({Json{{"t", "wood"}, {"a", 5}, {"tier", 2}},
                                                        Json{{"a", 1}}, Json{{"t", "stone"}}, 7})},
                                 {"name", pair("Bob", "Боб")},
                                 {"task", pair("Bring wood", "Принеси дерево")},
                                 {"accept", false},
                                 {"reward", nullptr}});
    EXPECT_TRUE(isShown(n.nQPanel));
    EXPECT_TRUE(isShown(n.newQuestHiObj));
    EXPECT_TRUE(isShown(n.nQAcceptButtonObj));
    EXPECT_TRUE(isShown(n.nQGetAwardButtonObj));
    EXPECT_EQ(textOf(n.nQNpcName), "Боб");
    EXPECT_EQ(textOf(n.nQTaskText), "Принеси дерево");
    EXPECT_EQ(textOf(n.nQAwardText), "Награда");
    GameObject* rewards = n.nQRewardList.get();
    // Two of the four entries give a row; the others are passed over without stopping the list.
    ASSERT_EQ(rewards->childCount(), 2u);
    game::ItemSlot* slot = rewards->child(0)->child(0)->get<game::ItemSlot>();
    EXPECT_EQ(slot->getType(), "wood");
    EXPECT_EQ(slot->getAmount(), 5);
    EXPECT_EQ(slot->getSlotID(), -1);
    EXPECT_FALSE(slot->dragAndDropEnabled());

    // The next dialog starts again: rewards gone, optional buttons hidden, texts empty.
    serverSends("newQuest", Json{{"id", 4}});
    frames(1);  // destroyed rows go at the end of the frame
    // The list object itself is kept between dialogs and only its rows are replaced, so the
    // pointer taken above is still good here.
    EXPECT_EQ(rewards->childCount(), 0u);
    EXPECT_FALSE(isShown(n.newQuestHiObj));
    EXPECT_FALSE(isShown(n.nQAcceptButtonObj));
    EXPECT_FALSE(isShown(n.nQGetAwardButtonObj));
    EXPECT_EQ(textOf(n.nQTaskText), "");
    // The name is the exception to the reset: it stays until a message brings another.
    EXPECT_EQ(textOf(n.nQNpcName), "Боб");
}

TEST_F(QuestDialogsTest, TheTextIsTypedWrappedAndTheCloseButtonFinishesThenCloses) {
    start();
    auto& n = npc();
    serverSends("newQuest", Json{{"id", 1}, {"text", pair("Hi a_b<br>end", "x")}});
    // Two forms of the text are kept. This one is typed: the break has become a blank and "|", and
    // "_" is still in place.
    EXPECT_EQ(n.nqTaskTextValue.text(), "Hi a_b |end ");
    // This one is shown by the close button: the break is already "\r\n", without the wrapping or
    // the blank at the end.
    EXPECT_EQ(n.nqTaskTextValue2, "Hi a_b\r\nend");
    frames(6);  // the first tick empties the text; then a character every 0.03 s (two steps)
    const std::string partial = textOf(n.nQQuestText);
    EXPECT_FALSE(partial.empty());
    // Compares with a prefix of the same length, so the test does not depend on the exact number
    // of characters typed. More than four would fail, since substr then returns the whole of "Hi
    // a".
    EXPECT_EQ(std::string("Hi a").substr(0, partial.size()), partial);
    EXPECT_FLOAT_EQ(
        n.newQuestTextScrollRect.get()->get<ui::ScrollRect>()->verticalNormalizedPosition(), 0);

    // The first press shows the whole text and keeps the dialog open.
    tap(n.nQCloseButton);
    EXPECT_EQ(textOf(n.nQQuestText), "Hi a_b\r\nend");
    EXPECT_TRUE(isShown(n.nQPanel));
    // More frames than one character needs: had the press not stopped the typing, the text would
    // have changed by now.
    frames(10);
    EXPECT_EQ(textOf(n.nQQuestText), "Hi a_b\r\nend");
    tap(n.nQCloseButton);
    EXPECT_FALSE(isShown(n.nQPanel));

    // Typed to its end, "_" and "|" show as line breaks and one press closes.
    serverSends("newQuest", Json{{"id", 1}, {"text", pair("Hi a_b<br>end", "x")}});
    // The typed form has 12 characters, so this runs 2 x (12 + 3) = 30 frames. The three extra
    // characters leave room for the first tick, which only empties the text.
    typeAll();
    // This differs from the text a press reveals: "_" became a break here, and the blanks added by
    // the wrapping remain.
    EXPECT_EQ(textOf(n.nQQuestText), "Hi a\r\nb \r\nend ");
    tap(n.nQCloseButton);
    EXPECT_FALSE(isShown(n.nQPanel));
    // Three presses: one to finish the text and one to close in the first round, then one to close
    // in the second.
    EXPECT_EQ(ctl()->clickSoundCount(), 3);
}

TEST_F(QuestDialogsTest, AcceptCollectAndGreetingButtons) {
    start();
    auto& n = npc();
    // Used for two dialogs, since accepting closes the first one before the greeting button can be
    // tried.
    const Json both{{"id", 1}, {"accept", 1}, {"reward", 1}, {"hi", 1}};
    serverSends("newQuest", both);
    tap(n.nQGetAwardButton);
    // Collecting the reward leaves the dialog open, so the quest can still be accepted from it.
    EXPECT_TRUE(isShown(n.nQPanel));
    tap(n.nQAcceptButton);
    EXPECT_FALSE(isShown(n.nQPanel));
    EXPECT_EQ(tasks(), (std::vector<std::string>{"nreward", "naccept"}));
    serverSends("newQuest", both);
    tap(n.newQuestHiButton);
    EXPECT_FALSE(isShown(n.nQPanel));
    // The greeting button just closes the dialog; the count of tasks has not grown.
    EXPECT_EQ(tasks().size(), 2u);
}

TEST_F(QuestDialogsTest, NotConnectedTheButtonsSendNothing) {
    // The dialog is still filled from the message without a connection; what must not happen is a
    // request from its buttons.
    start(false);
    serverSends("newQuest", Json{{"id", 1}, {"accept", 1}, {"reward", 1}});
    tap(npc().nQGetAwardButton);
    tap(npc().nQAcceptButton);
    EXPECT_TRUE(tasks().empty());
}

TEST_F(QuestDialogsTest, BadInputIsLoggedAndTheRestApplied) {
    start();
    auto& n = npc();
    serverSendsNoData("newQuest");
    EXPECT_FALSE(isShown(n.nQPanel));
    // Gives the name a known value, so the bad "name" in the next message can be seen to leave it
    // alone.
    serverSends("newQuest", Json{{"id", 0}, {"name", pair("Ann", "Анна")}});
    logLines.clear();
    // An id outside the range of int must not keep the dialog from opening, and "task" comes after
    // the bad keys to show that they do not end the walk.
    serverSends("newQuest", Json{{"id", 1e39},
                                 {"award", "wood"},
                                 {"name", "Bob"},
                                 {"text", Json{{"EN", 5}}},
                                 {"task", pair("Task", "Задача")}});
    EXPECT_TRUE(logged("\"award\" is no list"));
    EXPECT_TRUE(logged("\"newQuest\" \"name\""));
    EXPECT_EQ(textOf(n.nQNpcName), "Ann");
    EXPECT_EQ(textOf(n.nQTaskText), "Task");
    EXPECT_EQ(n.nqTaskTextValue.length(), 0);
    EXPECT_TRUE(isShown(n.nQPanel));
    // With nothing to type this still runs 2 x (0 + 3) = 6 frames, enough for the typewriter to
    // tick if it were running.
    typeAll();
    EXPECT_EQ(textOf(n.nQQuestText), "");
}

// The first-quest pointer of the "HUD" snapshot hides while the dialog is open.
TEST_F(QuestDialogsTest, TheFirstQuestPointerHidesWhileTheDialogIsShown) {
    start();
    const Json hud{{"dia", "Bob"}, {"d1", 1}};
    serverSends("HUD", hud);
    const ObjectHandle pointer = engine->find("tutorialFirstQuest")->handle();
    EXPECT_TRUE(isShown(pointer));
    serverSends("newQuest", Json{{"id", 1}});
    // The same snapshot as before, so the open dialog is the one thing that can make the result
    // differ. It is sent again because the pointer is decided when a snapshot is drawn.
    serverSends("HUD", hud);
    EXPECT_FALSE(isShown(pointer));
}

}  // namespace
}  // namespace rot::test
