// The security tips window: opened by the snapshot, "Next" unlocking after each stage, the nine
// stages with the build's support address, and the end request.
#include <string>

#include "game/security_tips.h"
#include "game/windows/security_tips.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// Walks the security tips window through a booted scene: "HUD" events with or without "sec" open
// and close it, clicks on the next button move it on, and frames() lets its countdown run. The
// language and the support address are set before bootAndStart(), and the welcome follows it.
// Reading through depends on order, because a click moves to the next stage after the number has
// left the caption, and each move starts the count at 5 again. Two tests go round the countdown
// and call the window's own methods, to look at texts and visibility alone.
class SecurityTipsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        build.supportEmail = "help@site.example";
        bootAndStart();
        welcome();
    }
    SecurityTipsWindow& tips() { return module<SecurityTipsWindow>(); }
    const SceneObjects& o() { return ctl()->objects(); }
    std::string caption() { return textOf(o().securityNextAndTimer); }
    void next() { ASSERT_TRUE(click(o().securityNextButton)); }
    // Several requests can travel under the event name "t", so the inner "t" field tells them
    // apart; each comparison adds 1 or 0.
    size_t ends() {
        size_t n = 0;
        for (const auto& e : socket().emitsNamed("t")) n += getString(e.data, "t") == "securityEnd";
        return n;
    }
};

TEST_F(SecurityTipsTest, TheSnapshotOpensItAtStageOneAndClosesIt) {
    serverSends("HUD", Json{{"sec", 1}});
    EXPECT_TRUE(isShown(o().securityPanel));
    EXPECT_EQ(textOf(tips().securityStage), "1/8");
    EXPECT_EQ(textOf(tips().securityTitle), "Security tips");
    // rfind with start position 0 can match at the very beginning alone, so a result of 0 means
    // "begins with".
    EXPECT_EQ(textOf(tips().securityInformation).rfind("Hello!", 0), 0u);
    EXPECT_EQ(caption(), "Next (5)");
    // The missing key is what closes the panel: the snapshot needs no explicit "off" value.
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(o().securityPanel));
}

TEST_F(SecurityTipsTest, ReadThroughToTheEndRequest) {
    serverSends("HUD", Json{{"sec", 1}});
    const int clicks = ctl()->clickSoundCount();
    next();  // still counting: only the click sound
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);
    EXPECT_EQ(textOf(tips().securityStage), "1/8");
    frames(120);  // the first tick comes after 2 s
    EXPECT_EQ(caption(), "Next (4)");
    frames(200);  // then one a second: "Next" 6 s after opening
    EXPECT_EQ(caption(), "Next");
    EXPECT_TRUE(isInteractable(o().securityNextButton));
    // Eight clicks lead from stage 1 to stage 9, each made after the wait at the end of the
    // previous round; a click during the count would leave the stage as it was.
    for (int stage = 2; stage <= 9; ++stage) {
        next();
        EXPECT_EQ(caption(), "Next (5)") << stage;
        EXPECT_FALSE(isInteractable(o().securityNextButton));
        frames(280);  // 1.25 s, then four more seconds
        EXPECT_EQ(caption(), "Next") << stage;
    }
    EXPECT_EQ(textOf(tips().securityStage), "");  // after stage 8 the label is empty
    EXPECT_FALSE(isShown(tips().securityHeaderImages1));
    EXPECT_TRUE(isShown(tips().securityHeaderImages2));
    EXPECT_EQ(textOf(tips().securityInformation),
              "As a reward for reading, we have sent you 100 Grimcoin. Good luck!");
    next();
    EXPECT_EQ(ends(), 1u);
    EXPECT_TRUE(isShown(o().securityPanel));  // until a snapshot without "sec"
}

TEST_F(SecurityTipsTest, EveryStageHasItsTextAndStageFourNamesTheSupportAddress) {
    // Stages 1, 4 and 9 are left out here: the snapshot test checks the first, the read-through
    // the last, and the lines below the fourth.
    const std::pair<int, const char*> en[] = {{2, "Great!"},
                                              {3, "If you have not yet linked"},
                                              {5, "Remember: we will never ask"},
                                              {6, "There are many different"},
                                              {7, "There are no bugs"},
                                              {8, "That's all"}};
    for (const auto& [stage, start] : en) {
        tips().updateSecurityText(stage);
        EXPECT_EQ(textOf(tips().securityInformation).rfind(start, 0), 0u) << stage;
    }
    tips().updateSecurityText(4);
    EXPECT_NE(textOf(tips().securityInformation).find("<color=orange>help@site.example</color>"),
              std::string::npos);
    tips().updateSecurityText(12);  // outside 1..9: the text stays
    EXPECT_NE(textOf(tips().securityInformation).find("help@site.example"), std::string::npos);
    settings.setString("lang", "RU");
    // The language is read when the text is written, so the change takes effect in a running
    // scene; the title and the caption are rewritten along with the text.
    tips().updateSecurityText(4);
    EXPECT_EQ(textOf(tips().securityInformation).rfind("Если у Вас возникли проблемы", 0), 0u);
    EXPECT_EQ(textOf(tips().securityTitle), "Правила безопасности");
    EXPECT_EQ(caption(), "Далее (5)");
}

TEST_F(SecurityTipsTest, ShowingAndHidingByHandChangesNothingElse) {
    // Shows the panel without choosing a stage, so a reset to "1/8" by the snapshot that follows
    // would be visible in the label.
    tips().securityRules(true);
    EXPECT_TRUE(isShown(o().securityPanel));
    EXPECT_EQ(textOf(tips().securityStage), "");
    serverSends("HUD", Json{{"sec", 1}});  // already shown: no reset to stage 1
    EXPECT_EQ(textOf(tips().securityStage), "");
    tips().securityRules(false);
    EXPECT_FALSE(isShown(o().securityPanel));
}

}  // namespace
}  // namespace rot::test
