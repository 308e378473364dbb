// The confirm window, its click guard and the request of every confirm type.
#include "items/craft_window.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/test_module.h"

namespace rot::test {
namespace {

using namespace game;

// The types whose action belongs to a window that is not built yet: a second handler records
// that the type reached the modules, with its value.
constexpr const char* kRecorded[] = {"sendClanMessage", "saveDescription", "buildDestroy",
                                     "reportPlayer",    "craftItem",       "buyItem"};

// Runs the confirm window inside a started game scene. What an accepted window does can be seen in
// two places: emitted() lists the requests sent to the server, and calls lists the types that
// reached the module handlers.
class ConfirmWindowTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The language has to be stored before the boot so that the window's captions come out in
        // English.
        settings.setString("lang", "EN");
        bootWith<TestModule>("recorder", [this](EventBinder& b) {
            for (const char* type : kRecorded)
                b.confirm(type, [this](const ConfirmAction& a) {
                    // Written as the type, a space and the value, so an empty value leaves a
                    // trailing space, which the expected texts contain as well.
                    calls.push_back(std::string(a.type) + " " + std::string(a.value));
                });
        });
        welcome();
    }
    const DialogObjects& d() const { return ctl()->dialogs().objects(); }
    // Opens a window and lets its guard run out.
    void openReady(const std::string& value, const std::string& type) {
        ctl()->dialogs().CreateConfirmWindow("T", "D", value, type);
        // 16 frames of 0.02 s are 0.32 s, just past the guard of 0.3 s.
        frames(16);
    }
    // Leaves out the traffic the scene sends by itself. Everything else is kept in the order sent,
    // so a test that compares the whole list also fails on an extra request.
    std::vector<std::string> emitted() const {
        std::vector<std::string> out;
        for (const auto& e : socket().emits())
            if (e.event != "ping1" && e.event != "newPlayer" && e.event != "sub") {
                // The event name and its JSON are joined without a gap, which gives texts such as
                // t{"t":"discard"}.
                std::string text = e.event + dumpJson(e.data);
                if (text != R"(t{"t":"gd"})") out.push_back(text);  // the task tick's
            }
        return out;
    }
    std::vector<std::string> calls;
    // Hands out a reference to the craft window's own field, so tests both set the amount and read
    // what an accepted window left in it.
    int& amount() const { return module<items::CraftWindow>().craftOrBuyAmount; }
};

TEST_F(ConfirmWindowTest, OpensWithItsTextsAndEnglishCaptions) {
    ctl()->dialogs().CreateConfirmWindow("Title", "Text", "4", "upClanMember");
    EXPECT_TRUE(isShown(d().ConfirmWindowPanel));
    EXPECT_EQ(textOf(d().ConfirmWindowTitle), "Title");
    EXPECT_EQ(textOf(d().ConfirmWindowDescription), "Text");
    EXPECT_EQ(textOf(d().ConfirmWindowYesText), "Yes");
    EXPECT_EQ(textOf(d().ConfirmWindowNoText), "No");
    // No frame has run since the window opened, so the guard still has its full length.
    EXPECT_FLOAT_EQ(ctl()->dialogs().popupWindowActivateTime, 0.3f);
}

TEST_F(ConfirmWindowTest, ClicksWithinTheGuardDoNothingButStillClick) {
    ctl()->dialogs().CreateConfirmWindow("T", "D", "4", "upClanMember");
    const int sounds = ctl()->clickSoundCount();
    // The guard stops the action and the closing, not the sound: all three buttons, the background
    // included, must still add a click.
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
    // Type and value are cleared together with the closing, so a later accept finds nothing left
    // to run.
    EXPECT_EQ(ctl()->dialogs().ConfirmWindowTaskType, "");
    EXPECT_EQ(ctl()->dialogs().ConfirmWindowTaskValue, "");
}

TEST_F(ConfirmWindowTest, CancelClosesWithoutActionAndTheBackgroundCancelsToo) {
    // An amount other than 1, because 1 is what an accepted craft or buy leaves behind and a reset
    // would otherwise not be noticed.
    amount() = 5;
    for (const ObjectHandle* cancel :
         {&d().ConfirmWindowNoButton, &d().ConfirmWindowNoBackgroundButton}) {
        openReady("12", "craftItem");
        ASSERT_TRUE(click(*cancel));
        EXPECT_FALSE(isShown(d().ConfirmWindowPanel));
        EXPECT_EQ(ctl()->dialogs().ConfirmWindowTaskType, "");
    }
    EXPECT_EQ(amount(), 5);
    EXPECT_TRUE(emitted().empty());
}

// Each row gives a type, its value, the exact requests and the recorded calls. A type without a
// rule of its own is sent as an event of that name with the value as its id, which is why
// "MainMenu" goes out while "mainmenu" loads the lobby. The value must be a whole integer: "4 x"
// and "" send nothing. 9999999999 does not fit 32 bits, so ids have to be kept wider.
TEST_F(ConfirmWindowTest, EveryTypeSendsExactlyItsRequest) {
    struct Case {
        const char* type;
        const char* value;
        std::vector<std::string> emits;
        std::vector<std::string> calls;
    } cases[] = {
        {"sendClanMessage", "", {R"(sendToClan{"message":""})"}, {"sendClanMessage "}},
        {"saveDescription", "", {R"(saveDescription{"description":""})"}, {"saveDescription "}},
        {"skillsDiscard", "", {R"(t{"t":"discard"})"}, {}},
        {"skillsReset", "", {R"(t{"t":"skres"})"}, {}},
        {"resetNicknameZ", "", {R"(t{"t":"resetNicknameZ"})"}, {}},
        {"resetNicknameG", "", {R"(t{"t":"resetNicknameG"})"}, {}},
        {"buildDestroy", "2", {}, {"buildDestroy 2"}},
        {"addMoneyToClan", "0", {R"(t{"t":"addMoneyToClan500"})"}, {}},
        {"acceptChatRules", "", {}, {}},
        {"reportPlayer", "77", {R"(report{"id":77})"}, {"reportPlayer 77"}},
        {"reportPlayer", "9999999999", {R"(report{"id":9999999999})"}, {"reportPlayer 9999999999"}},
        {"craftItem", "12", {R"(craftItem{"id":12,"a":5})"}, {"craftItem 12"}},
        {"buyItem", "13", {R"(buyItem{"id":13,"a":5})"}, {"buyItem 13"}},
        {"setLeaderCancel", "0", {R"(setLeaderCancel{"id":0})"}, {}},
        {"removeClanMember", "-42", {R"(removeClanMember{"id":-42})"}, {}},
        {"upClanMember", "9999999999", {R"(upClanMember{"id":9999999999})"}, {}},
        {"MainMenu", "3", {R"(MainMenu{"id":3})"}, {}},  // types compare exactly
        {"upClanMember", "4 x", {}, {}},
        {"downClanMember", "", {}, {}},
        {"sendMessage", "1\"}", {R"(sendMessage{"message":""})"}, {}},  // the value is not read
        {"buildDestroy", "zz", {}, {"buildDestroy zz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // Requests, calls and the amount are set back for every row, since all rows share one
        // scene.
        socket().clearEmits();
        calls.clear();
        amount() = 5;
        show(ctl()->panels.InteractWindow, true);
        openReady(c.value, c.type);
        // Called directly instead of through a click; the guard applies to this path as well, so
        // openReady() has to let it run out first.
        ctl()->dialogs().AcceptConfirmWindow();
        EXPECT_EQ(emitted(), c.emits);
        EXPECT_EQ(calls, c.calls);
        // Only an accepted craft or buy with a whole id spends the amount.
        const bool spent = (std::string(c.type) == "craftItem" || std::string(c.type) == "buyItem");
        // The expected requests carry "a":5 while the amount ends at 1, so the request has to be
        // built before the reset.
        EXPECT_EQ(amount(), spent ? 1 : 5);
        EXPECT_FALSE(isShown(d().ConfirmWindowPanel));
        EXPECT_EQ(ctl()->dialogs().ConfirmWindowTaskType, "");
    }
    // Accepting the chat rules sends nothing; its visible result is this stored setting.
    EXPECT_EQ(settings.getString("chatRules"), "yes");
    EXPECT_TRUE(logged("\"buildDestroy\" not run: its value is not an integer"));
}

// After a craft and a buy the player window is still open and the clan panel is closed. The chat
// rules and the report do close the player window.
TEST_F(ConfirmWindowTest, CraftAndBuyResetTheAmountAndChatAndReportCloseThePlayerWindow) {
    GameObject& interact = engine->create("InteractWindow");
    GameObject& clan = engine->create("clanInteractPanel");
    ctl()->panels.InteractWindow = interact.handle();
    ctl()->panels.clanInteractPanel = clan.handle();
    for (const char* type : {"craftItem", "buyItem"}) {
        amount() = 5;
        openReady("9", type);
        ctl()->dialogs().AcceptConfirmWindow();
        EXPECT_EQ(amount(), 1);
    }
    EXPECT_TRUE(interact.activeSelf());
    EXPECT_FALSE(clan.activeSelf());
    for (const char* type : {"acceptChatRules", "reportPlayer"}) {
        // The type before has closed it, so it is opened again for each round.
        interact.setActive(true);
        openReady("5", type);
        ctl()->dialogs().AcceptConfirmWindow();
        EXPECT_FALSE(interact.activeSelf());
    }
}

TEST_F(ConfirmWindowTest, GenericEventsGoOutEvenWhenNotConnected) {
    // Task messages depend on the connection being welcomed, but these events take a path without
    // that check.
    ctl()->connection.isConnected = false;
    openReady("8", "upClanMember");
    ctl()->dialogs().AcceptConfirmWindow();
    ASSERT_EQ(socket().emitsNamed("upClanMember").size(), 1u);
}

// This type needs no integer value. It asks for a reload to the lobby and clears the UDP thread
// flag, but neither closes the window nor clears its type, so it can be accepted again.
TEST_F(ConfirmWindowTest, MainMenuLoadsTheLobbyOnceAndKeepsTheWindow) {
    openReady("", "mainmenu");
    ctl()->connection.udpThread = true;
    ctl()->dialogs().AcceptConfirmWindow();
    EXPECT_TRUE(ctl()->connection.reloadScene);
    EXPECT_EQ(ctl()->connection.reloadSceneType, "Lobby");
    EXPECT_FALSE(ctl()->connection.udpThread);
    EXPECT_TRUE(isShown(d().ConfirmWindowPanel));
    EXPECT_EQ(ctl()->dialogs().ConfirmWindowTaskType, "mainmenu");
    ctl()->connection.isSceneLoading = true;
    // A different scene name makes an overwrite visible: while a scene is loading, the second
    // accept must leave the request alone.
    ctl()->connection.reloadSceneType = "scene11";
    ctl()->dialogs().AcceptConfirmWindow();
    EXPECT_EQ(ctl()->connection.reloadSceneType, "scene11");
}

// 20 frames after the first window its own guard would be over, but only 0.2 s have passed since
// the second, so the accept is refused. Six more frames make 0.32 s, and then only the second
// window's request goes out.
TEST_F(ConfirmWindowTest, ASecondWindowReplacesTheFirstAndRestartsTheGuard) {
    ctl()->dialogs().CreateConfirmWindow("A", "a", "1", "skillsReset");
    frames(10);
    ctl()->dialogs().CreateConfirmWindow("B", "b", "6", "upClanMember");
    frames(10);  // 0.2 s after the second
    ctl()->dialogs().AcceptConfirmWindow();
    EXPECT_TRUE(socket().emitsNamed("upClanMember").empty());
    frames(6);
    ctl()->dialogs().AcceptConfirmWindow();
    EXPECT_EQ(emitted(), std::vector<std::string>{R"(upClanMember{"id":6})"});
    EXPECT_EQ(textOf(d().ConfirmWindowTitle), "B");
}

}  // namespace
}  // namespace rot::test
