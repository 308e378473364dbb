// The group invitation: who invites, in both languages, the portrait by its number, when the
// panel goes, and the answers (sent only while connected).
#include <string>

#include "social/group/group_invitation.h"
#include "tests/social/group/group_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::group::GroupInvitation;

// The base class has already sent the welcome and emptied the record of sent requests, so a test's
// first look at them holds its own answers alone.
class GroupInvitationTest : public GroupSceneTest {
  protected:
    GroupInvitation& panel() { return module<GroupInvitation>(); }
};

// The second invitation arrives while the first is still shown and must rewrite portrait, text and
// both captions, since the language is read at that moment.
TEST_F(GroupInvitationTest, AnInvitationShowsWhoInvitesInTheLanguageOfTheMoment) {
    serverSends("party", Json{{"p", 1}, {"s", 3}, {"n", "Bob"}});
    EXPECT_TRUE(isShown(panel().partySystemInvitePanel));
    EXPECT_EQ(spriteOf(panel().partySystemInviteChar), "portraitDodger");
    EXPECT_EQ(textOf(panel().partySystemInviteText),
              "<color=yellow>Bob</color>: invites you to join the group.");
    EXPECT_EQ(textOf(panel().partySystemInviteAcceptText), "Accept");
    EXPECT_EQ(textOf(panel().partySystemInviteDeclineText), "Decline");
    settings.setString("lang", "RU");
    serverSends("party", Json{{"p", 1}, {"s", 8}, {"n", "Вера"}});
    EXPECT_EQ(spriteOf(panel().partySystemInviteChar), "portraitYellowsuit");
    EXPECT_EQ(textOf(panel().partySystemInviteText),
              "<color=yellow>Вера</color>: приглашает вас вступить в группу.");
    EXPECT_EQ(textOf(panel().partySystemInviteAcceptText), "Принять");
    EXPECT_EQ(textOf(panel().partySystemInviteDeclineText), "Отклонить");
}

// Numbers 1 to 8 name a character. The first invitation sets number 2, and each bad value after it
// must leave that picture while the nickname still changes from A to B, so a bad portrait does not
// cost the rest of the invitation.
TEST_F(GroupInvitationTest, APortraitNumberThatNamesNoCharacterKeepsThePicture) {
    serverSends("party", Json{{"p", 1}, {"s", 2}, {"n", "A"}});
    // 0 and 9 lie just outside the range, -1e30 would overflow a plain conversion to int, and a
    // text or null is no number even if it reads like one.
    for (const Json& s : {Json(0), Json(9), Json(-1e30), Json("3"), Json(nullptr)}) {
        serverSends("party", Json{{"p", 1}, {"s", s}, {"n", "B"}});
        EXPECT_EQ(spriteOf(panel().partySystemInviteChar), "portraitShaman") << s;
        EXPECT_EQ(textOf(panel().partySystemInviteText),
                  "<color=yellow>B</color>: invites you to join the group.");
    }
    // Numbers are truncated; a missing nickname reads as empty.
    serverSends("party", Json{{"p", 1}, {"s", 5.9}});
    EXPECT_EQ(spriteOf(panel().partySystemInviteChar), "portraitTechnos");
    EXPECT_EQ(textOf(panel().partySystemInviteText),
              "<color=yellow></color>: invites you to join the group.");
}

// Two events can close the panel, each by lacking its own key: "p" in "party" and "pI" in "HUD". A
// "HUD" that has "pI" leaves it open.
TEST_F(GroupInvitationTest, ThePanelGoesByPartyWithoutPOrAHudWithoutPI) {
    struct Case {
        const char* event;
        Json data;
        bool shown;
    };
    const Case cases[] = {
        {"HUD", Json{{"pI", 1}}, true},
        {"party", Json{{"l", 7}}, false},
        {"HUD", Json::object(), false},
    };
    for (const Case& c : cases) {
        // The panel is opened again for each case, because the one before may have closed it; the
        // assertion keeps a panel that never opened from passing as closed.
        serverSends("party", Json{{"p", 1}, {"s", 1}, {"n", "C"}});
        ASSERT_TRUE(isShown(panel().partySystemInvitePanel));
        serverSends(c.event, c.data);
        EXPECT_EQ(isShown(panel().partySystemInvitePanel), c.shown) << c.event << " " << c.data;
        // The flag must follow the panel in both directions.
        EXPECT_EQ(panel().partySystemInviteExists, c.shown);
    }
    // No data, or a payload of another shape, leaves it.
    serverSends("party", Json{{"p", 1}});
    serverSendsNoData("party");
    serverSends("party", Json::array({1, 2}));
    EXPECT_TRUE(isShown(panel().partySystemInvitePanel));
    EXPECT_TRUE(logged("party: the payload is no object"));
}

TEST_F(GroupInvitationTest, TheAnswersAreTasksWithAClickAndTheServerClosesThePanel) {
    serverSends("party", Json{{"p", 1}, {"s", 1}, {"n", "D"}});
    const int clicks = ctl()->clickSoundCount();
    tap(panel().partySystemInviteAcceptButton);
    tap(panel().partySystemInviteDeclineButton);
    EXPECT_EQ(sent(),
              (std::vector<std::string>{R"(t {"t":"partyAccept"})", R"(t {"t":"partyDecline"})"}));
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 2);
    // An answer does not hide the panel itself; it stays until a message from the server takes it
    // away, which is also why both buttons can be pressed in turn here.
    EXPECT_TRUE(isShown(panel().partySystemInvitePanel));
}

TEST_F(GroupInvitationTest, NoAnswerLeavesBeforeTheServerWelcomesThePlayer) {
    // Booting again discards the welcome sent during setup. The invitation is still shown, but the
    // answers are held back.
    boot();
    frames(1);
    serverSends("party", Json{{"p", 1}, {"s", 1}, {"n", "E"}});
    tap(panel().partySystemInviteAcceptButton);
    tap(panel().partySystemInviteDeclineButton);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace rot::test
