// The player actions window: a touch on a joystick released over another player's avatar opens
// it (by the avatar's "BoxCollider" under the physics' winner rule), what it shows for whom, and
// what its buttons send.
#include <string>

#include "game/components/game_joystick.h"
#include "game/motion/movement_math.h"
#include "game/movement/movement_module.h"
#include "game/windows/player_actions.h"
#include "platform/draw/camera.h"
#include "platform/physics/box_collider2d.h"
#include "social/clan_invitations.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/world/avatar/avatar_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// A point of the screen inside the movement stick's area (its lower-left third).
constexpr Vec2 kTapAt{200, 560};

class PlayerActionsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
        welcome();
        serverSends("playerAdded", Json{{"unit_id", 7}});
    }
    PlayerActionsWindow& window() { return module<PlayerActionsWindow>(); }
    Camera& camera() { return *ctl()->mainCamera(); }
    // The world point under a screen point.
    Vec2 worldAt(Vec2 screen) { return camera().screenToWorld(screen); }
    // A remote avatar from the real template whose touch box covers the screen point.
    world::Player_control3& avatarAt(Vec2 screen, int64_t id, const char* name, int64_t clan = -1,
                                     float depthShift = 0) {
        GameObject* root = engine->instantiate(world::kPlayerTemplate);
        auto* pc = root->find("player")->get<world::Player_control3>();
        pc->justCreated(world::test::rec({{"id", id}, {"name", name}, {"clan", clan}}), ctl());
        const Vec2 w = worldAt(screen);
        const float y = w.y - 0.15f;  // the box stands a little above the container
        pc->x2 = w.x;                 // where the avatar travels to, as its records would say
        pc->y2 = y;
        pc->SetPos({w.x, y, avatarDepth(y) + depthShift});
        frames(1);
        return *pc;
    }
    // A plain collider over the screen point, at depth z.
    GameObject& crateAt(Vec2 screen, float z, const char* name = "crate") {
        GameObject& crate = engine->create(name);
        const Vec2 w = worldAt(screen);
        crate.setWorldPosition({w.x, w.y, z});
        crate.add<BoxCollider2D>().setSize({1, 1});
        return crate;
    }
    // A touch that goes down and up at one point, through the real input and UI systems.
    void touch(Vec2 at) {
        h.input().injectPointerDown(1, at.x, at.y);
        frames(1);
        h.input().injectPointerUp(1, at.x, at.y);
        frames(1);
    }
    bool open() { return isShown(window().InteractWindow); }
};

TEST_F(PlayerActionsTest, ATouchReleasedOverAnAvatarOpensTheWindowOnThatPlayer) {
    world::Player_control3& bob = avatarAt(kTapAt, 42, "Bob");
    bob.chatMsg2 = "hello there";
    touch(kTapAt);
    ASSERT_TRUE(open());
    EXPECT_EQ(textOf(window().InteractWindowTitleText), bob.nameplateText());
    EXPECT_NE(textOf(window().InteractWindowTitleText).find("Bob"), std::string::npos);
    EXPECT_EQ(ctl()->panels.InteractPlayerID, 42);
    EXPECT_TRUE(isShown(window().interactChatMessage));
    EXPECT_EQ(textOf(window().interactChatMessageText), "hello there");
    EXPECT_TRUE(isShown(window().InteractWindowTradeInviteButtonObj));
    EXPECT_EQ(textOf(window().InteractWindowTradeInviteText), "Invite to trade");
    EXPECT_EQ(textOf(window().InteractWindowReportButtonText), "Send a report");
    EXPECT_FALSE(isShown(window().InteractWindowAdminButtonObj));
    EXPECT_FALSE(isShown(window().InteractWindowClanInviteButtonObj));
}

TEST_F(PlayerActionsTest, OnlyAnAvatarsBoxColliderOpensItByTheWinnerRule) {
    avatarAt(kTapAt, 42, "Bob");
    GameObject& crate = crateAt(kTapAt, -1000);  // nearer the camera than the avatar
    touch(kTapAt);
    EXPECT_FALSE(open());
    crate.setWorldPosition({crate.worldPosition().x, crate.worldPosition().y, 1000});  // behind
    touch(kTapAt);
    EXPECT_TRUE(open());
}

TEST_F(PlayerActionsTest, OfTwoOverlappingAvatarsTheNearerOneIsChosen) {
    avatarAt(kTapAt, 43, "Near", -1, -0.5f);
    avatarAt(kTapAt, 42, "Far", -1, 0.5f);  // newer, but farther from the camera
    touch(kTapAt);
    ASSERT_TRUE(open());
    EXPECT_EQ(ctl()->panels.InteractPlayerID, 43);
}

TEST_F(PlayerActionsTest, EachBrokenLinkOpensNothingAndTheStickStillReleases) {
    // A "BoxCollider" whose parent carries no avatar.
    GameObject& holder = engine->create("holder");
    GameObject& box = crateAt(kTapAt, -1000, "BoxCollider");
    box.setParent(&holder);
    touch(kTapAt);
    EXPECT_FALSE(open());
    engine->destroy(holder);
    // A touch on nothing at all.
    touch(kTapAt);
    EXPECT_FALSE(open());
    // An avatar without a name plate opens the window with an empty title.
    world::Player_control3& plain = avatarAt(kTapAt, 44, "Nameless");
    engine->destroy(*plain.nicknameObj.get());
    frames(1);
    touch(kTapAt);
    ASSERT_TRUE(open());
    EXPECT_EQ(textOf(window().InteractWindowTitleText), "");
    show(window().InteractWindow, false);
    // No controller to be found: the stick only releases.
    ctl()->gameObject().setTag("");
    engine->find("variableJoystick")->get<GameJoystick>()->_controller.reset();
    touch(kTapAt);
    EXPECT_FALSE(open());
    EXPECT_FALSE(engine->find("variableJoystick")->get<GameJoystick>()->isHeld());
}

TEST_F(PlayerActionsTest, TheFloatingStickHidesItsRestingPictureWhilePressed) {
    const ObjectHandle fake = ctl()->objects().FakeJoystick;
    h.input().injectPointerDown(1, kTapAt.x, kTapAt.y);
    frames(1);
    EXPECT_FALSE(isShown(fake));
    h.input().injectPointerUp(1, kTapAt.x, kTapAt.y);
    frames(1);
    EXPECT_TRUE(isShown(fake));
}

TEST_F(PlayerActionsTest, NothingOpensForTheOwnIdOrWhileTheOwnAvatarRuns) {
    window().showInteractPanel("Me", 7, -1, "");
    EXPECT_FALSE(open());
    module<MovementModule>().isPlayerRunning = true;
    window().showInteractPanel("Bob", 42, -1, "");
    EXPECT_FALSE(open());
    module<MovementModule>().isPlayerRunning = false;
    window().showInteractPanel("Bob", 42, -1, "");
    EXPECT_TRUE(open());
    EXPECT_FALSE(isShown(window().interactChatMessage));  // no chat text: no box
}

TEST_F(PlayerActionsTest, TheClanButtonShowsOnlyToALeaderLookingAtAPlayerWithoutAClan) {
    struct Case {
        int64_t ownClan;
        int leader;
        int64_t theirClan;
        bool shown;
    } cases[] = {
        {5, 1, -1, true},
        {5, 0, -1, false},
        {5, 1, 9, false},
        {-1, 1, -1, false},
    };
    for (const Case& c : cases) {
        standInOwnAvatar().clanID = c.ownClan;
        serverSends("pocket", Json{{"l", c.leader}});
        window().showInteractPanel("Bob", 42, c.theirClan, "");
        EXPECT_EQ(isShown(window().InteractWindowClanInviteButtonObj), c.shown)
            << c.ownClan << " " << c.leader << " " << c.theirClan;
    }
}

TEST_F(PlayerActionsTest, TheButtonsSendTheirRequestsAboutThePlayer) {
    serverSends("HUD", Json{{"root", 2}});
    struct Case {
        ObjectHandle PlayerActionsWindow::*button;
        const char* event;
    } cases[] = {
        {&PlayerActionsWindow::InteractWindowTradeInviteButtonObj, "sendTradeInvite"},
        {&PlayerActionsWindow::interactWindowPartyInvite, "partyInvite"},
        {&PlayerActionsWindow::InteractWindowAdminButtonObj, "showAdminPanel"},
    };
    for (const Case& c : cases) {
        window().showInteractPanel("Bob", 9999999999, -1, "");
        EXPECT_TRUE(isShown(window().InteractWindowAdminButtonObj));
        socket().clearEmits();
        ASSERT_TRUE(click(window().*c.button));
        ASSERT_EQ(socket().emitsNamed(c.event).size(), 1u) << c.event;
        EXPECT_EQ(dumpJson(socket().emitsNamed(c.event)[0].data), R"({"id":9999999999})");
        EXPECT_FALSE(open()) << c.event;
    }
    window().showInteractPanel("Bob", 42, -1, "");
    ASSERT_TRUE(click(window().InteractWindowCloseBackground));
    EXPECT_FALSE(open());
    EXPECT_EQ(ctl()->panels.InteractPlayerID, -1);
    EXPECT_EQ(ctl()->panels.InteractPlayerNickname, "");
}

TEST_F(PlayerActionsTest, AReportIsConfirmedThenSent) {
    window().showInteractPanel("Bob", 42, -1, "");
    ASSERT_TRUE(click(window().InteractWindowReportButton));
    const auto& asked = ctl()->dialogs().lastConfirmRequest();
    EXPECT_EQ(asked.title, "Report player?");
    EXPECT_NE(asked.description.find("Do you want to report this player for inappropriate"),
              std::string::npos);
    EXPECT_EQ(asked.value, "42");
    EXPECT_TRUE(open());  // the window stays while asking
    frames(20);
    ASSERT_TRUE(click(ctl()->dialogs().objects().ConfirmWindowYesButton));
    ASSERT_EQ(socket().emitsNamed("report").size(), 1u);
    EXPECT_EQ(dumpJson(socket().emitsNamed("report")[0].data), R"({"id":42})");
    EXPECT_FALSE(open());
}

TEST_F(PlayerActionsTest, TheClanInvitationGoesThroughItsOwnPanelForALeader) {
    standInOwnAvatar().clanID = 5;
    serverSends("pocket", Json{{"l", 1}});
    window().showInteractPanel("Bob", 42, -1, "");
    ASSERT_TRUE(click(window().InteractWindowClanInviteButtonObj));
    auto& invitations = module<social::ClanInvitationPanels>();
    EXPECT_FALSE(open());
    EXPECT_EQ(ctl()->panels.InteractPlayerID, -1);
    EXPECT_TRUE(isShown(invitations.inviteClanPanel));
    EXPECT_EQ(textOf(invitations.inviteClanText),
              "You are going to send the invite to your clan to the player:\nBob\nWould you like "
              "to send the invitation?");
    ASSERT_TRUE(click(invitations.sendInviteClanButton));
    ASSERT_EQ(socket().emitsNamed("clanInvite").size(), 1u);
    EXPECT_EQ(dumpJson(socket().emitsNamed("clanInvite")[0].data), R"({"id":42})");
    EXPECT_FALSE(isShown(invitations.inviteClanPanel));
}

}  // namespace
}  // namespace rot::test
