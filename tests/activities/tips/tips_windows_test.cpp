// The tips window, the wishes window, the quiz and the event buttons: what each event draws, what
// each control sends and when, the late-bound buttons, and bad payloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/tips/advise_window.h"
#include "activities/tips/event_buttons.h"
#include "activities/tips/quiz_window.h"
#include "activities/tips/wishes_window.h"
#include "game/components/item_slot.h"
#include "game/widgets.h"
#include "tests/support/window_test.h"

namespace rot::test {
namespace {

using game::isInteractable;
using game::isShown;
using game::show;
using game::textOf;

// The language is stored before any test calls start(), so the windows draw their first texts in
// English. A test that wants another language overwrites it before its own start(), as the Russian
// quiz test does.
class TipsWindowsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        settings.setString("lang", "EN");
    }
};

TEST(AdviseTextTest, BackslashesGoFirstThenLineBreaks) {
    // The literal holds a\<br>b<br>c\\d. Dropping the three backslashes leaves a<br>b<br>cd, and
    // each <br> then becomes \r\n.
    EXPECT_EQ(activities::adviseText("a\\<br>b<br>c\\\\d"), "a\r\nb\r\ncd");
    // This input proves the order: <b\r> turns into a <br> only after its backslash is gone.
    // Replacing line breaks first would leave a literal <br> in the text.
    EXPECT_EQ(activities::adviseText("<b\\r>"), "\r\n");
    EXPECT_EQ(activities::adviseText("plain"), "plain");
}

TEST_F(TipsWindowsTest, ATipOpensTheWindowAndItsButtonsPageWhileConnected) {
    start();
    auto& w = module<activities::AdviseWindow>();
    game::TestSocketIO& c = *ctl();
    // The menu is opened first so that the check after the event shows the tip closing it.
    c.dialogs().menuOpenButtonClicked();
    ASSERT_TRUE(c.dialogs().isMenuOpened);
    serverSends("advise", Json{{"text", "Eat<br>and\\ drink"}});
    EXPECT_FALSE(c.dialogs().isMenuOpened);
    EXPECT_TRUE(isShown(w.AdvisePanel));
    EXPECT_EQ(textOf(w.AdvisePanelTitle), "Tips");
    EXPECT_EQ(textOf(w.AdvisePanelNavigate), "Other tips:");
    EXPECT_EQ(textOf(w.AdvisePanelText), "Eat\r\nand drink");

    settings.setString("lang", "RU");
    // A payload without a usable text still redraws the title and the navigation line, here in the
    // language just switched to without a restart, while the previous tip stays in place.
    serverSends("advise", Json{{"text", 5}});
    EXPECT_EQ(textOf(w.AdvisePanelTitle), "Советы");
    EXPECT_EQ(textOf(w.AdvisePanelNavigate), "Другие советы:");
    EXPECT_EQ(textOf(w.AdvisePanelText), "Eat\r\nand drink");
    EXPECT_TRUE(logged("\"advise\" carries no text"));

    // Counted before the unconnected click, because that click also plays the sound although it
    // sends nothing.
    const int sounds = c.clickSoundCount();
    game::click(w.AdviseOpen);
    EXPECT_TRUE(sent("t").empty());
    welcome();
    for (const ObjectHandle* b : {&w.AdviseOpen, &w.AdvisePanelNext, &w.AdvisePanelBack})
        game::click(*b);
    // An unknown word passed to getAdvise sends no message and plays no sound, so the list below
    // holds just the three button messages.
    w.getAdvise("other");
    EXPECT_EQ(sent("t"), (std::vector<std::string>{R"({"t":"getAdvise"})", R"({"t":"nextAdvise"})",
                                                   R"({"t":"backAdvise"})"}));
    game::click(w.AdvisePanelCloseBackground);  // beside the window
    EXPECT_FALSE(isShown(w.AdvisePanel));
    // Five sounds: one for the click before the welcome, three for the paging buttons and one for
    // the background that closes the window.
    EXPECT_EQ(c.clickSoundCount(), sounds + 5);
    show(w.AdvisePanel, false);
    // The panel is already hidden here, so an event without data that opened it would be caught.
    serverSendsNoData("advise");
    EXPECT_FALSE(isShown(w.AdvisePanel));
}

TEST_F(TipsWindowsTest, AWishShowsItsItemsAndTimeAndItsButtonsAreBoundByTheFirst) {
    start();
    welcome();
    auto& w = module<activities::WishesWindow>();
    EXPECT_EQ(textOf(w.wishesTitle), "New wish in:");
    EXPECT_EQ(textOf(w.wishesFulfillText), "Fulfill");
    // Not bound before the first "wish".
    EXPECT_FALSE(w.wishesFulfillButtonInit);
    game::click(w.wishesFulfill);
    EXPECT_TRUE(sent("t").empty());

    struct Case {
        Json c;
        bool clickable;
    } cases[] = {{Json(1), false}, {Json(0), true}, {Json(nullptr), true}, {Json(1.9), false}};
    // "c" is cut to a whole number and blocks the button unless it is 0: 1.9 becomes 1 and blocks,
    // while 0 or a missing key leaves it clickable. The null case stands for the missing key,
    // which the loop leaves out of the payload.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c.dump());
        Json wish{{"i1", Json{{"t", "wood"}, {"a", 30}}},
                  {"i2", Json{{"t", "metal"}, {"a", 12.7}}},
                  {"t", 97509}};
        if (!k.c.is_null()) wish["c"] = k.c;
        // Hidden before each event, so every pass proves that this wish opened the window and not
        // an earlier one.
        show(w.wishesPanel, false);
        serverSends("wish", wish);
        EXPECT_TRUE(isShown(w.wishesPanel));
        EXPECT_EQ(isInteractable(w.wishesFulfill), k.clickable);
    }
    EXPECT_TRUE(w.wishesFulfillButtonInit);
    game::ItemSlot* s1 = game::itemSlotOf(w.wishesSlot1);
    game::ItemSlot* s2 = game::itemSlotOf(w.wishesSlot2);
    EXPECT_EQ(s1->getType(), "wood");
    EXPECT_EQ(s2->getAmount(), 12);
    EXPECT_EQ(s2->getSlotID(), -1);
    EXPECT_FALSE(s1->dragAndDropEnabled());
    // 97509 s is 27 * 3600 + 5 * 60 + 9, so the hours run past 24 instead of turning into days.
    EXPECT_EQ(textOf(w.wishesTime), "27:05:09");

    game::click(w.wishesFulfill);
    // Four wishes have arrived by now, yet one click sends one message: the button is bound by the
    // first wish and not again by the later ones.
    EXPECT_EQ(sent("t"), std::vector<std::string>{R"({"t":"fulfill"})"});
    game::click(w.wishesCloseButton);
    EXPECT_FALSE(isShown(w.wishesPanel));
    // The HUD's wishes part opens the window.
    serverSends("HUD", Json{{"dia", "Old man"}, {"wish", 1}});
    tap(w.wishesOpen);
    EXPECT_EQ(sent("t").back(), R"({"t":"wishes"})");

    // Bad items leave their slots as drawn.
    serverSends("wish", Json{{"i1", Json{{"t", 3}, {"a", 1}}}, {"t", "x"}});
    // The payload is wrong in three ways: "i1" has a number as its type, "i2" is absent and "t" is
    // a text. Each is logged, so one bad part does not stop the others from being read.
    EXPECT_EQ(s1->getType(), "wood");
    EXPECT_TRUE(logged("the wish's \"i1\" needs"));
    EXPECT_TRUE(logged("the wish's \"i2\" needs"));
    EXPECT_TRUE(logged("[wishes] \"t\" is not a number"));
}

TEST_F(TipsWindowsTest, TheQuizSendsTheButtonsNumberOnlyWhileConnected) {
    start();
    auto& q = module<activities::QuizWindow>();
    EXPECT_EQ(textOf(q.newCaptchaTitle), "Внезапная викторина");  // until the first in English
    serverSends(
        "captcha",
        Json{{"1", 14}, {"2", 7}, {"3", 21}, {"4", 3.8}, {"i", Json{{"t", "rust"}, {"a", 7}}}});
    EXPECT_TRUE(isShown(q.newCaptchaPanel));
    EXPECT_EQ(textOf(q.newCaptchaTitle), "Surprise quiz");
    EXPECT_EQ(textOf(q.newCaptchaText1),
              "(In case of incorrect answer, you won't be earing EXP for 10 minutes.)");
    EXPECT_EQ(textOf(q.newCaptchaText2), "How many resources are in the slot?");
    // The array counts from 0 and the payload keys from 1, so index 3 shows answer "4", whose 3.8
    // is cut to 3.
    EXPECT_EQ(textOf(q.newCaptchaButtonText[3]), "3");
    EXPECT_EQ(game::itemSlotOf(q.newCaptchaItemSlot)->getAmount(), 7);
    EXPECT_FALSE(game::itemSlotOf(q.newCaptchaItemSlot)->dragAndDropEnabled());

    // Without "3" the third keeps its number; a text is logged and kept too.
    serverSends("captcha", Json{{"1", 9}, {"2", "x"}, {"i", Json{{"t", "rust"}, {"a", 9}}}});
    EXPECT_EQ(textOf(q.newCaptchaButtonText[0]), "9");
    EXPECT_EQ(textOf(q.newCaptchaButtonText[1]), "7");
    EXPECT_EQ(textOf(q.newCaptchaButtonText[2]), "21");
    EXPECT_TRUE(logged("answer \"2\" is not a number"));

    // Not connected: nothing sent, the window stays, the sound plays.
    const int sounds = ctl()->clickSoundCount();
    game::click(q.newCaptchaButton[2]);
    EXPECT_TRUE(sent("taskV").empty());
    EXPECT_TRUE(isShown(q.newCaptchaPanel));
    welcome();
    tap(q.newCaptchaButton[2]);
    // The message carries the button's number, index 2 plus 1, and not the 21 written on it.
    EXPECT_EQ(sent("taskV"), std::vector<std::string>{R"({"id":3,"type":"captcha"})"});
    EXPECT_FALSE(isShown(q.newCaptchaPanel));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 2);
}

TEST_F(TipsWindowsTest, TheQuizKeepsItsLayoutTextsInRussian) {
    settings.setString("lang", "RU");
    start();
    auto& q = module<activities::QuizWindow>();
    serverSends("captcha", Json{{"1", 1}});
    // In Russian the title remains the one from the layout, and the missing "i" is logged without
    // keeping the answers from being sent to the window.
    EXPECT_EQ(textOf(q.newCaptchaTitle), "Внезапная викторина");
    EXPECT_TRUE(logged("the quiz's \"i\" needs"));
}

TEST_F(TipsWindowsTest, ThePlentyAndPumpkinButtonsSendTheirTasks) {
    start();
    auto& e = module<activities::EventButtons>();
    serverSends("HUD", Json{{"plT", 3600}, {"pump", 100}});
    game::click(e.plentyModeButton);
    // Called directly rather than through its button, which shows that the method itself sends
    // nothing before the welcome.
    e.openPumpkin();
    EXPECT_TRUE(sent("t").empty());
    welcome();
    game::click(e.plentyModeButton);
    game::click(e.pumpkinEvent);
    EXPECT_EQ(sent("t"), (std::vector<std::string>{R"({"t":"plenty"})", R"({"t":"openPumpkin"})"}));
}

}  // namespace
}  // namespace rot::test
