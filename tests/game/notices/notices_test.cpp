// The server's short notices: notification rows (order, life, fade), the alert and ok lines, the
// notice box, "snd" with its sounds, zone captions, clan invitation and nickname refusals.
#include <string>

#include "game/components/item_slot.h"
#include "game/notices/notices_module.h"
#include "game/notices/notify_elem.h"
#include "social/clan_invitations.h"
#include "tests/game/stub_avatar.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

class NoticesTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
        welcome();                                       // no return to the menu after 5 s
        show(ctl()->objects().notifyListClassic, true);  // as classic mode has it
    }
    NoticesModule& notices() { return module<NoticesModule>(); }
    GameObject& list() { return *ctl()->objects().notifyListClassic.get(); }
    std::string rowText(size_t row, int child) {
        GameObject* r = list().child(static_cast<long long>(row));
        return r && r->child(child) ? textOf(r->child(child)->handle()) : "<none>";
    }
};

// Rows are inserted at child 0 and each runs its own timer, so the older one at the bottom goes
// first. The times in the comments count 0.02 s per frame, including the one that runs with each
// sent message.
TEST_F(NoticesTest, TheNewestNotificationIsOnTopAndEachLivesThreeAndAHalfSeconds) {
    serverSends("notify", Json{{"i", "medkit"}, {"t", "+1 Medkit"}});
    frames(4);
    serverSends("notify", Json{{"e", "Saved"}});  // 0.1 s later
    ASSERT_EQ(list().childCount(), 2u);
    EXPECT_EQ(rowText(0, 2), "Saved");  // a plain row: its text in child 2
    EXPECT_EQ(rowText(0, 1), "");
    EXPECT_EQ(rowText(1, 1), "+1 Medkit");  // an item row: its text in child 1
    const ItemSlot* slot = itemSlotOf(list().child(1)->child(0)->handle());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getType(), "medkit");
    EXPECT_EQ(slot->getSlotID(), -1);
    EXPECT_FALSE(slot->dragAndDropEnabled());
    // A plain row has an item slot too, in the same child 0, but it is of type "empty".
    EXPECT_EQ(itemSlotOf(list().child(0)->child(0)->handle())->getType(), "empty");
    frames(168);  // 3.46 s after the first
    EXPECT_EQ(list().childCount(), 2u);
    frames(4);  // 3.54 s after the first, 3.44 s after the second
    EXPECT_EQ(list().childCount(), 1u);
    EXPECT_EQ(rowText(0, 2), "Saved");
    // Now 3.52 s after the second notification, just past its 3.5 s.
    frames(4);
    EXPECT_EQ(list().childCount(), 0u);
}

TEST_F(NoticesTest, ARowDarkensStepByStepAndItsAlphaStopsAtZero) {
    serverSends("notify", Json{{"e", "x"}});
    // A row carries its own fade and life time, so the test can reach into this one and change it
    // without affecting the list.
    notifyElem* row = list().child(0)->get<notifyElem>();
    ASSERT_NE(row, nullptr);

    EXPECT_FLOAT_EQ(row->opacity, 199);  // one step has run
    // The usual 3.5 s are only 175 steps, too few for the fade to reach zero. With 10 s left, the
    // 250 frames below (5 s) run past the end of the fade while the row still exists.
    row->disappearTimeLeft = 10;         // a row outliving its 200 steps of fade
    frames(250);
    EXPECT_FLOAT_EQ(row->opacity, 0);
    EXPECT_FLOAT_EQ(row->_color->color.a, 0);
}

TEST_F(NoticesTest, NoRowIsMadeWhileTheListIsHidden) {
    show(ctl()->objects().notifyListClassic, false);  // outside classic mode
    serverSends("notify", Json{{"e", "x"}});
    EXPECT_EQ(list().childCount(), 0u);
}

// An item notification needs both "i" and "t", so either alone shows nothing. The numeric "e" is
// dropped, which leaves a lone "t" and again no row.
TEST_F(NoticesTest, NotificationsWithoutWhatTheyNeedShowNothing) {
    serverSendsNoData("notify");
    serverSends("notify", Json{{"i", "medkit"}});
    serverSends("notify", Json{{"t", "text alone"}});
    serverSends("notify", Json{{"e", 5}, {"t", "a number is no text"}});
    EXPECT_EQ(list().childCount(), 0u);
    EXPECT_TRUE(logged("\"notify\": \"e\" is not a text; taken as absent"));
    // A broken "e" counts as absent, so an item notification still shows.
    serverSends("notify", Json{{"e", Json::array()}, {"i", "coin"}, {"t", "+5"}});
    EXPECT_EQ(list().childCount(), 1u);
    EXPECT_EQ(rowText(0, 1), "+5");
}

TEST_F(NoticesTest, AlertAndOkLinesShowTheirTextAtFullOpacity) {
    serverSends("showAlert", Json{{"t", "Too far"}});
    serverSends("showOk", Json{{"t", "Done"}});
    EXPECT_EQ(textOf(ctl()->objects().AlertInfoText), "Too far");
    EXPECT_EQ(textOf(ctl()->objects().AlertOkText), "Done");
    // Not compared with exactly 1, because a frame has already run with the message and the fade
    // may have begun.
    EXPECT_GT(ctl()->dialogs().alertOpacity, 0.99f);
    EXPECT_GT(ctl()->dialogs().alertOkOpacity, 0.99f);
    // Long enough for both lines to fade out, so the zeros below show that a message without a
    // usable text does not raise them again.
    frames(400);
    serverSends("showAlert", Json::object());
    serverSends("showOk", Json{{"t", true}});
    EXPECT_FLOAT_EQ(ctl()->dialogs().alertOpacity, 0);
    EXPECT_FLOAT_EQ(ctl()->dialogs().alertOkOpacity, 0);
    EXPECT_TRUE(logged("\"showOk\": \"t\" is not a text"));
}

TEST_F(NoticesTest, TheNoticeBoxStaysAboutFiveSecondsAfterTheLastNotice) {
    const ObjectHandle box = ctl()->objects().alertObj;
    serverSends("alertObj", Json{{"text", "Server restart in 5 minutes"}});
    frames(5);  // the next task tick shows it
    EXPECT_TRUE(isShown(box));
    EXPECT_EQ(textOf(ctl()->objects().alertENText), "Server restart in 5 minutes");
    // About 4 s pass here and 4.8 s after the next notice. Without a restart of the timer the box
    // would be gone at the next visibility check; 20 more frames bring it to 5.2 s and it hides.
    frames(200);
    serverSends("alertObj", Json{{"text", 3}});  // restarts the timer, keeps the text
    EXPECT_EQ(textOf(ctl()->objects().alertENText), "Server restart in 5 minutes");
    frames(240);
    EXPECT_TRUE(isShown(box));
    frames(20);
    EXPECT_FALSE(isShown(box));
}

TEST_F(NoticesTest, SoundsPlayOnTheOwnAvatarOnceItExists) {
    serverSends("snd", Json{{"t", "mS"}});  // no own avatar yet: nothing, no fault
    StubAvatar& own = makeStubAvatar(*engine, {1, 1, 0});
    standInOwnAvatar().userPlayer = own.container()->handle();
    // "mS" plays "money" and "pS" plays "pickup", repeats included; unknown or empty types play
    // nothing. The message after the loop has "pS" under "v" instead of "t" and must stay silent
    // too.
    for (const char* t : {"mS", "pS", "mS", "other", ""}) serverSends("snd", Json{{"t", t}});
    serverSends("snd", Json{{"v", "pS"}});
    EXPECT_EQ(own.sounds, (std::vector<std::string>{"money", "pickup", "money"}));
}

// Five values of "v" are zone codes with a fixed caption. Any other text is taken as the name of
// the base's owner, even an empty one, which leaves the line after "Владелец:" blank.
TEST_F(NoticesTest, ZoneCaptionsNameTheZoneOrTheBasesOwner) {
    struct Case {
        const char* lang;
        const char* v;
        const char* caption;
    } cases[] = {
        {"EN", "pvp", "Danger Zone (PvP)"},
        {"EN", "base", "Camp"},
        {"EN", "pve", "Friendly Zone (PvE)"},
        {"EN", "safe", "Safe Zone"},
        {"EN", "pvpT", "Polygon"},
        {"EN", "Bob", "Camp. Owner:\nBob"},
        {"RU", "pvp", "Опасная зона (PvP)"},
        {"RU", "base", "База"},
        {"RU", "pve", "Дружественная зона (PvE)"},
        {"RU", "safe", "Безопасная зона"},
        {"RU", "pvpT", "Полигон"},
        {"RU", "Bob", "База. Владелец:\nBob"},
        {"RU", "", "База. Владелец:\n"},
    };
    for (const Case& c : cases) {
        // Changed in the settings just before the message, so the caption has to be put together
        // in the language current at that moment.
        settings.setString("lang", c.lang);
        serverSends("snd", Json{{"t", "XY"}, {"v", c.v}});
        EXPECT_EQ(textOf(notices().zoneTypeText), c.caption) << c.lang << " " << c.v;
    }
    // A number is logged and the caption stays as it was. The expected text is that of the table's
    // last case, so a case added after it changes this check.
    serverSends("snd", Json{{"t", "XY"}, {"v", 12}});
    EXPECT_EQ(textOf(notices().zoneTypeText), "База. Владелец:\n");
    EXPECT_TRUE(logged("\"snd\": \"v\" is not a text"));
}

TEST_F(NoticesTest, AClanInvitationShowsItsPopupForAboutTwoSeconds) {
    auto& invitations = module<social::ClanInvitationPanels>();
    serverSends("snd", Json{{"t", "clanInvite"}, {"v", "Wolves"}});
    frames(5);
    EXPECT_TRUE(isShown(invitations.invitationClanPanel));
    EXPECT_EQ(textOf(invitations.invitationClanText),
              "You are invited to join the clan:\nWolves\nWould you like to join the clan?");
    // The time counts from this second message: 95 frames are 1.9 s and the popup is still there,
    // 10 more make 2.1 s and it is gone. A message without "v" restarts the time but has no name
    // to put in the text.
    serverSends("snd", Json{{"t", "clanInvite"}});  // restarts the time, keeps the text
    EXPECT_EQ(textOf(invitations.invitationClanText),
              "You are invited to join the clan:\nWolves\nWould you like to join the clan?");
    frames(95);
    EXPECT_TRUE(isShown(invitations.invitationClanPanel));
    frames(10);
    EXPECT_FALSE(isShown(invitations.invitationClanPanel));
    settings.setString("lang", "RU");
    serverSends("snd", Json{{"t", "clanInvite"}, {"v", "Волки"}});
    EXPECT_EQ(textOf(invitations.invitationClanText),
              "Вас приглашают в клан:\nВолки\nЖелаете вступить в клан?");
}

TEST_F(NoticesTest, TheInvitationsAnswersGoOutAtOnce) {
    auto& invitations = module<social::ClanInvitationPanels>();
    // No invitation has been received here, so the buttons send their answer whether or not one is
    // pending. The test runs no frames of its own between the clicks and the counts.
    ASSERT_TRUE(click(invitations.invitationClanAcceptButton));
    ASSERT_TRUE(click(invitations.invitationClanDeclineButton));
    EXPECT_EQ(socket().emitsNamed("invitationClanAccept").size(), 1u);
    EXPECT_EQ(socket().emitsNamed("invitationClanDecline").size(), 1u);
}

TEST_F(NoticesTest, NicknameRefusalsShowInTheNameWindow) {
    // The test makes its own label and hands it over through panels.ErrorNickname, the handle the
    // refusal text is written to.
    GameObject& error =
        ui::label(*ctl()->objects().panels.get(), "ErrorNickname", "", 20).gameObject();
    ctl()->panels.ErrorNickname = error.handle();
    struct Case {
        const char* lang;
        Json v;
        const char* text;
    } cases[] = {
        {"EN", "taken", "Nickname is already taken."},
        {"EN", "wrong", "This nickname can't be accepted. Try another one."},
        {"EN", "other", "This nickname can't be accepted. Try another one."},  // unchanged
        {"RU", "taken", "Ник уже занят другим игроком."},
        {"RU", "wrong", "Ник не соответствует правилам, описанным выше."},
        {"RU", 1, "Ник не соответствует правилам, описанным выше."},
    };
    for (const Case& c : cases) {
        settings.setString("lang", c.lang);
        serverSends("snd", Json{{"t", "ErrorNickname"}, {"v", c.v}});
        EXPECT_EQ(textOf(error.handle()), c.text) << c.lang << " " << c.v.dump();
    }
}

// The event has a registered handler that accepts it with and without data; the test expects no
// more of it than that.
TEST_F(NoticesTest, PointerIsTakenAndIgnored) {
    serverSends("pointer", Json{{"x", 1}, {"y", 2}});
    serverSendsNoData("pointer");
    EXPECT_TRUE(socket().hasHandler("pointer"));
}

}  // namespace
}  // namespace rot::test
