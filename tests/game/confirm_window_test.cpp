// The confirm window, its click guard and the request of every confirm type.
#include "tests/game/game_scene_fixture.h"

namespace rot::game::test {
namespace {

class ConfirmWindowTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
        welcome();
    }
    const DialogObjects& d() const { return ctl()->dialogs(); }
    // Opens a window and lets its guard run out.
    void openReady(const std::string& value, const std::string& type) {
        ctl()->CreateConfirmWindow("T", "D", value, type);
        frames(16);
    }
    std::vector<std::string> emitted() const {
        std::vector<std::string> out;
        for (const auto& e : socket().emits())
            if (e.event != "ping1" && e.event != "newPlayer" && e.event != "sub") {
                std::string text = e.event + dumpJson(e.data);
                if (text != R"(t{"t":"gd"})") out.push_back(text);  // the task tick's
            }
        return out;
    }
    std::vector<std::string> calls;
    void recordSeams() {
        ConfirmSeams& s = ctl()->confirmSeams;
        s.clanChatSendMessage = [this] { calls.push_back("clanChatSendMessage"); };
        s.saveDescription = [this] { calls.push_back("saveDescription"); };
        s.buildElemTask = [this](int e, std::string_view a) {
            calls.push_back("buildElemTask " + std::to_string(e) + " " + std::string(a));
        };
        s.report = [this](int id) { calls.push_back("report " + std::to_string(id)); };
        s.craftItem = [this](int id, int n) {
            calls.push_back("craftItem " + std::to_string(id) + " " + std::to_string(n));
        };
        s.buyItem = [this](int id, int n) {
            calls.push_back("buyItem " + std::to_string(id) + " " + std::to_string(n));
        };
    }
};

TEST_F(ConfirmWindowTest, OpensWithItsTextsAndEnglishCaptions) {
    ctl()->CreateConfirmWindow("Title", "Text", "4", "upClanMember");
    EXPECT_TRUE(isShown(d().ConfirmWindowPanel));
    EXPECT_EQ(textOf(d().ConfirmWindowTitle), "Title");
    EXPECT_EQ(textOf(d().ConfirmWindowDescription), "Text");
    EXPECT_EQ(textOf(d().ConfirmWindowYesText), "Yes");
    EXPECT_EQ(textOf(d().ConfirmWindowNoText), "No");
    EXPECT_FLOAT_EQ(ctl()->popupWindowActivateTime, 0.3f);
}

TEST_F(ConfirmWindowTest, ClicksWithinTheGuardDoNothingButStillClick) {
    ctl()->CreateConfirmWindow("T", "D", "4", "upClanMember");
    const int sounds = ctl()->clickSoundCount();
    frames(14);  // 0.28 s
    ASSERT_TRUE(click(d().ConfirmWindowYesButton));
    ASSERT_TRUE(click(d().ConfirmWindowNoButton));
    ASSERT_TRUE(click(d().ConfirmWindowNoBackgroundButton));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 3);
    EXPECT_TRUE(isShown(d().ConfirmWindowPanel));
    EXPECT_TRUE(socket().emitsNamed("upClanMember").empty());
    frames(2);  // 0.32 s
    ASSERT_TRUE(click(d().ConfirmWindowYesButton));
    ASSERT_EQ(socket().emitsNamed("upClanMember").size(), 1u);
    EXPECT_FALSE(isShown(d().ConfirmWindowPanel));
    EXPECT_EQ(ctl()->ConfirmWindowTaskType, "");
    EXPECT_EQ(ctl()->ConfirmWindowTaskValue, "");
}

TEST_F(ConfirmWindowTest, CancelClosesWithoutActionAndTheBackgroundCancelsToo) {
    ctl()->craftOrBuyAmount = 5;
    for (const ObjectHandle* cancel :
         {&d().ConfirmWindowNoButton, &d().ConfirmWindowNoBackgroundButton}) {
        openReady("12", "craftItem");
        ASSERT_TRUE(click(*cancel));
        EXPECT_FALSE(isShown(d().ConfirmWindowPanel));
        EXPECT_EQ(ctl()->ConfirmWindowTaskType, "");
    }
    EXPECT_EQ(ctl()->craftOrBuyAmount, 5);
    EXPECT_TRUE(emitted().empty());
}

TEST_F(ConfirmWindowTest, EveryTypeSendsExactlyItsRequest) {
    struct Case {
        const char* type;
        const char* value;
        std::vector<std::string> emits;
        std::vector<std::string> calls;
    } cases[] = {
        {"sendClanMessage", "", {}, {"clanChatSendMessage"}},
        {"saveDescription", "", {}, {"saveDescription"}},
        {"skillsDiscard", "", {R"(t{"t":"discard"})"}, {}},
        {"skillsReset", "", {R"(t{"t":"skres"})"}, {}},
        {"resetNicknameZ", "", {R"(t{"t":"resetNicknameZ"})"}, {}},
        {"resetNicknameG", "", {R"(t{"t":"resetNicknameG"})"}, {}},
        {"buildDestroy", "2", {}, {"buildElemTask 2 destroy"}},
        {"addMoneyToClan", "0", {R"(t{"t":"addMoneyToClan500"})"}, {}},
        {"acceptChatRules", "", {}, {}},
        {"reportPlayer", "77", {}, {"report 77"}},
        {"craftItem", "12", {}, {"craftItem 12 5"}},
        {"buyItem", "13", {}, {"buyItem 13 5"}},
        {"setLeaderCancel", "0", {R"(setLeaderCancel{"id":0})"}, {}},
        {"removeClanMember", "-42", {R"(removeClanMember{"id":-42})"}, {}},
        {"MainMenu", "3", {R"(MainMenu{"id":3})"}, {}},  // types compare exactly
        {"upClanMember", "4 x", {}, {}},
        {"downClanMember", "", {}, {}},
        {"sendMessage", "1\"}", {}, {}},
        {"buildDestroy", "zz", {}, {}},
    };
    recordSeams();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        socket().clearEmits();
        calls.clear();
        ctl()->craftOrBuyAmount = 5;
        show(ctl()->InteractWindow, true);
        openReady(c.value, c.type);
        ctl()->AcceptConfirmWindow();
        EXPECT_EQ(emitted(), c.emits);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(isShown(d().ConfirmWindowPanel));
        EXPECT_EQ(ctl()->ConfirmWindowTaskType, "");
    }
    EXPECT_EQ(settings.getString("chatRules"), "yes");
    EXPECT_TRUE(logged("\"sendMessage\" not run: its value is not an integer"));
}

TEST_F(ConfirmWindowTest, CraftAndBuyResetTheAmountAndChatAndReportCloseThePlayerWindow) {
    recordSeams();
    GameObject& interact = engine->create("InteractWindow");
    GameObject& clan = engine->create("clanInteractPanel");
    ctl()->InteractWindow = interact.handle();
    ctl()->clanInteractPanel = clan.handle();
    for (const char* type : {"craftItem", "buyItem"}) {
        ctl()->craftOrBuyAmount = 5;
        openReady("9", type);
        ctl()->AcceptConfirmWindow();
        EXPECT_EQ(ctl()->craftOrBuyAmount, 1);
    }
    EXPECT_TRUE(interact.activeSelf());
    EXPECT_FALSE(clan.activeSelf());
    for (const char* type : {"acceptChatRules", "reportPlayer"}) {
        interact.setActive(true);
        openReady("5", type);
        ctl()->AcceptConfirmWindow();
        EXPECT_FALSE(interact.activeSelf());
    }
}

TEST_F(ConfirmWindowTest, GenericEventsGoOutEvenWhenNotConnected) {
    ctl()->isConnected = false;
    openReady("8", "upClanMember");
    ctl()->AcceptConfirmWindow();
    ASSERT_EQ(socket().emitsNamed("upClanMember").size(), 1u);
}

TEST_F(ConfirmWindowTest, MainMenuLoadsTheLobbyOnceAndKeepsTheWindow) {
    openReady("", "mainmenu");
    ctl()->udpThread = true;
    ctl()->AcceptConfirmWindow();
    EXPECT_TRUE(ctl()->reloadScene);
    EXPECT_EQ(ctl()->reloadSceneType, "Lobby");
    EXPECT_FALSE(ctl()->udpThread);
    EXPECT_TRUE(isShown(d().ConfirmWindowPanel));
    EXPECT_EQ(ctl()->ConfirmWindowTaskType, "mainmenu");
    ctl()->isSceneLoading = true;
    ctl()->reloadSceneType = "scene11";
    ctl()->AcceptConfirmWindow();
    EXPECT_EQ(ctl()->reloadSceneType, "scene11");
}

TEST_F(ConfirmWindowTest, ASecondWindowReplacesTheFirstAndRestartsTheGuard) {
    ctl()->CreateConfirmWindow("A", "a", "1", "skillsReset");
    frames(10);
    ctl()->CreateConfirmWindow("B", "b", "6", "upClanMember");
    frames(10);  // 0.2 s after the second
    ctl()->AcceptConfirmWindow();
    EXPECT_TRUE(socket().emitsNamed("upClanMember").empty());
    frames(6);
    ctl()->AcceptConfirmWindow();
    EXPECT_EQ(emitted(), std::vector<std::string>{R"(upClanMember{"id":6})"});
    EXPECT_EQ(textOf(d().ConfirmWindowTitle), "B");
}

}  // namespace
}  // namespace rot::game::test
