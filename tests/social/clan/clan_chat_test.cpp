// The clan chat: the list order and times, short records, sending with and without the
// confirmation, and the panel's toggle.
#include <string>
#include <vector>

#include "game/components/small_widgets.h"
#include "platform/ui/input_field.h"
#include "social/clan/clan_chat.h"
#include "tests/social/clan/clan_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::clan::ClanChat;

// Feeds "cChat" lists to the clan chat and compares the drawn rows as plain strings, then follows
// a typed message from the end of editing through the confirm dialog to the socket. The send
// button takes a shorter way without the dialog. The fixture's sent() empties the record on each
// call, so every check sees just what was sent since the previous one.
class ClanChatTest : public ClanSceneTest {
  protected:
    ClanChat& chat() { return module<ClanChat>(); }
    ui::InputField& input() { return *chat().ClanChatMessage.get()->get<ui::InputField>(); }
    // Adds only a space and a bar between the texts; the colon after a name comes from the
    // nickname widget itself.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (GameObject* row : chat().ClanChatListContent.get()->children()) {
            const auto* m = row->get<chatMessage>();
            out.push_back(textOf(m->nickname) + " " + textOf(m->message) + " | " +
                          textOf(m->timeago));
        }
        return out;
    }
};

TEST_F(ClanChatTest, TheLastMessageIsDrawnFirstWithItsTime) {
    // 4000 seconds is one full hour, rounded down; a negative time gives "...".
    serverSends(
        "cChat",
        Json{{"l", Json::array({Json::array({"A", "first", 4000}), Json::array({"B", "second", 30}),
                                Json::array({"C", "third", -1})})}});
    EXPECT_EQ(rows(), (std::vector<std::string>{"C: third | ...", "B: second | 30 seconds ago",
                                                "A: first | 1 hours ago"}));
    // Short or odd records take the defaults; a new list replaces the old one.
    serverSends(
        "cChat",
        Json{{"l", Json::array({Json::array({"D"}), Json::array({5, "x", "y"}), Json("odd")})}});
    // "D" has no message or time, 5 is no valid name and "y" no valid time. The bare string still
    // gets a row, made of defaults.
    EXPECT_EQ(rows(), (std::vector<std::string>{":  | ...", ": x | ...", "D:  | ..."}));
    serverSendsNoData("cChat");
    EXPECT_EQ(rows().size(), 3u);
    // An object without "l" clears the list, whereas an event with no data left it alone.
    serverSends("cChat", Json::object());
    EXPECT_TRUE(rows().empty());
}

TEST_F(ClanChatTest, AMessageIsSentAfterItsConfirmationEscapedAndTheInputEmptied) {
    sent();
    input().setText("");
    input().onEndEdit.invoke("");
    EXPECT_FALSE(isShown(ctl()->dialogs().objects().ConfirmWindowPanel)) << "nothing typed";
    input().setText(R"(meet at "the \ gate")");
    input().onEndEdit.invoke(input().text());
    EXPECT_EQ(confirm().type, "sendClanMessage");
    EXPECT_EQ(confirm().title, "Send message?");
    acceptConfirm();
    // JSON escaping turns each quote into \" and the backslash into \\.
    EXPECT_EQ(sent(),
              std::vector<std::string>{R"(sendToClan {"message":"meet at \"the \\ gate\""})"});
    EXPECT_EQ(input().text(), "");
    // The send button sends whatever the field holds, empty too, connected or not.
    ASSERT_TRUE(click(chat().ClanChatSendMessage));
    EXPECT_EQ(sent(), std::vector<std::string>{R"(sendToClan {"message":""})"});
}

TEST_F(ClanChatTest, TheToggleOpensAndClosesThePanel) {
    ASSERT_TRUE(click(chat().clanChatPanelOpen));
    EXPECT_TRUE(isShown(chat().clanChatPanel));
    ASSERT_TRUE(click(chat().clanChatPanelOpen));
    EXPECT_FALSE(isShown(chat().clanChatPanel));
}

}  // namespace
}  // namespace rot::test
