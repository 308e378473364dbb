// The public chat: the send confirmation and the chat rules, the client's own words, the smiles
// panel and its buttons, the muted-chat button, and bad "em" payloads.
#include "social/chat/public_chat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/widgets.h"
#include "platform/ui/input_field.h"
#include "tests/support/window_test.h"

namespace rot::test {
namespace {

using game::alphaOf;
using game::isShown;
using game::show;
using game::textOf;

// Drives the public chat from outside: text goes into the input field, buttons are clicked and
// server events arrive, and the results are read back from widgets, emitted socket messages and
// stored settings. Each test calls start() before it touches the module, and writes any setting
// the scene should begin with before that. Confirmation takes two separate routes, the chat's own
// yes/no panel and the shared confirm dialog. Emits pile up until they are cleared, so the count
// checks depend on the order of the steps.
class PublicChatTest : public WindowTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, so the values written after it stay in force. English is
        // fixed here because the tests compare literal texts; the Russian test overrides it before
        // start().
        WindowTest::SetUp();
        settings.setString("lang", "EN");
        build.bedWarsAddress = "10.0.0.5";
    }
    social::PublicChat& chat() { return module<social::PublicChat>(); }
    void type(const std::string& text) {
        chat().chatMessageInput.get()->get<ui::InputField>()->setText(text);
    }
    std::string input() { return chat().chatMessageInput.get()->get<ui::InputField>()->text(); }
    // Lets the confirm window's click guard run out.
    void pastGuard() { frames(16); }
    const game::SharedDialogs::ConfirmRequest& confirm() {
        return ctl()->dialogs().lastConfirmRequest();
    }
};

// One message passes two gates: the chat's own panel, then the rules dialog, which appears while
// the rules are not yet accepted. Accepting the rules only stores the answer, so a second Yes is
// needed to send.
TEST_F(PublicChatTest, TheFirstYesShowsTheRulesAndTheNextOneSends) {
    start();
    auto& c = chat();
    EXPECT_EQ(textOf(c.inputMessagePlaceholder), "Tap to chat...");
    // An empty input asks nothing.
    const int sounds = ctl()->clickSoundCount();
    game::click(c.sendChatMessageButton);
    EXPECT_FALSE(isShown(c.confirmChatSendObj));
    // The sound follows an effect, not the press: the count stays at the baseline here, is one
    // higher once the panel opens, does not move when Yes only brings up the rules, and is two
    // higher after the send.
    EXPECT_EQ(ctl()->clickSoundCount(), sounds);

    type("hello all");
    tap(c.sendChatMessageButton);
    ASSERT_TRUE(isShown(c.confirmChatSendObj));
    EXPECT_EQ(textOf(c.confirmChatSendText), "Do you want to send this message?");
    EXPECT_EQ(textOf(c.confirmChatSendYesText), "Yes");
    EXPECT_EQ(textOf(c.confirmChatSendNoText), "No");
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);

    // A fresh device: the rules, nothing sent, the panel kept, no sound.
    GameObject& interact = *ctl()->panels.InteractWindow.get();
    // Shown on purpose, so that the later check can prove that accepting the rules hides it.
    interact.setActive(true);
    game::click(c.confirmChatSendYes);
    EXPECT_EQ(confirm().type, "acceptChatRules");
    EXPECT_EQ(confirm().title, "Chat Rules");
    EXPECT_EQ(confirm().value, "");
    // rfind with start position 0 can match only at the beginning, which makes this a prefix
    // check; the closing question is looked for anywhere in the text.
    EXPECT_EQ(confirm().description.rfind("<color=#A2E230>Allowed:</color>\n-casual", 0), 0u);
    EXPECT_NE(confirm().description.find("Do you accept these rules?"), std::string::npos);
    EXPECT_TRUE(sent("sendMessage").empty());
    EXPECT_TRUE(isShown(c.confirmChatSendObj));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);

    pastGuard();
    ctl()->dialogs().AcceptConfirmWindow();
    // The answer is stored as the string "yes"; other tests write the same value to begin with the
    // rules already accepted.
    EXPECT_EQ(settings.getString("chatRules"), "yes");
    EXPECT_FALSE(interact.activeSelf());
    EXPECT_EQ(input(), "hello all");

    // Sent whatever the connection state; the input empties.
    game::click(c.confirmChatSendYes);
    EXPECT_EQ(sent("sendMessage"), std::vector<std::string>{R"({"message":"hello all"})"});
    EXPECT_EQ(input(), "");
    EXPECT_FALSE(isShown(c.confirmChatSendObj));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 2);

    // No closes the panel.
    type("again");
    game::click(c.sendChatMessageButton);
    game::click(c.confirmChatSendNo);
    EXPECT_FALSE(isShown(c.confirmChatSendObj));
    // The emits were not cleared, so the one entry is still "hello all" and "again" never left.
    EXPECT_EQ(sent("sendMessage").size(), 1u);
}

TEST_F(PublicChatTest, TheQuestionInRussianAndTheRulesInRussian) {
    settings.setString("lang", "RU");
    start();
    auto& c = chat();
    EXPECT_EQ(textOf(c.inputMessagePlaceholder), "Сообщение...");
    type("привет");
    game::click(c.sendChatMessageButton);
    EXPECT_EQ(textOf(c.confirmChatSendText), "Вы действительно хотите отправить сообщение?");
    EXPECT_EQ(textOf(c.confirmChatSendYesText), "Да");
    EXPECT_EQ(textOf(c.confirmChatSendNoText), "Нет");
    // No rules are accepted in this test, so Yes leads to the rules dialog instead of a send.
    game::click(c.confirmChatSendYes);
    EXPECT_EQ(confirm().title, "Правила Общения");
    EXPECT_NE(confirm().description.find("Вы принимаете эти правила?"), std::string::npos);
}

// A recognised word is kept from the server and stays in the field, while a near miss in case or
// spacing goes out as ordinary chat and empties the field. Calling sendDefaultMessage() directly
// skips the yes/no panel.
TEST_F(PublicChatTest, TheClientsOwnWordsMatchOnlyWholeAndExact) {
    settings.setString("chatRules", "yes");
    start();
    auto& c = chat();
    struct Case {
        const char* text;
        bool sent;
    } cases[] = {{" bw", true},       {"BW", true},        {"bw ", true},
                 {"TraceView", true}, {"traceview", true}, {"traceView", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        socket().clearEmits();
        type(k.text);
        c.sendDefaultMessage();
        EXPECT_EQ(sent("sendMessage").size(), k.sent ? 1u : 0u);
        EXPECT_EQ(input(), k.sent ? "" : k.text);
    }
    EXPECT_TRUE(isShown(ctl()->objects().testPlayer));
    // "traceView" was the one recognised word so far; the near misses of "bw" must not have asked
    // for a reload.
    EXPECT_FALSE(ctl()->connection.reloadScene);

    type("bw");
    c.sendDefaultMessage();
    // The last loop case cleared the emits and sent nothing, so the empty list speaks for "bw"
    // alone.
    EXPECT_TRUE(sent("sendMessage").empty());
    EXPECT_EQ(input(), "bw");
    EXPECT_EQ(settings.getString("ip"), "10.0.0.5");
    EXPECT_EQ(settings.getInt("port"), 3506);
    EXPECT_EQ(settings.getString("urlSrv"),
              "ws://10.0.0.5:3506/socket.io/?EIO=4&transport=websocket");
    EXPECT_TRUE(ctl()->connection.reloadScene);
    EXPECT_EQ(ctl()->connection.reloadSceneType, "scene11");
}

TEST_F(PublicChatTest, TheBedWarsWordDuringALoadWritesTheSettingsAndRequestsNothing) {
    settings.setString("chatRules", "yes");
    start();
    ctl()->connection.isSceneLoading = true;
    // A marker value: if the word still requested a reload, "Lobby" would be overwritten.
    ctl()->connection.reloadSceneType = "Lobby";
    type("bw");
    // Reaches the send through the shared dialog, whose type "sendMessage" selects the action on
    // accept.
    ctl()->dialogs().CreateConfirmWindow("", "", "", "sendMessage");
    pastGuard();
    ctl()->dialogs().AcceptConfirmWindow();
    // The written port proves that the word was recognised, so the missing reload is due to the
    // running load.
    EXPECT_EQ(settings.getInt("port"), 3506);
    EXPECT_FALSE(ctl()->connection.reloadScene);
    EXPECT_EQ(ctl()->connection.reloadSceneType, "Lobby");
}

TEST_F(PublicChatTest, SmilesAreDrawnByOwnershipAndEveryButtonSends) {
    start();
    welcome();
    auto& c = chat();
    const float faded = 70.0f / 255.0f;
    auto picture = [&](int k) { return c.smilesButton[k].get()->child(0)->handle(); };
    // Ownership depends on the key being present, not on its value: 0, true, null and "x" all
    // count. Keys 1, 18, 22 and 28 light buttons 0, 17, 18 and 24, while 19 belongs to no button
    // and lights nothing.
    struct Case {
        Json em;
        std::vector<int> owned;  // button indexes drawn opaque
    } cases[] = {
        {Json{{"1", 0}, {"18", true}, {"22", nullptr}, {"28", "x"}, {"19", 1}}, {0, 17, 18, 24}},
        {Json::object(), {}},
        {Json::array({1, 2}), {}},  // no keys (logged)
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.em.dump());
        // Hidden before each event, so the event itself has to open the panel, even with a payload
        // that has no keys.
        show(c.openSmilesPanel, false);
        serverSends("em", k.em);
        EXPECT_TRUE(isShown(c.openSmilesPanel));
        for (int b = 0; b < social::kSmileButtons; ++b) {
            const bool owned = std::find(k.owned.begin(), k.owned.end(), b) != k.owned.end();
            EXPECT_FLOAT_EQ(alphaOf(picture(b)), owned ? 1.0f : faded) << b;
        }
    }
    EXPECT_TRUE(logged("\"em\" is not an object"));

    // Buttons 0..17 carry 1..18, 18..24 carry 22..28; a faded one sends too.
    for (int b : {0, 17, 18, 24}) {
        socket().clearEmits();
        // Lets the repeat-click limit expire, or the click could be dropped as a repeat of the
        // previous one.
        frames(8);
        game::click(c.smilesButton[b]);
        const int id = social::smileIdOfButton(b);
        EXPECT_EQ(sent("taskV"),
                  std::vector<std::string>{R"({"id":)" + std::to_string(id) + R"(,"type":"em"})"});
    }
    // A second click within 0.15 s is dropped; the panel stays open.
    game::click(c.smilesButton[3]);
    // The single entry is the send from button 24; no frames ran after it, so this click came too
    // early.
    EXPECT_EQ(sent("taskV").size(), 1u);
    EXPECT_TRUE(isShown(c.openSmilesPanel));

    // No data leaves the panel as it was.
    show(c.openSmilesPanel, false);
    serverSendsNoData("em");
    EXPECT_FALSE(isShown(c.openSmilesPanel));
    game::click(c.openSmilesClose);
    show(c.openSmilesPanel, true);
    game::click(c.openSmilesClose);
    EXPECT_FALSE(isShown(c.openSmilesPanel));
}

TEST_F(PublicChatTest, TheHudIconsOpenTheSmilesAndTheMuteInfoWhileConnected) {
    start();
    auto& c = chat();
    serverSends("HUD", Json{{"em", 1}, {"mute", 1}});
    // The icon's visibility is held by the button's parent object, so that is what gets checked.
    EXPECT_TRUE(isShown(c.openSmilesButton.get()->parent()->handle()));
    EXPECT_TRUE(isShown(c.muteChatStatusButton.get()->parent()->handle()));
    const int sounds = ctl()->clickSoundCount();
    game::click(c.openSmilesButton);
    game::click(c.muteChatStatusButton);
    // Before welcome() the clicks still sound but send nothing.
    EXPECT_TRUE(sent("t").empty());
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 2);
    welcome();
    tap(c.openSmilesButton);
    tap(c.muteChatStatusButton);
    EXPECT_EQ(sent("t"), (std::vector<std::string>{R"({"t":"emO"})", R"({"t":"muteInfo"})"}));
    // A key missing from the HUD data hides its icon, so an empty object hides both.
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(c.openSmilesButton.get()->parent()->handle()));
    EXPECT_FALSE(isShown(c.muteChatStatusButton.get()->parent()->handle()));
}

}  // namespace
}  // namespace rot::test
