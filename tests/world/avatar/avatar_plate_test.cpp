// The name plate elements the avatar keeps up: visibility by rank and settings, the hp bar colour
// by team, the hp number and bar, the status bar and the name plate text.
#include <string>
#include <vector>

#include "tests/world/avatar/avatar_fixture.h"

namespace rot::world::test {
namespace {

// Each test spawns an avatar, feeds it records built by rec() through justCreated or updateData,
// lets fixed steps run with frames() and then reads the avatar's public fields. Some results, such
// as the hit point text, are checked right after the record. The hide settings are checked after a
// step. The socket object comes from the fixture and outlives the avatars of a loop, so a case has
// to write each setting it depends on. An empty handle counts as not active here, so a check for a
// shown element fails on a missing one instead of crashing.
bool active(const ObjectHandle& h) {
    return h.get() && h->activeSelf();
}

TEST_F(AvatarTest, RankAndDisplaySettingsHideOtherPlayersPlates) {
    struct Case {
        const char* what;
        int rank;
        bool hideBars, hideNames, hideChat, own;
        bool names, bars, chat;  // still shown
    };
    const Case cases[] = {
        {"rank 2 sees none", 2, false, false, false, false, false, false, false},
        {"rank 3 sees all", 3, false, false, false, false, true, true, true},
        {"rank 3, bars hidden", 3, true, false, false, false, true, false, true},
        {"rank 3, names hidden", 3, false, true, false, false, false, true, true},
        {"rank 3, chat hidden", 3, false, false, true, false, true, true, false},
        {"own avatar at rank 1", 1, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player_control3& pc = spawn({10, 10, 0}, c.own);
        nlohmann::ordered_json r = {{"name", "Bob"}, {"h", 50}};
        pc.justCreated(rec(r), sock);
        // The sprite gets a name and the elements are switched on by hand, so a hidden result
        // below can only come from the step that runs after the settings change.
        pc.prizeSprite->sprite = "award1";
        pc.ChatMessage->setActive(true);
        sock->_rank = c.rank;
        sock->hideBars = c.hideBars;
        sock->hideNames = c.hideNames;
        sock->hideChat = c.hideChat;
        pc.nicknameObj->setActive(true);
        pc.elements->setActive(true);
        pc.elementsBool = true;
        frames(1);
        EXPECT_EQ(pc.hideNames, !c.names);
        EXPECT_EQ(pc.hideBars, !c.bars);
        // This spells out the chat rule: rank 2 and below or the chat setting hides messages, and
        // the own avatar is exempt. The last row has rank 1 and hideChat set, yet expects false.
        EXPECT_EQ(pc.hideMessages, !c.own && (c.rank <= 2 || c.hideChat));
        EXPECT_EQ(active(pc.nicknameObj), c.names);
        EXPECT_EQ(active(pc.elements), c.bars);
        EXPECT_EQ(pc.elementsBool, c.bars);
        EXPECT_EQ(pc.prizeSprite->sprite.empty(), !c.bars);
        EXPECT_EQ(active(pc.ChatMessage), c.chat);
    }
}

TEST_F(AvatarTest, HpBarColourFollowsTheTeam) {
    // Painted over the template colour, to see that no step recolours the bar.
    const Color untouched = Color::rgba8(1, 2, 3);
    struct Case {
        const char* what;
        bool own;
        std::vector<const char*> teams;
        Color colour;
    };
    const Case cases[] = {
        {"never in a team", false, {}, untouched},
        {"blue, then none", false, {"blue", ""}, Color::rgba8(255, 119, 97)},
        {"red, then none: both are named red",
         false,
         {"blue", "red", ""},
         Color::rgba8(194, 54, 22)},
        // The bar starts out named "red", so joining red from no team changes nothing.
        {"red from the start", false, {"red"}, untouched},
        {"unknown team", false, {"blue", "green"}, Color::rgba8(0, 151, 230)},
        {"own avatar", true, {}, Color::rgba8(76, 209, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player_control3& pc = spawn({10, 10, 0}, c.own);
        // The own avatar's row lists no teams, so no record or step follows in this test and the
        // check reads the colour that spawning left. Painting over it would destroy that value.
        if (!c.own) pc.hpRightBar->color = untouched;
        // A step follows each record, so one team's change is carried through before the next
        // arrives. The history matters: blue then none ends in another colour than blue, red,
        // none.
        for (const char* team : c.teams) {
            pc.updateData(rec({{"team", team}}), sock);
            frames(1);
        }
        EXPECT_EQ(pc.hpRightBar->color, c.colour);
    }
}

TEST_F(AvatarTest, HitPointsNumberAndBar) {
    // Rank 3 is above the rank that hides plates, so the elements checked below depend on the hit
    // points alone until hideBars is set.
    sock->_rank = 3;
    Player_control3& pc = spawn({10, 10, 0});
    pc.updateData(rec({{"h", 57}}), sock);
    EXPECT_EQ(pc.hpValue->text, "57");
    // The fraction is cut off, not rounded up: 0.5 becomes 0, and the plate is hidden just as for
    // a true zero.
    pc.updateData(rec({{"h", 0.5}}), sock);
    EXPECT_EQ(pc.hpValue->text, "0");
    EXPECT_FALSE(active(pc.elements));
    pc.updateData(rec({{"h", 40}}), sock);
    EXPECT_EQ(pc.hpValue->text, "40");
    EXPECT_TRUE(active(pc.elements));

    // The step lets the avatar take over the setting. The pair 0 and 41 then repeats the return
    // from zero that showed the bars above, which must not override the setting.
    sock->hideBars = true;
    frames(1);
    pc.updateData(rec({{"h", 0}}), sock);
    pc.updateData(rec({{"h", 41}}), sock);
    EXPECT_EQ(pc.hpValue->text, "41");
    EXPECT_FALSE(active(pc.elements)) << "hidden bars stay hidden";

    // "hp" is a fraction, apart from the number in "h". It is held between 0 and 1 and scaled to a
    // full width of 2.56, so 0.5 gives 1.28 and 1.7 still gives 2.56. The width does not drop
    // below 0.2, which is what 0 and -1 give.
    for (auto [hp, width] : {std::pair{1.7f, 2.56f}, std::pair{0.5f, 1.28f}, std::pair{0.0f, 0.2f},
                             std::pair{-1.0f, 0.2f}}) {
        pc.updateData(rec({{"hp", hp}}), sock);
        EXPECT_FLOAT_EQ(pc.hpRightBar->size.x, width) << hp;
    }
}

TEST_F(AvatarTest, StatusBarEmptiesOverTheLongestTime) {
    Player_control3& pc = spawn({10, 10, 0});
    GameObject& bg = *pc.statusBarBg.get();
    pc.updateData(rec({{"st", 5}}), sock);
    frames(1);
    EXPECT_TRUE(bg.activeSelf());
    frames(99);  // two seconds in all
    // The 3 seconds left match the running countdown (5 - 2), so the maximum has to stay 5. Taking
    // 3 as the new maximum would make the bar jump back to full.
    pc.updateData(rec({{"st", 3}}), sock);
    EXPECT_FLOAT_EQ(pc.statusBarTimeMax, 5);
    frames(1);
    // One step of 0.02 s takes the 3 seconds to 2.98, and 2.98 / 5 gives a scale of 0.596.
    EXPECT_NEAR(pc.statusBar->transform().localScale.x, 2.98f / 5, 1e-4f);
    // The team value is only filler. What ends the bar is that this record has no "st".
    pc.updateData(rec({{"team", ""}}), sock);
    frames(1);
    EXPECT_FALSE(bg.activeSelf());
    EXPECT_EQ(pc.statusBarTimeMax, 0);
}

TEST_F(AvatarTest, NamePlateShowsClanTagAndNameAndPoolResetClearsIt) {
    Player_control3& pc = spawn({10, 10, 0}, true);
    pc.justCreated(rec({{"name", "Bob"}, {"ct", "AB"}, {"clan", 17}}), sock);
    EXPECT_EQ(pc.NameTMP->text, "<color=#FBFF64>AB</color>\nBob");
    EXPECT_EQ(pc.clanID, 17);
    EXPECT_TRUE(active(pc.nicknameObj));
    // An empty tag removes the colour markup and the line break too, so the name does not start
    // with a blank line.
    pc.updateData(rec({{"ct", ""}}), sock);
    EXPECT_EQ(pc.NameTMP->text, "Bob");

    pc.resetForPool();
    EXPECT_EQ(pc.NameTMP->text, "");
    EXPECT_EQ(pc.playerName, "");
    EXPECT_EQ(pc.clanName, "");
    EXPECT_TRUE(pc.weaponSound->mute());
    EXPECT_EQ(shownDrawings(pc.current_skin_slot), 0) << "the parts are hidden";
    // The same object is used again for another player, as a pool would do, and its three drawings
    // must come back although the record names no skin.
    pc.justCreated(rec({{"name", "Eve"}}), sock);
    EXPECT_EQ(pc.NameTMP->text, "Eve");
    EXPECT_EQ(shownDrawings(pc.current_skin_slot), 3);
}

}  // namespace
}  // namespace rot::world::test
