// The game's row dispatcher: every task of its table, its connection gate, the emote cool-down,
// and the squad picker.
#include <string>
#include <vector>

#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// The fixture starts the scene but sends no welcome, so a test begins unconnected and calls
// welcome() itself when it needs the connection gate open.
class RowDispatchTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
    }
    // What one tap sends, as "event body" lines.
    std::vector<std::string> tapSends(std::string_view task, int64_t id) {
        // Clearing first makes the result belong to this tap alone. Event name and body are joined
        // into one line, so a whole list of messages can be compared at once and in order.
        socket().clearEmits();
        ctl()->buttonClicked(task, id, "", "", "");
        std::vector<std::string> out;
        for (const auto& e : socket().emits()) out.push_back(e.event + " " + dumpJson(e.data));
        return out;
    }
    using Sends = std::vector<std::string>;
};

// The table is the contract with the server, and the event often differs from the task: "shopBuy"
// goes out as "buyNpc" with the ID under "s", the plain requests share the event "t", and a large
// group shares "taskV" with the task name as its type. "recruitCollect" is the odd one of the
// yellow buttons: it sends "season".
TEST_F(RowDispatchTest, EveryTaskSendsItsRequestWhileConnected) {
    welcome();
    struct Case {
        const char* task;
        int64_t id;
        Sends sent;
    } cases[] = {
        {"joinClan", 12, {R"(joinClan {"id":12})"}},
        {"sPet", 3, {R"(sPet {"id":3})"}},
        {"buildSwitch", 7, {R"(buildSwitch {"id":7})"}},
        {"loBuy", 1, {R"(loBuy {"id":1})"}},
        {"openChar", 5, {R"(openChar {"id":5})"}},
        {"selectChar", 2, {R"(selectChar {"id":2})"}},
        {"shopBuy", 4, {R"(buyNpc {"s":4})"}},
        {"chars", 0, {R"(t {"t":"chars"})"}},
        {"selectCharI", 6, {R"(selectChar {"id":6,"i":1})"}},
        {"editCharS", 3, {R"(editCharS {"s":3})"}},
        {"dailyCollect", 9, {R"(yellowButton {"id":9,"name":"daily"})"}},
        {"recruitCollect", 9, {R"(yellowButton {"id":9,"name":"season"})"}},
        {"huntCollect", 9, {R"(yellowButton {"id":9,"name":"huntCollect"})"}},
        {"fishCollect", 9, {R"(yellowButton {"id":9,"name":"fishCollect"})"}},
        {"mailCollect", 2, {R"(getMailItem {"s":2})"}},
        {"recruitWay", 0, {R"(t {"t":"recruitWay"})"}},
        {"dailyTask", 0, {R"(t {"t":"dailyTask"})"}},
        {"monsterSlay", 0, {R"(t {"t":"monsterSlay"})"}},
        {"fishing", 0, {R"(t {"t":"fishing"})"}},
        {"pumpShopBuy", 8, {R"(taskV {"id":8,"type":"pumpShopBuy"})"}},
        {"qDt", 8, {R"(taskV {"id":8,"type":"qDt"})"}},
        {"mileageBuy", 8, {R"(taskV {"id":8,"type":"mileageBuy"})"}},
        {"pumpkinShopBuy", 8, {R"(taskV {"id":8,"type":"pumpkinShopBuy"})"}},
        {"arenaShopBuy", 8, {R"(taskV {"id":8,"type":"arenaShopBuy"})"}},
        {"bpF", 8, {R"(taskV {"id":8,"type":"bpF"})"}},
        {"bpP", 8, {R"(taskV {"id":8,"type":"bpP"})"}},
        {"dailyBpCollect", 8, {R"(taskV {"id":8,"type":"dailyBpCollect"})"}},
        {"seasonalBpCollect", 8, {R"(taskV {"id":8,"type":"seasonalBpCollect"})"}},
        {"em", 14, {R"(taskV {"id":14,"type":"em"})"}},
        // Ids keep all 64 bits.
        {"joinClan", 9999999999, {R"(joinClan {"id":9999999999})"}},
        // Names are compared exactly; unknown ones do nothing.
        {"JoinClan", 1, {}},
        {"nothing", 1, {}},
        {"", 1, {}},
    };
    for (const Case& c : cases) {
        frames(10);  // past the emote cool-down
        EXPECT_EQ(tapSends(c.task, c.id), c.sent) << c.task;
    }
}

// The connection gate drops the tasks before they do anything, so nothing is queued for later. The
// mail parcel passes it, with ID 0 as a valid value.
TEST_F(RowDispatchTest, BeforeWelcomeOnlyTheMailParcelIsCollected) {
    for (const char* task :
         {"joinClan", "shopBuy", "chars", "selectCharS", "editCharS", "dailyCollect", "dailyTask",
          "qDt", "em", "clanOption", "removeClanMember"})
        EXPECT_EQ(tapSends(task, 1), Sends{}) << task;
    EXPECT_EQ(tapSends("mailCollect", 0), Sends{R"(getMailItem {"s":0})"});
    // "clanOption" and "removeClanMember" act on the screen before they send anything, so an empty
    // message list would not prove that they were stopped. Hence the look at the panel and the
    // confirm window.
    EXPECT_FALSE(isShown(ctl()->panels.clanInteractPanel));
    EXPECT_FALSE(isShown(ctl()->dialogs().objects().ConfirmWindowPanel));
}

TEST_F(RowDispatchTest, EmotesGoOutAtMostOnceInTheirCoolDownWhichStartsEvenOffline) {
    EXPECT_EQ(tapSends("em", 1), Sends{});  // not connected, the cool-down starts anyway
    welcome();                              // one frame: 0.02 s
    // Connected now, but only 0.02 s after the first tap, so it is the cool-down that refuses this
    // one.
    EXPECT_EQ(tapSends("em", 1), Sends{});
    frames(7);  // 0.16 s since the first tap
    EXPECT_EQ(tapSends("em", 2), Sends{R"(taskV {"id":2,"type":"em"})"});
    // Five frames after the accepted tap, 0.1 s, are still too few.
    frames(5);  // 0.1 s later
    EXPECT_EQ(tapSends("em", 3), Sends{});
    // 8 frames, 0.16 s, since the last accepted tap, but only 3 since the refused one. The tap
    // passes, so a tap refused by the cool-down does not start it again.
    frames(3);
    EXPECT_EQ(tapSends("em", 4), Sends{R"(taskV {"id":4,"type":"em"})"});
}

TEST_F(RowDispatchTest, TheSquadPickerIsHiddenAndItsSlotSent) {
    welcome();
    // The test makes its own picker object and hands it to the dispatcher, which keeps only a
    // handle to it.
    GameObject& picker = engine->create("squadSelectPanel");
    ctl()->rows.squadSelectPanel = picker.handle();
    ctl()->rows.squadID = 4;
    // The squad slot comes from squadID and goes out under "s". The ID is passed on as it is, here
    // -1.
    EXPECT_EQ(tapSends("selectCharS", -1), Sends{R"(selectChar {"id":-1,"s":4})"});
    EXPECT_FALSE(picker.activeSelf());
}

TEST_F(RowDispatchTest, TheStringFormDoesNothing) {
    welcome();
    socket().clearEmits();
    // This is the overload that takes three texts and no number. It must not read "12" as an ID
    // and join the clan.
    ctl()->buttonClicked("joinClan", "12", "x");
    EXPECT_TRUE(socket().emits().empty());
}

}  // namespace
}  // namespace rot::test
