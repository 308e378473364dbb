// The clan member list: each value of a member record by position, the totals, the option button,
// the portrait bounds, bad records, and the members button's gate.
#include <string>
#include <vector>

#include "game/characters/char_table.h"
#include "game/components/button_with_id.h"
#include "platform/ui/graphics.h"
#include "social/clan/clan_members.h"
#include "social/clan/clan_page.h"
#include "tests/social/clan/clan_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::clan::ClanMembers;
using social::clan::lastSeenText;

// Sends "cMems" records to the clan member list and reads the drawn rows back through fixed child
// positions. A record is a plain array whose values are told apart by index alone, so the tests
// cover full, overlong, short and wrongly typed ones. Totals come from the rows and the capacity
// "m"; a payload without a usable "m" or "l" leaves the earlier rows standing. The last tests
// cover how the panel opens and closes, the request for the list and the step to the member
// actions.
class ClanMembersTest : public ClanSceneTest {
  protected:
    ClanMembers& m() { return module<ClanMembers>(); }
    // The child numbers here and below follow the layout of the row template; moving an object in
    // the template breaks them.
    GameObject& row(int k) { return *m().clanMembersList.get()->child(k); }
    std::string mainText(int k) { return textOf(row(k).child(1)->handle()); }
    GameObject* optionButton(int k) { return row(k).child(3)->child(0); }
    std::string portrait(int k) { return row(k).child(0)->child(1)->get<ui::Image>()->sprite; }
};

TEST_F(ClanMembersTest, EachRecordFillsItsRowByPosition) {
    // By index: 0 and 5 are the numbers drawn around the portrait, 1 the name, 2 the ID for the
    // option button, 3 the rank, 4 the option level, 6 the portrait and 7 the seconds since last
    // seen. A ninth value is ignored.
    serverSends("cMems",
                Json{{"m", 30},
                     {"l", Json::array({Json::array({3, "", 11, 2, 1, 45, 2, 30}),
                                        Json::array({1, "Ann", 7, 1, 0, 9, 7, 601}),
                                        Json::array({2, "Bo", 12, 0, 2, 0, 1, 90000, "extra"})})}});
    EXPECT_TRUE(isShown(ctl()->dialogs().objects().clanMembersPanel));
    EXPECT_EQ(mainText(0),
              "<color=#969696>[No name]</color> - <color=#D76B71>Recruiter</color>\n"
              "<color=#1CFF00>Online</color>");
    EXPECT_EQ(textOf(row(0).child(0)->child(0)->child(0)->handle()), "3");
    EXPECT_EQ(textOf(row(0).child(0)->child(2)->child(1)->handle()), "45");
    EXPECT_EQ(portrait(0), characterPartraits[2]);
    // 601 seconds is 10 full minutes, just past the limit for being online; the 90000 seconds of
    // the next row make 1 full day.
    EXPECT_EQ(mainText(1),
              "Ann - <color=#D76B71>Leader</color>\n<color=#969696>10 minutes ago</color>");
    EXPECT_FALSE(optionButton(1)->activeSelf()) << "option level 0: no button";
    EXPECT_EQ(mainText(2),
              "Bo - <color=#8A8A8A>Recruit</color>\n<color=#969696>1 days ago</color>");

    const auto* option = optionButton(0)->get<buttonWithID>();
    ASSERT_TRUE(optionButton(0)->activeSelf());
    EXPECT_EQ(option->ID, 11);
    EXPECT_EQ(option->taskName, "clanOption");
    EXPECT_EQ(option->taskString2, "1");
    // Stays empty although the row shows "[No name]": the placeholder is for display only.
    EXPECT_EQ(option->taskString3, "");
    EXPECT_EQ(option->taskString4, "2");

    EXPECT_EQ(textOf(m().clanMembersTotal), "Members (3/30)");
    // Only the first member, seen 30 seconds ago, is under the 600-second limit.
    EXPECT_EQ(textOf(m().clanMembersOnline), "1");
}

TEST_F(ClanMembersTest, TotalsCountRowsAndOnlineMembers) {
    Json list = Json::array();
    // Three members get 10 seconds and count as online; the other eight get 4000 and do not.
    for (int k = 0; k < 11; ++k)
        list.push_back(Json::array({1, "m", 100 + k, 0, 0, 0, 0, k < 3 ? 10 : 4000}));
    serverSends("cMems", Json{{"m", 30}, {"l", list}});
    EXPECT_EQ(m().clanMembersList.get()->childCount(), 11u);
    EXPECT_EQ(textOf(m().clanMembersTotal), "Members (11/30)");
    EXPECT_EQ(textOf(m().clanMembersOnline), "3");
    settings.setString("lang", "RU");
    // The new language applies with the next list, without a restart. An empty list is valid: it
    // removes the rows and sets both totals.
    serverSends("cMems", Json{{"m", 5}, {"l", Json::array()}});
    EXPECT_EQ(m().clanMembersList.get()->childCount(), 0u);
    EXPECT_EQ(textOf(m().clanMembersTotal), "Участники (0/5)");
    EXPECT_EQ(textOf(m().clanMembersOnline), "0");
}

TEST_F(ClanMembersTest, LastSeenTextsByThreshold) {
    // Pairs on both sides of each limit. Below 600, negatives included, is online; then units are
    // rounded down, so 3599 gives 59 minutes and 2591999 gives 29 days. From 2592000, which is 30
    // days, no number is shown.
    struct Case {
        int64_t s;
        const char* en;
    } cases[] = {
        {-5, "<color=#1CFF00>Online</color>"},
        {599, "<color=#1CFF00>Online</color>"},
        {600, "<color=#969696>10 minutes ago</color>"},
        {3599, "<color=#969696>59 minutes ago</color>"},
        {3600, "<color=#969696>1 hours ago</color>"},
        {2591999, "<color=#969696>29 days ago</color>"},
        {2592000, "<color=#969696>a long time ago</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(lastSeenText(c.s, Language::English), c.en) << c.s;
    EXPECT_EQ(lastSeenText(7200, Language::Russian), "<color=#969696>2 часов назад</color>");
    EXPECT_EQ(lastSeenText(0, Language::Russian), "<color=#1CFF00>В сети</color>");
}

TEST_F(ClanMembersTest, ShortAndBadRecordsKeepTheTemplateWhereTheyStop) {
    // A row starts out with portrait 0, so an index outside the table shows up as this picture
    // left unchanged.
    const std::string templatePortrait = std::string(characterPartraits[0]);
    serverSends("cMems", Json{{"m", 30},
                              {"l", Json::array({Json::array({1, "Short"}),
                                                 Json::array({1, "Far", 5, 0, 1, 0, 8, 0}),
                                                 Json::array({1, "Neg", 5, 0, 1, 0, -1, 0}),
                                                 Json::array({"x", "Bad", "id", "r", 1, 0, 0, "s"}),
                                                 Json("not a list")})}});
    EXPECT_EQ(m().clanMembersList.get()->childCount(), 5u);
    // The record ends after the name, so the text stops where the rank would follow.
    EXPECT_EQ(mainText(0), "Short - ");
    EXPECT_EQ(portrait(1), templatePortrait) << "index 8 is past the table";
    EXPECT_EQ(portrait(2), templatePortrait) << "a negative index";
    // A rank or time that is not a number reads as 0, which means Recruit and Online; an unusable
    // ID becomes -1 instead.
    EXPECT_EQ(mainText(3), "Bad - <color=#8A8A8A>Recruit</color>\n<color=#1CFF00>Online</color>");
    EXPECT_EQ(optionButton(3)->get<buttonWithID>()->ID, -1);
    EXPECT_TRUE(logged("member value 2 is not a number"));
    EXPECT_TRUE(logged("a member is not a list"));
    // Even the entry that is not a list keeps its row and counts towards the total.
    EXPECT_EQ(textOf(m().clanMembersTotal), "Members (5/30)");

    // Without the capacity the list stays as drawn.
    serverSends("cMems", Json{{"l", Json::array()}});
    // The list sent was empty, so five remaining rows prove that the missing "m" stopped the
    // redraw before anything was cleared.
    EXPECT_EQ(m().clanMembersList.get()->childCount(), 5u);
    EXPECT_TRUE(logged("cMems without a number \"m\""));
    serverSends("cMems", Json{{"m", 30}, {"l", "none"}});
    EXPECT_EQ(m().clanMembersList.get()->childCount(), 5u);
    EXPECT_TRUE(logged("cMems without a list \"l\""));
    serverSendsNoData("cMems");
    EXPECT_EQ(m().clanMembersList.get()->childCount(), 5u);
}

TEST_F(ClanMembersTest, TheListOpensOverTheClanPageAndClosesWithItsButton) {
    const ObjectHandle& panel = ctl()->dialogs().objects().clanMembersPanel;
    EXPECT_TRUE(panel.get()->isDescendantOf(ctl()->panels.ClanPanel.get()));
    serverSends("cMems", Json{{"m", 30}, {"l", Json::array()}});
    ASSERT_TRUE(click(m().clanMembersClose));
    EXPECT_FALSE(isShown(panel));
    // A new clan page hides it too.
    serverSends("cMems", Json{{"m", 30}, {"l", Json::array()}});
    serverSends("clanData", Json{{"newClans", Json::array()}});
    EXPECT_FALSE(isShown(panel));
}

TEST_F(ClanMembersTest, TheMembersButtonAsksOnlyWhileConnected) {
    // Drops what the set-up sent, so the next check sees the click alone; the same is done after
    // welcome().
    sent();
    ASSERT_TRUE(click(m().cWMembers));
    EXPECT_TRUE(sent().empty());
    welcome();
    sent();
    ASSERT_TRUE(click(m().cWMembers));
    // The request carries the same event name as the server's reply, with an empty body.
    EXPECT_EQ(sent(), std::vector<std::string>{"cMems {}"});
}

TEST_F(ClanMembersTest, TheOptionButtonOpensTheMemberActions) {
    welcome();
    ctl()->rows.canPromote = true;
    show(ctl()->panels.ClanPanel, true);  // the list opens from the shown page
    // Option level 1 keeps the row's button active; with level 0 there would be nothing to click.
    serverSends("cMems",
                Json{{"m", 30}, {"l", Json::array({Json::array({1, "Bob", 9, 2, 1, 0, 0, 0})})}});
    frames(1);
    ASSERT_TRUE(click(optionButton(0)->handle()));
    EXPECT_TRUE(isShown(ctl()->panels.clanInteractPanel));
}

}  // namespace
}  // namespace rot::test
