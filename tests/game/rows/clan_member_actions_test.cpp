// The clan member actions panel: which buttons a member's row shows to the leader and to others,
// the kick caption, the armed actions and their confirmations.
#include <string>

#include "game/components/button_with_id.h"
#include "game/rows/clan_member_actions.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// The tests follow one path: a tap on a member row opens the panel and arms its buttons with that
// member, a button asks through the confirm window, and the Yes button sends the request. The
// armed buttons carry the member's ID and name, so the later steps need no row.
class ClanMemberActionsTest : public GameSceneTest {
  protected:
    // The player gets unit ID 7, so a row with ID 7 is the player's own and any other ID is
    // another member. The welcome opens the connection that the row tasks need.
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
        serverSends("playerAdded", Json{{"unit_id", 7}});
        welcome();
    }
    ClanMemberActions& panel() { return module<ClanMemberActions>(); }
    // A tap on a member row's option button; its panel's buttons start with the next frame.
    void option(int64_t id, const char* level, const char* nick, const char* role) {
        // Level and role travel as text, the way a row button carries them. The panel has to parse
        // the level itself.
        ctl()->buttonClicked("clanOption", id, level, nick, role);
        frames(1);
    }
    // Gives null for a missing object or one without the component.
    buttonWithID* armed(const ObjectHandle& button) {
        return button.get() ? button.get()->get<buttonWithID>() : nullptr;
    }
    // 20 frames of 0.02 s, 0.4 s in all, pass before the click, so that a window that has just
    // opened accepts it. A failed click ends this helper only; the test goes on to its own checks.
    void clickAfterGuard(const ObjectHandle& button) {
        frames(20);
        ASSERT_TRUE(click(button));
    }
};

TEST_F(ClanMemberActionsTest, ButtonsFollowTheLeadersRightsTheOptionLevelAndTheRole) {
    // Two things grant the rights: canPromote on someone else's row, or option level 2 on any row.
    // With rights, the role picks one direction, "0" up and "2" down, and the leader button shows
    // either way. Own row with level 1 shows neither even for a leader, while level 2 brings the
    // buttons back. The kick button is there in each case; only its caption depends on whether the
    // row is the player's own.
    struct Case {
        const char* what;
        bool canPromote;
        int64_t id;
        const char* level;
        const char* role;
        bool up, down, leader;
        const char* kick;
    } cases[] = {
        {"leader, another member", true, 9, "1", "0", true, false, true, "Kick"},
        {"leader, another member who recruits", true, 9, "1", "2", false, true, true, "Kick"},
        {"leader, own row", true, 7, "1", "0", false, false, false, "Leave clan"},
        {"leader, own row with option 2", true, 7, "2", "0", true, false, true, "Leave clan"},
        {"recruiter, option 1", false, 9, "1", "2", false, false, false, "Kick"},
        {"recruiter, option 2", false, 9, "2", "2", false, true, true, "Kick"},
        {"a level that does not parse reads 0", false, 9, "two", "0", false, false, false, "Kick"},
    };
    // The same panel is filled again for each case, so a button left over from the case before
    // would show up as a failure.
    for (const Case& c : cases) {
        ctl()->rows.canPromote = c.canPromote;
        option(c.id, c.level, "Bob", c.role);
        EXPECT_TRUE(isShown(panel().clanInteractPanel)) << c.what;
        EXPECT_EQ(isShown(panel().clanInteractUpButtonObj), c.up) << c.what;
        EXPECT_EQ(isShown(panel().clanInteractDownButtonObj), c.down) << c.what;
        EXPECT_EQ(isShown(panel().clanInteractSetLeaderButtonObj), c.leader) << c.what;
        EXPECT_TRUE(isShown(panel().clanInteractKickButtonObj)) << c.what;
        EXPECT_EQ(textOf(panel().clanInteractKickText), c.kick) << c.what;
        EXPECT_EQ(textOf(panel().clanInteractNickname), "Bob") << c.what;
    }
    // The bad level is logged and read as 0, which grants nothing; the panel opens all the same.
    EXPECT_TRUE(logged("member option level \"two\" is not a whole number"));
}

TEST_F(ClanMemberActionsTest, TheActionsAreArmedWithTheMemberAndAskForConfirmation) {
    ctl()->rows.canPromote = true;
    // The ID does not fit in 32 bits, so a narrowing anywhere between row, button, dialog and
    // message would change it.
    option(9999999999, "1", "Bob", "0");
    const buttonWithID* kick = armed(panel().clanInteractKickButtonObj);
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->ID, 9999999999);
    EXPECT_EQ(kick->taskName, "removeClanMember");
    EXPECT_EQ(kick->taskString2, "Bob");
    EXPECT_EQ(armed(panel().clanInteractUpButtonObj)->taskName, "upClanMember");
    // All the actions are armed whatever the role, even the down button that stays hidden for role
    // "0".
    EXPECT_EQ(armed(panel().clanInteractDownButtonObj)->taskName, "downClanMember");
    EXPECT_EQ(armed(panel().clanInteractSetLeaderButtonObj)->taskName, "setLeaderClanMember");

    ASSERT_TRUE(click(panel().clanInteractKickButtonObj));
    // The confirm window keeps the ID as text in its value and the task name as its type; from
    // these two the request is built after Yes.
    const auto& asked = ctl()->dialogs().lastConfirmRequest();
    EXPECT_EQ(asked.title, "Kick player?");
    EXPECT_EQ(asked.description, "Are you sure that you want to kick Bob?");
    EXPECT_EQ(asked.value, "9999999999");
    EXPECT_EQ(asked.type, "removeClanMember");
    // Drops what the start and the opening have sent, so that only the confirmed request is
    // counted.
    socket().clearEmits();
    clickAfterGuard(ctl()->dialogs().objects().ConfirmWindowYesButton);
    ASSERT_EQ(socket().emitsNamed("removeClanMember").size(), 1u);
    // The ID is a JSON number again, not the text the dialog held.
    EXPECT_EQ(dumpJson(socket().emitsNamed("removeClanMember")[0].data), R"({"id":9999999999})");
    EXPECT_FALSE(isShown(panel().clanInteractPanel));  // accepting hides the panel
}

TEST_F(ClanMemberActionsTest, LeavingTheClanSendsTheOwnIdAndTextsFollowTheLanguage) {
    // The language changes after the boot: panel and dialog pick their texts when they open.
    settings.setString("lang", "RU");
    ctl()->rows.canPromote = true;
    option(7, "1", "Me", "0");
    EXPECT_EQ(textOf(panel().clanInteractKickText), "Выйти из клана");
    ASSERT_TRUE(click(panel().clanInteractKickButtonObj));
    EXPECT_EQ(ctl()->dialogs().lastConfirmRequest().title, "Покинуть клан?");
    clickAfterGuard(ctl()->dialogs().objects().ConfirmWindowYesButton);
    ASSERT_EQ(socket().emitsNamed("removeClanMember").size(), 1u);
    // Leaving uses the same event as a kick, with the player's own ID. Only the texts tell the two
    // apart.
    EXPECT_EQ(dumpJson(socket().emitsNamed("removeClanMember")[0].data), R"({"id":7})");
}

TEST_F(ClanMemberActionsTest, TheConfirmTextsNameTheMember) {
    struct Case {
        const char* task;
        const char* title;
        const char* start;
    } cases[] = {
        {"upClanMember", "Promote player?", "Are you sure, that you want to promote player Bob?"},
        {"downClanMember", "Demote player?", "Are you sure, that you want to demote player Bob?"},
        {"setLeaderClanMember", "Give leadership?",
         "Are you sure, that you want to give the leadership to a player Bob? After"},
    };
    for (const Case& c : cases) {
        // The task is called directly, as an armed button would do it, with no panel open. The
        // nickname comes first among the texts here, while "clanOption" has the level in that
        // place.
        ctl()->buttonClicked(c.task, 9, "Bob", "", "");
        const auto& asked = ctl()->dialogs().lastConfirmRequest();
        EXPECT_EQ(asked.title, c.title);
        // rfind with position 0 can match only at the start, so this is a prefix check; the
        // leadership text goes on after "After".
        EXPECT_EQ(asked.description.rfind(c.start, 0), 0u) << asked.description;
        EXPECT_EQ(asked.type, c.task);
    }
}

TEST_F(ClanMemberActionsTest, TheCloseButtonsHideThePanel) {
    // Both close buttons get a freshly opened panel; otherwise the second would be tested on one
    // already hidden.
    for (const ObjectHandle* close : {&panel().clanInteractClose1, &panel().clanInteractClose2}) {
        option(9, "1", "Bob", "0");
        // Counted after the opening tap, so the one sound expected below belongs to the close
        // button.
        const int clicks = ctl()->clickSoundCount();
        ASSERT_TRUE(click(*close));
        EXPECT_FALSE(isShown(panel().clanInteractPanel));
        EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);
    }
}

}  // namespace
}  // namespace rot::test
