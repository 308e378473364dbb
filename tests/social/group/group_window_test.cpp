// The group window: when "party" opens, refreshes or leaves it, the member portraits (buttons by
// who is looking, rank badges, pictures), their requests, the group chat and its sending, the
// opener and the close button, and payloads of the wrong shape.
#include <string>
#include <vector>

#include "game/components/small_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "social/group/group_portrait.h"
#include "social/group/group_window.h"
#include "tests/social/group/group_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::group::charportrait;
using social::group::GroupWindow;

// The keys are those of the server's member list: "s" picks the portrait, "r" the rank badge and
// "n" the nickname.
Json member(int64_t id, int s, int r, const char* n) {
    return Json{{"id", id}, {"s", s}, {"r", r}, {"n", n}};
}

class GroupWindowTest : public GroupSceneTest {
  protected:
    GroupWindow& window() { return module<GroupWindow>(); }
    // The list is read from the scene at each call because a "party" message redraws the
    // portraits; a pointer from before such a message must not be used after it.
    std::vector<charportrait*> portraits() {
        std::vector<charportrait*> out;
        for (GameObject* o : window().partyPanelMembersContent.get()->children())
            out.push_back(o->get<charportrait>());
        return out;
    }
    // A portrait as "nickname leader | set-leader caption | kick caption" ("-" for a hidden one).
    static std::string describe(const charportrait& p) {
        // A hidden button gives "-" whatever caption it still carries, so a leftover text cannot
        // pass for a visible button. The leader's word may be empty, which leaves two spaces:
        // "Ann" who does not lead begins "Ann  |".
        auto button = [](const ObjectHandle& holder, const ObjectHandle& text) {
            return isShown(holder) ? textOf(text) : std::string("-");
        };
        return textOf(p.nickname) + " " + textOf(p.leader) + " | " +
               button(p.giveLeaderObj, p.giveLeaderText) + " | " + button(p.kickObj, p.kickText);
    }
    std::vector<std::string> chatRows() {
        std::vector<std::string> out;
        for (GameObject* row : window().partyPanelChatContent.get()->children()) {
            const auto* m = row->get<chatMessage>();
            out.push_back(textOf(m->nickname) + " " + textOf(m->message) + " | " +
                          textOf(m->timeago));
        }
        return out;
    }
    // The reference is taken anew at each call and needs the input to exist.
    ui::InputField& input() { return *window().partySystemChatInput.get()->get<ui::InputField>(); }
    // A group of four led by `leader`, the own player 7 among them.
    Json group(int64_t leader, bool open) {
        // The members are chosen for the badge limits: ranks 3, 29, 35 and 1. The two chat lines
        // cover a known age, 30 seconds, and a negative one, which is drawn as "...".
        Json d{{"l", leader},
               {"m", Json::array({member(7, 1, 3, "Me"), member(21, 2, 29, "Ann"),
                                  member(22, 5, 35, "Bo"), member(23, 8, 1, "Cy")})},
               {"chat", Json::array({Json{{"n", "Ann"}, {"m", "hi"}, {"t", 30}},
                                     Json{{"n", "Bo"}, {"m", "go"}, {"t", -1}}})}};
        // "o" is what opens the window. Without it the same record refreshes the content and
        // leaves the visibility alone.
        if (open) d["o"] = 1;
        return d;
    }
};

// The own portrait offers leaving whoever leads. The other two buttons appear on other members'
// portraits, and only if the own player is the leader, so with 21 leading the rest are bare.
TEST_F(GroupWindowTest, WhatEachPortraitOffersDependsOnWhoLeads) {
    struct Case {
        int64_t leader;
        std::vector<std::string> portraits;
    };
    const Case cases[] = {
        {7,
         {"Me Leader | - | Leave", "Ann  | Set leader | Kick", "Bo  | Set leader | Kick",
          "Cy  | Set leader | Kick"}},
        {21, {"Me  | - | Leave", "Ann Leader | - | -", "Bo  | - | -", "Cy  | - | -"}},
    };
    for (const Case& c : cases) {
        serverSends("party", group(c.leader, true));
        std::vector<std::string> drawn;
        for (charportrait* p : portraits()) drawn.push_back(describe(*p));
        EXPECT_EQ(drawn, c.portraits) << "leader " << c.leader;
    }
    settings.setString("lang", "RU");
    serverSends("party", group(7, false));
    EXPECT_EQ(describe(*portraits()[0]), "Me Глава | - | Выйти");
    EXPECT_EQ(describe(*portraits()[1]), "Ann  | Сделать главой | Исключить");
}

TEST_F(GroupWindowTest, PortraitsShowTheirCharacterAndRankBadge) {
    serverSends("party", group(7, true));
    const std::vector<charportrait*> p = portraits();
    ASSERT_EQ(p.size(), 4u);
    struct Case {
        std::string picture, badge, number;
        int64_t id;
    };
    // The badge pictures stop at rank29, and what lies above is shown as a number: rank 35 gives
    // rank29 with 35 - 29 = 6, while 29 itself has no number.
    const Case cases[] = {{"portraitFighter", "rank3", "", 7},
                          {"portraitShaman", "rank29", "", 21},
                          {"portraitTechnos", "rank29", "6", 22},
                          {"portraitYellowsuit", "rank1", "", 23}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(spriteOf(p[k]->charImage), cases[k].picture) << k;
        EXPECT_EQ(spriteOf(p[k]->rank), cases[k].badge) << k;
        EXPECT_EQ(textOf(p[k]->rankN), cases[k].number) << k;
        EXPECT_EQ(p[k]->ID, cases[k].id);
        EXPECT_EQ(p[k]->leaderID, 7);
    }
    // A number that names no character and a rank below 1 leave the picture and badge as they
    // were; huge numbers saturate.
    charportrait& one = *p[2];
    // The portrait is filled directly here, so it keeps its earlier picture and badge to compare
    // with; a "party" message would draw the list anew.
    for (const auto& [s, r] : {std::pair{0, 0}, std::pair{9, -4}}) {
        one.setSock(*ctl(), 22, 7, s, r, "Bo");
        EXPECT_EQ(spriteOf(one.charImage), "portraitTechnos");
        EXPECT_EQ(spriteOf(one.rank), "rank29");
        EXPECT_EQ(textOf(one.rankN), "6");
    }
    serverSends("party",
                Json{{"l", 7}, {"m", Json::array({Json{{"id", 22}, {"s", 1e30}, {"r", 1e30}}})}});
    // A rank of 1e30 is held at 2147483647, and less 29 that leaves 2147483618. The record has no
    // "n", so the nickname is empty.
    EXPECT_EQ(textOf(portraits()[0]->rankN), "2147483618");
    EXPECT_EQ(textOf(portraits()[0]->nickname), "");
}

// The request is named by the button and carries the portrait's own ID. Leaving is no separate
// request: the own portrait's kick button sends "kickMember" with the own id 7.
TEST_F(GroupWindowTest, PortraitButtonsSendTheirMemberWhateverTheConnection) {
    serverSends("party", group(7, true));
    const int clicks = ctl()->clickSoundCount();
    tap(portraits()[0]->kickButton);
    tap(portraits()[2]->giveLeaderButton);
    tap(portraits()[3]->kickButton);
    EXPECT_EQ(sent(),
              (std::vector<std::string>{R"(kickMember {"id":7})", R"(leaderMember {"id":22})",
                                        R"(kickMember {"id":23})"}));
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 3);
    ctl()->connection.isConnected = false;
    ASSERT_TRUE(click(portraits()[1]->giveLeaderButton));
    EXPECT_EQ(sent(), std::vector<std::string>{R"(leaderMember {"id":21})"});
    // A portrait that was never filled has no controller and sends nothing.
    GameObject* loose = engine->instantiate(social::group::kMemberTemplate);
    ASSERT_NE(loose, nullptr);
    ASSERT_TRUE(click(loose->get<charportrait>()->kickButton));
    EXPECT_TRUE(sent().empty());
}

TEST_F(GroupWindowTest, PartyOpensRefreshesOrLeavesTheWindow) {
    serverSends("party", group(7, false));
    EXPECT_FALSE(isShown(window().partyPanelObj)) << "refreshed, not opened";
    EXPECT_EQ(portraits().size(), 4u);
    serverSends("party", group(7, true));
    EXPECT_TRUE(isShown(window().partyPanelObj));
    EXPECT_EQ(textOf(window().partyPanelMembersContentTitle), "Members");
    EXPECT_EQ(textOf(window().partyPanelChatTitle), "Group Chat");
    EXPECT_EQ(textOf(window().partyPanelChatEnterMessageText), "Tap to enter...");
    EXPECT_EQ(chatRows(), (std::vector<std::string>{"Ann: hi | 30 seconds ago", "Bo: go | ..."}));
    // An invitation without a leader leaves the window's content.
    serverSends("party", Json{{"p", 1}, {"s", 1}, {"n", "X"}, {"o", 1}, {"m", Json::array()}});
    EXPECT_EQ(portraits().size(), 4u);
    EXPECT_EQ(chatRows().size(), 2u);
    // A refresh of the open window keeps it open; absent lists draw empty ones.
    serverSends("party", Json{{"l", 7}});
    EXPECT_TRUE(isShown(window().partyPanelObj));
    EXPECT_TRUE(portraits().empty());
    EXPECT_TRUE(chatRows().empty());
    settings.setString("lang", "RU");
    serverSends("party", Json{{"l", 7}, {"o", 1}});
    EXPECT_EQ(textOf(window().partyPanelMembersContentTitle), "Участники");
    EXPECT_EQ(textOf(window().partyPanelChatTitle), "Чат Группы");
    EXPECT_EQ(textOf(window().partyPanelChatEnterMessageText), "Сообщение...");
}

// Damage is contained at three levels: a bad leader drops the whole message, a list of the wrong
// type drops that list, and a bad member drops that member. The expectations build on each other,
// as the first group must stay drawn until the last message replaces it.
TEST_F(GroupWindowTest, BadRecordsAreLoggedAndTheRestDrawn) {
    serverSends("party", group(7, true));
    // Lists of another type leave what was drawn.
    serverSends("party", Json{{"l", 7}, {"m", "four"}, {"chat", 3}});
    EXPECT_EQ(portraits().size(), 4u);
    EXPECT_EQ(chatRows().size(), 2u);
    EXPECT_TRUE(logged("\"m\" is not a list"));
    EXPECT_TRUE(logged("\"chat\" is not a list"));
    // A leader that is no id leaves the whole window.
    serverSends("party", Json{{"l", "seven"}, {"m", Json::array()}});
    EXPECT_EQ(portraits().size(), 4u);
    EXPECT_TRUE(logged("the leader \"l\" is not an id"));
    // A member without an id is skipped; chat records of the wrong shape take the defaults.
    serverSends("party", Json{{"l", 7},
                              {"m", Json::array({Json{{"s", 1}}, 5, member(9, 2, 2, "Ok")})},
                              {"chat", Json::array({Json("odd"), Json{{"n", 4}, {"m", "x"}},
                                                    Json{{"n", "T"}, {"m", "y"}, {"t", 4000}}})}});
    ASSERT_EQ(portraits().size(), 1u);
    EXPECT_EQ(portraits()[0]->ID, 9);
    EXPECT_TRUE(logged("a member without an id is skipped"));
    // Chat records are not skipped as members are: a bare text becomes an empty line and a numeric
    // nickname reads as empty. An age of 4000 seconds is a little over one hour and is cut to "1
    // hours ago".
    EXPECT_EQ(chatRows(),
              (std::vector<std::string>{":  | ...", ": x | ...", "T: y | 1 hours ago"}));
}

// The quotes and the backslash must arrive escaped inside the JSON. The input is emptied after
// sending, so the second click finds nothing in it and still sends, with an empty "message".
TEST_F(GroupWindowTest, TheChatLineIsSentAsTypedAndTheInputEmptied) {
    serverSends("party", Json{{"l", 7}, {"o", 1}});
    input().setText(R"(wait "here" \ ok)");
    const int clicks = ctl()->clickSoundCount();
    tap(window().partySystemChatMessageButton);
    EXPECT_EQ(sent(),
              std::vector<std::string>{R"(sendPartyMessage {"message":"wait \"here\" \\ ok"})"});
    EXPECT_EQ(input().text(), "");
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);
    // Empty, and while not connected, too.
    ctl()->connection.isConnected = false;
    ASSERT_TRUE(click(window().partySystemChatMessageButton));
    EXPECT_EQ(sent(), std::vector<std::string>{R"(sendPartyMessage {"message":""})"});
}

// The opener shows nothing itself; it asks for "party", and the server's reply with "o" opens the
// window.
TEST_F(GroupWindowTest, TheOpenerAsksTheServerAndTheHudClosesTheWindowOutsideAGroup) {
    tap(window().partyPanelOpen);
    EXPECT_EQ(sent(), std::vector<std::string>{R"(t {"t":"party"})"});
    serverSends("party", group(7, true));
    serverSends("HUD", Json{{"p", "1,2"}});
    EXPECT_TRUE(isShown(window().partyPanelObj));
    // A wrong type is not taken for leaving the group; the window closes when "p" is absent, as
    // the next snapshot shows.
    serverSends("HUD", Json{{"p", 5}});
    EXPECT_TRUE(isShown(window().partyPanelObj)) << "a \"p\" of another type changes nothing";
    serverSends("HUD", Json::object());
    EXPECT_FALSE(isShown(window().partyPanelObj));
    // The window has to be opened again, since the snapshot closed it and the close button could
    // not be tapped otherwise.
    serverSends("party", group(7, true));
    tap(window().partyPanelCloseButton);
    EXPECT_FALSE(isShown(window().partyPanelObj));
    EXPECT_TRUE(textOf(window().partyPanelInfo).starts_with("Information:\n\nThe group is linked"));
}

}  // namespace
}  // namespace rot::test
