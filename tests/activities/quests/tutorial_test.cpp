// The tutorial dialog ("tut") with its typewriter, skip and next buttons; the tutorial pointers
// of the "HUD" snapshot; and the crafting tutorial's arrows on the task tick.
#include <gtest/gtest.h>

#include "activities/quests/craft_arrows.h"
#include "activities/quests/tutorial_dialog.h"
#include "game/dialogs/shared_dialogs.h"
#include "items/craft_window.h"
#include "tests/activities/quests/quests_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Drives the tutorial dialog, the HUD pointers and the crafting arrows with server messages, then
// checks what is shown and what is sent back. The dialog types by a timer, so its tests first put
// that timer out of reach with hold() and then advance it by exact steps with ticks(). Pointers
// react to the "HUD" message itself, whereas the arrows are worked out on a later task tick and
// need frames() in between. The name "tut" is used both for the stage the server sends and for the
// client's answer, which tutSent() collects.
class TutorialTest : public QuestsTest {
  protected:
    activities::TutorialDialog& tutorial() { return module<activities::TutorialDialog>(); }
    activities::CraftArrows& arrows() { return module<activities::CraftArrows>(); }
    // Typewriter ticks, one after another; between them the timer is held, so frames add none.
    void ticks(int n) {
        auto& t = tutorial();
        for (int k = 0; k < n; ++k) {
            // The zeroed timer is what makes a tick due, as typeStep(0) adds no time itself; each
            // pass therefore types exactly one step.
            t.targetTutorial = 0;
            t.typeStep(0);
        }
        t.targetTutorial = 1e9f;
    }
    // Needed before a stage is sent when a test counts ticks, since any frame run meanwhile could
    // otherwise type a character.
    void hold() { tutorial().targetTutorial = 1e9f; }
    std::vector<Json> tutSent() {
        std::vector<Json> out;
        for (const auto& e : socket().emitsNamed("tut")) out.push_back(e.data);
        return out;
    }
};

TEST_F(TutorialTest, AStageIsTypedThenTheNextButtonShowsAndReportsIt) {
    start();
    auto& t = tutorial();
    // Start-up typed nothing yet: the text is empty and the index 0.
    EXPECT_EQ(t.tutorialDialogTextIndex, 0);
    EXPECT_EQ(textOf(t.tutorialDialogText), "");

    hold();
    // The raw string holds a backslash before each quote and a <br>. The stored text has plain
    // quotes and a CR LF pair, which counts as two characters when typing.
    serverSends("tut", Json{{"t", R"(Tap \"craft\"<br>now)"}, {"s", 4}});
    EXPECT_TRUE(isShown(t.tutorialPanel));
    EXPECT_EQ(t.tutorialDialogTextValue.text(), "Tap \"craft\"\r\nnow");
    EXPECT_EQ(t.tutorialDialogStageIndex, 4);
    EXPECT_EQ(t.tutorialDialogTextIndex, -1);
    // The index starts at -1, so the first tick only reaches the empty text. From there n
    // characters need n + 1 ticks: four in all give "Tap".
    ticks(1);
    EXPECT_EQ(textOf(t.tutorialDialogText), "");
    ticks(3);
    EXPECT_EQ(textOf(t.tutorialDialogText), "Tap");
    ticks(t.tutorialDialogTextValue.length() - 3);
    EXPECT_EQ(textOf(t.tutorialDialogText), "Tap \"craft\"\r\nnow");
    // The complete text alone does not bring the button; it takes one further tick. For these 16
    // characters the text is whole after 17 ticks and the button appears on the 18th.
    EXPECT_FALSE(isShown(t.tutorialDialogNextButtonObj));
    ticks(1);
    EXPECT_TRUE(isShown(t.tutorialDialogNextButtonObj));

    tap(t.tutorialDialogNextButton);
    EXPECT_EQ(tutSent(), (std::vector<Json>{Json{{"id", 4}}}));
    // Next only reports the stage. The panel stays open until the server answers, for example with
    // stage -1.
    EXPECT_TRUE(isShown(t.tutorialPanel));
    EXPECT_EQ(ctl()->clickSoundCount(), 1);

    // The timer: a tick every 0.05 s of steps, the remainder dropped.
    serverSends("tut", Json{{"t", "ab"}, {"s", 5}});
    // This uses up the empty first tick, so the next one has a visible effect. Two frames stay
    // short of 0.05 s and the third passes it, after which the timer is back at exactly 0.05 with
    // the overshoot not carried over.
    ticks(1);
    t.targetTutorial = 0.05f;
    frames(2);
    EXPECT_EQ(textOf(t.tutorialDialogText), "");
    frames(1);
    EXPECT_EQ(textOf(t.tutorialDialogText), "a");
    EXPECT_FLOAT_EQ(t.targetTutorial, 0.05f);
}

TEST_F(TutorialTest, SkipShowsTheWholeTextAndTheNextTickTheButton) {
    start();
    auto& t = tutorial();
    hold();
    serverSends("tut", Json{{"t", "A long stage text"}, {"s", 2}});
    ticks(3);
    tap(t.tutorialDialogSkipButton);
    EXPECT_EQ(textOf(t.tutorialDialogText), "A long stage text");
    // 16 is the last index of this 17-character text. Skipping leaves the typewriter just before
    // its end instead of showing the button itself, so a single tick completes the stage.
    EXPECT_EQ(t.tutorialDialogTextIndex, 16);
    EXPECT_EQ(ctl()->clickSoundCount(), 0);
    ticks(1);
    EXPECT_TRUE(isShown(t.tutorialDialogNextButtonObj));
    EXPECT_EQ(textOf(t.tutorialDialogText), "A long stage text");
}

TEST_F(TutorialTest, StageMinusOneClosesAndKeepsTheText) {
    start();
    auto& t = tutorial();
    hold();
    serverSends("tut", Json{{"t", "Hello"}, {"s", 1}});
    // "Hello" needs seven ticks: one empty, five letters and one for the button. The eighth is to
    // spare.
    ticks(8);
    ASSERT_TRUE(isShown(t.tutorialDialogNextButtonObj));
    // The closing message still stores its text, but the label is emptied and the button hidden.
    // Further ticks must type nothing, or "Bye" would build up in a closed dialog.
    serverSends("tut", Json{{"t", "Bye"}, {"s", -1}});
    EXPECT_FALSE(isShown(t.tutorialPanel));
    EXPECT_EQ(t.tutorialDialogTextValue.text(), "Bye");
    EXPECT_EQ(t.tutorialDialogTextIndex, -1);
    EXPECT_EQ(textOf(t.tutorialDialogText), "");
    EXPECT_FALSE(isShown(t.tutorialDialogNextButtonObj));
    ticks(5);
    EXPECT_EQ(textOf(t.tutorialDialogText), "");
}

TEST_F(TutorialTest, TheNextButtonSendsTheStoredStageOnlyWhileConnected) {
    start(false);
    auto& t = tutorial();
    // No stage has arrived, so the stored index is still -1. The call while disconnected is
    // dropped, not queued: after welcome() exactly one message is found. That message carries -1,
    // so the connection is the only condition tested here.
    t.tutTask(t.tutorialDialogStageIndex);
    EXPECT_TRUE(tutSent().empty());
    welcome();
    t.tutTask(t.tutorialDialogStageIndex);
    EXPECT_EQ(tutSent(), (std::vector<Json>{Json{{"id", -1}}}));
}

TEST_F(TutorialTest, BadStagesAreLoggedAndChangeNothing) {
    start();
    auto& t = tutorial();
    serverSends("tut", Json{{"t", "Keep"}, {"s", 3}});
    // Either key missing, either of the wrong type, and a body that is no object. Some have one
    // good half, which must not be stored: {"t":"x"} may not replace "Keep" while the stage stays
    // 3.
    for (const char* body :
         {R"({"t":"x"})", R"({"s":1})", R"({"t":5,"s":1})", R"({"t":"x","s":"1"})", "[1]"}) {
        logLines.clear();
        serverSends("tut", *parseJson(body));
        EXPECT_TRUE(logged("\"tut\" needs")) << body;
        EXPECT_EQ(t.tutorialDialogStageIndex, 3) << body;
        EXPECT_EQ(t.tutorialDialogTextValue.text(), "Keep") << body;
    }
    serverSendsNoData("tut");
    EXPECT_EQ(t.tutorialDialogStageIndex, 3);
    // A huge stage saturates; the text still types.
    hold();
    serverSends("tut", Json{{"t", "\U0001F600!"}, {"s", 1e39}});
    EXPECT_EQ(t.tutorialDialogStageIndex, 2147483647);
    // One empty tick and one for each character. The emoji counts as a single character and is
    // never shown cut in half; counted as two UTF-16 units, the "!" would still be missing.
    ticks(3);
    EXPECT_EQ(textOf(t.tutorialDialogText), "\U0001F600!");
}

TEST_F(TutorialTest, TheHudPointsAtTheCraftingControls) {
    start(true, "RU");
    const game::DialogObjects& d = ctl()->dialogs().objects();
    GameObject* left = d.tutorialPointerLeft.get();
    GameObject* right = d.tutorialPointerRight.get();
    EXPECT_EQ(textOf(left->find("tutorialPointerLeftText")->handle()), "Нажмите сюда");
    EXPECT_EQ(textOf(right->find("tutorialPointerRightText")->handle()), "Нажмите сюда");
    auto& craft = module<items::CraftWindow>();
    serverSends("HUD", Json{{"tut", "craft"}});
    EXPECT_TRUE(left->activeSelf());
    // A pointer is placed by making it a child of the control it points at, so the parent is what
    // tells the target.
    EXPECT_EQ(left->parent(), craft.craftButton.get());
    serverSends("HUD", Json{{"tut", "craft2"}});
    EXPECT_EQ(left->parent(), craft.CraftCreateButton.get());
    // An unknown name changes nothing: the left pointer stays shown. That differs from a message
    // with no "tut" at all, which hides both pointers at the end of this test.
    serverSends("HUD", Json{{"tut", "xyz"}});
    EXPECT_TRUE(left->activeSelf());
    // The travel hints sit on the sector panel's travel buttons, on the right.
    const auto& sector = ctl()->objects().sectorButton;
    const std::pair<const char*, GameObject*> travel[] = {{"tr", sector[0].get()},
                                                          {"tr2", sector[1].get()}};
    for (const auto& [tut, button] : travel) {
        serverSends("HUD", Json{{"tut", tut}});
        EXPECT_FALSE(left->activeSelf()) << tut;
        EXPECT_TRUE(right->activeSelf()) << tut;
        EXPECT_EQ(right->parent(), button) << tut;
    }
    // A "playerAdded" with a home zone moves the right pointer as well, to the third sector
    // button, with no new "HUD" message.
    serverSends("playerAdded", Json{{"homezone", 1}});
    EXPECT_EQ(right->parent(), sector[2].get());
    serverSends("HUD", Json::object());
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

TEST_F(TutorialTest, TheCraftArrowsLeadToTheRecipeAndTheCreateButton) {
    start();
    auto& a = arrows();
    auto& craft = module<items::CraftWindow>();
    struct Case {
        const char* what;
        Json d2;  // null: absent
        bool panel;
        int recipe;
        const char* category;
        std::array<bool, 4> shown;
    };
    // Arrow 1 stays once shown until "d2" goes: opening the panel leaves it.
    const Case cases[] = {
        {"panel closed", 5, false, -1, "main", {true, false, false, false}},
        {"another recipe, id 5", 5, true, 3, "main", {true, true, false, false}},
        {"another recipe, id 1", 1, true, 3, "main", {true, false, false, true}},
        {"the recipe shown", 5, true, 5, "main", {true, false, true, false}},
        {"the recipe in another category", 5, true, 5, "build", {true, true, false, false}},
        {"no d2", nullptr, true, 5, "main", {false, false, false, false}},
        {"d2 of the wrong type keeps it", "5", true, 5, "main", {false, false, false, false}},
    };
    // The cases share one scene and must run in this order, because arrow 1 carries over from the
    // case before. The last one relies on it too: the string "5" is ignored, so the absent "d2" of
    // the previous case still holds and no arrow returns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json hud = Json::object();
        if (!c.d2.is_null()) hud["d2"] = c.d2;
        serverSends("HUD", hud);
        // Panel, recipe and category are set after the message and before the frames, so the task
        // tick sees the whole state of the case at once.
        game::show(craft.CraftPanel, c.panel);
        craft.CraftItemID = c.recipe;
        craft.CraftCat = c.category;
        frames(6);  // at least one task tick
        const std::array<bool, 4> shown = {
            isShown(a.tutorialArrowCraft), isShown(a.tutorialArrowCraft2),
            isShown(a.tutorialArrowCraft3), isShown(a.tutorialArrowCraft4)};
        EXPECT_EQ(shown, c.shown);
        // The flag must agree with the first arrow in every case, including those where the arrow
        // is only left over from before.
        EXPECT_EQ(a.tutorialArrowCraftBool, c.shown[0]);
    }
}

}  // namespace
}  // namespace rot::test
