// The animated figure of the classic template: the state table by weapon code, facing, movement
// and shot; the mirror; weapon entries and tools; the spawn flash in whole steps; shots; and what
// the avatar forwards to it (roll, bike, boat, the new-figure badge, spawn requests).
#include <string>

#include "tests/world/avatar/avatar_fixture.h"
#include "world/avatar/old_char.h"
#include "world/avatar/old_char_template.h"

namespace rot::world::test {
namespace {

// 0.95 s of 0.02 s steps: the figure is hidden on 47 steps and shows on the 48th.
constexpr int kFlashHiddenSteps = 47;

// Most tests here build the figure on a bare object and set its fields directly, so no avatar
// interferes. The figure begins in its spawn flash, so tests of anything else start from
// readyFigure(). The static helpers read back what is visible: animator states, the mirror in the
// sign of the x scale, and the shown weapon entry or tool.
class OldCharTest : public AvatarTest {
  protected:
    oldChar& figure() {
        GameObject& o = h.engine().create("oldCharObj");
        return buildOldChar(h.engine(), o);
    }
    // A figure past its first flash.
    oldChar& readyFigure() {
        oldChar& c = figure();
        frames(kFlashHiddenSteps + 1);
        return c;
    }
    static std::string body(const oldChar& c) { return c.Anim->currentState(); }
    static std::string gun(const oldChar& c) { return c.Anim_gun->currentState(); }
    static float xScale(const oldChar& c) { return c.gameObject().transform().localScale.x; }
    static int shownEntry(const oldChar& c) {
        int shown = -1;
        for (size_t n = 0; n < c.Weapon.size(); ++n)
            if (c.Weapon[n]->activeSelf()) {
                // A gtest ASSERT can only be used in a function returning void, so a second shown
                // entry is reported with EXPECT and the loop goes on.
                EXPECT_EQ(shown, -1) << "two entries shown";
                shown = static_cast<int>(n);
            }
        return shown;
    }
    static int shownTool(const oldChar& c) {
        // A child's own flag can stay set while its parent is off, so the parent is checked first;
        // otherwise a tool that cannot be seen would be reported.
        if (!c.noAnimationTools->activeSelf()) return -1;
        int shown = -1;
        for (size_t n = 0; n < c.noAnimationTools->childCount(); ++n)
            if (c.noAnimationTools->child(static_cast<long long>(n))->activeSelf())
                shown = static_cast<int>(n);
        return shown;
    }
};

TEST_F(OldCharTest, StatesByWeaponFacingMovementAndShot) {
    struct Case {
        const char* code;
        int facing, x, y;
        bool shot;
        const char* body;
        const char* gun;  // nullptr: the weapon animator is not asked
        float scale;
        int entry, tool;  // -1: none shown
    };
    // There is art for the right side only. Facings 1 to 3 are the left ones and reuse the
    // right-hand states with a scale of -4. Movement overrides the facing: "PP" faces 0 but runs
    // (-1, 1), up and to the left, so it plays "W2_run_up-right" mirrored. Codes without an
    // animated weapon use states with no W1 or W2 prefix, and their shot is a "Cast" state that
    // also tells standing from running.
    const Case cases[] = {
        {"AK47", 6, 0, 0, false, "W2_idle_right", "Idle_right", 4, 3, -1},
        {"AK47", 0, 1, 0, false, "W2_run_right", "Run_right", 4, 3, -1},
        {"AK47", 6, 0, 0, true, "W2_shoot_right", "Shoot_right", 4, 3, -1},
        {"P", 0, 0, 0, false, "W1_idle_down", "Idle_down", 4, 1, -1},
        {"P", 2, 0, 0, true, "W1_shoot_right", "Shoot_right", -4, 1, -1},
        {"DGL", 0, -1, 0, false, "W1_run_right", "Run_right", -4, 2, -1},
        {"PP", 0, -1, 1, false, "W2_run_up-right", "Run_up-right", -4, 4, -1},
        {"AWP", 0, 0, -1, false, "W2_run_down", "Run_down", 4, 5, -1},
        {"AWP", 1, 0, 0, false, "W2_idle_down-right", "Idle_down-right", -4, 5, -1},
        {"SWORD", 4, 0, 0, true, "Cast_idle_up", nullptr, 4, -1, 2},
        {"AXE", 0, 1, -1, true, "Cast_run_down-right", nullptr, 4, -1, 0},
        {"ROD", 3, 0, 0, false, "Idle_up-right", nullptr, -4, -1, 4},
        {"CLUB", 2, 0, 0, false, "Idle_right", nullptr, -4, -1, -1},
        {"none", 7, 0, 0, false, "Idle_down-right", nullptr, 4, -1, -1},
        {"none", 5, 0, 0, true, "Cast_idle_up-right", nullptr, 4, -1, -1},
        {"TOXIC", 4, 0, 1, false, "Run_up", nullptr, 4, -1, -1},
        {"bike1", 0, 0, 0, false, "Idle_down", nullptr, 4, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " facing " + std::to_string(c.facing) + " run (" +
                     std::to_string(c.x) + ", " + std::to_string(c.y) + ")" +
                     (c.shot ? " shot" : ""));
        oldChar& f = readyFigure();
        f.setWeaponIntoPlayer(c.code, false);
        f.Vector = c.facing;
        f.Vector_X = c.x;
        f.Vector_Y = c.y;
        // This step settles the figure in its pose before the shot. The single step after the shot
        // is well within its tenth of a second, so the shooting state is still playing when it is
        // read.
        frames(1);
        if (c.shot) {
            f.startShooting();
            frames(1);
        }
        EXPECT_EQ(body(f), c.body);
        if (c.gun) {
            EXPECT_EQ(gun(f), c.gun);
        }
        EXPECT_EQ(xScale(f), c.scale);
        EXPECT_EQ(shownEntry(f), c.entry);
        EXPECT_EQ(shownTool(f), c.tool);
        // Without art each state draws a placeholder frame named after it.
        EXPECT_EQ(f.character->sprite, c.body);
        // The weapon's placeholder frame also carries the code, as in "AK47_Idle_right", which
        // tells apart weapons that share state names.
        if (c.gun && c.entry > 0) {
            EXPECT_EQ(f.Weapon[static_cast<size_t>(c.entry)]->get<SpriteRenderer>()->sprite,
                      std::string(c.code) + "_" + c.gun);
        }
        h.engine().destroy(f.gameObject());
    }
}

TEST_F(OldCharTest, TheMirrorFollowsTheSideAndUpOrDownKeepsIt) {
    oldChar& f = readyFigure();
    f.Vector = 2;
    frames(1);
    EXPECT_EQ(body(f), "Idle_right");
    EXPECT_EQ(xScale(f), -4);
    // Down and up have no side of their own, so the mirror from the last sideways facing stays.
    // Resetting it would flip the figure each time it turned from left to up or down.
    for (int facing : {0, 4}) {
        f.Vector = facing;
        frames(1);
        EXPECT_EQ(xScale(f), -4) << facing;
    }
    f.Vector = 6;
    frames(1);
    EXPECT_EQ(xScale(f), 4);
    EXPECT_TRUE(f.isRight);
}

TEST_F(OldCharTest, StatesSwitchOnlyOnChange) {
    oldChar& f = readyFigure();
    f.setWeaponIntoPlayer("AK47", false);
    f.Vector_X = 1;
    frames(1);
    const int body = f.Anim->stateEntries(), gun = f.Anim_gun->stateEntries();
    // The counters rise on each entry into a state. If a step entered the current state again, the
    // animation would restart every time and stay near its first frame.
    frames(20);
    EXPECT_EQ(f.Anim->stateEntries(), body);
    EXPECT_EQ(f.Anim_gun->stateEntries(), gun);
    f.setWeaponIntoPlayer("AK47", false);  // the same code: nothing
    frames(1);
    EXPECT_EQ(f.Anim_gun->stateEntries(), gun);
    // A restart brings the current movement back at once, also when it plays already.
    f.Fix_animation();
    EXPECT_EQ(f.Anim->stateEntries(), body + 1);
    EXPECT_EQ(f.Anim->normalizedTime(), 0.0f);
}

TEST_F(OldCharTest, WeaponEntries) {
    oldChar& f = readyFigure();
    f.setWeaponIntoPlayer("none", false);  // index 0 at first changes nothing
    EXPECT_EQ(shownEntry(f), -1);
    EXPECT_FALSE(f.Active_weapon);
    f.setWeaponIntoPlayer("AK47", false);
    EXPECT_EQ(shownEntry(f), 3);
    // The gun animator has to follow the shown entry. A handle left on the previous weapon would
    // play states on a hidden object.
    EXPECT_EQ(f.Anim_gun.get(), f.Weapon[3]->get<Animator>());
    f.setWeaponIntoPlayer("P", false);
    EXPECT_EQ(shownEntry(f), 1);
    EXPECT_EQ(f.Anim_gun.get(), f.Weapon[1]->get<Animator>());
    // Here entry 0 is shown, while in the state table the same code shows none. A fresh figure is
    // already at index 0, so nothing switches, but coming from entry 1 the change is real.
    f.setWeaponIntoPlayer("SWORD", false);
    EXPECT_EQ(shownEntry(f), 0);
    EXPECT_EQ(shownTool(f), 2);
    f.setWeaponIntoPlayer("BAT", false);
    EXPECT_EQ(shownTool(f), 3);
    EXPECT_FALSE(f.noAnimationTools->child(2)->activeSelf());
    f.setWeaponIntoPlayer("DGL", false);
    EXPECT_FALSE(f.noAnimationTools->activeSelf());
    f.changeWeapon(-1);  // the last entry
    EXPECT_EQ(f.N_w, 5);
    EXPECT_EQ(shownEntry(f), 5);
    // A weapon list shorter than the codes ask for shows nothing, and breaks nothing.
    f.Weapon.resize(2);
    // The index is stored even though the list ends before it, so N_w is 4 while the handle to the
    // active weapon stays empty. Code that uses the weapon must go by the handle and not by the
    // index.
    f.setWeaponIntoPlayer("PP", false);
    EXPECT_EQ(f.N_w, 4);
    EXPECT_FALSE(f.Active_weapon);
}

TEST_F(OldCharTest, TheSpawnFlashHidesTheFigureForWholeSteps) {
    oldChar& f = figure();
    // Weapon and facing are set while the figure is hidden. They must not be lost, since the first
    // visible step already has to show the matching states.
    f.setWeaponIntoPlayer("AK47", false);
    f.Vector = 6;
    frames(1);
    EXPECT_FALSE(f.character->enabled());
    EXPECT_FALSE(f.Weapons->activeSelf());
    EXPECT_TRUE(f.energyAttack->activeSelf());
    // One step has run already, so this completes the 47 hidden ones, 0.94 s in all. The next step
    // reaches 0.96 s and passes the 0.95 s of the flash.
    frames(kFlashHiddenSteps - 1);
    EXPECT_FALSE(f.character->enabled());
    frames(1);
    EXPECT_TRUE(f.character->enabled());
    EXPECT_TRUE(f.Weapons->activeSelf());
    EXPECT_FALSE(f.energyAttack->activeSelf());
    EXPECT_EQ(body(f), "W2_idle_right");
    EXPECT_EQ(gun(f), "Idle_right");

    // A request during a running flash starts it again.
    f.spawnToggle();
    frames(20);
    f.spawnToggle();
    // Had the second request been ignored, the first flash would have ended 28 steps from here.
    // Still being hidden after 47 shows that the time is counted from the second request.
    frames(kFlashHiddenSteps);
    EXPECT_FALSE(f.character->enabled());
    frames(1);
    EXPECT_TRUE(f.character->enabled());
}

TEST_F(OldCharTest, OneShotPerTenthOfASecondThenBackToTheMovement) {
    oldChar& f = readyFigure();
    f.setWeaponIntoPlayer("P", false);
    f.Vector = 0;
    frames(1);
    f.startShooting();
    // The shot state is entered inside the call, before any step runs.
    EXPECT_EQ(body(f), "W1_shoot_down");
    const int entries = f.Anim->stateEntries();
    frames(2);  // 0.04 s, then a second request
    f.startShooting();
    EXPECT_EQ(f.Anim->stateEntries(), entries);
    frames(2);
    EXPECT_EQ(body(f), "W1_shoot_down") << "the shot holds its state";
    // Six steps make 0.12 s since the first request, so the shot is over. If the second request
    // had restarted the time at 0.04 s, the shot would last until 0.14 s and still be running
    // here.
    frames(2);
    EXPECT_FALSE(f.isShooting);
    EXPECT_EQ(body(f), "W1_idle_down");
    EXPECT_EQ(gun(f), "Idle_down");
}

TEST_F(OldCharTest, DirectionsOutsideTheirRangeChangeNothing) {
    oldChar& f = readyFigure();
    f.setWeaponIntoPlayer("AK47", false);
    f.Vector = 2;
    frames(1);
    const int entries = f.Anim->stateEntries();
    // Each part of the movement pair may be -1, 0 or 1. The last pair has a valid x beside a bad
    // y, so it shows that one bad part discards the whole pair.
    for (auto [x, y] : {std::pair{2, 0}, std::pair{0, -7}, std::pair{-1, 3}}) {
        f.Vector_X = x;
        f.Vector_Y = y;
        frames(1);
        // A restart normally enters the state again even when it is already playing. With a bad
        // pair it must not, so the entry count stays the same.
        f.Fix_animation();
        EXPECT_EQ(f.Vector, 2);
        EXPECT_EQ(body(f), "W2_idle_right");
        EXPECT_EQ(f.Anim->stateEntries(), entries);
    }
}

TEST_F(OldCharTest, TheClassicAvatarForwardsToItsFigure) {
    // The own avatar: its running state is the movement step's, which the test plays.
    Player_control3& pc = spawn({10, 10, 0}, true, kClassicPlayerTemplate);
    // These two checks stop the test on failure, because the pointer is dereferenced all the way
    // down.
    ASSERT_TRUE(pc.isOldChar);
    oldChar* f = pc.oldCharRef.get();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(pc.newRankObj->activeSelf()) << "hidden on the first step";
    // The skin number is sent on purpose: the classic avatar must not start drawing parts for it
    // beside the figure.
    pc.updateData(rec({{"w", "AK47"}, {"sk", 2}}), sock);
    frames(kFlashHiddenSteps + 2);
    EXPECT_EQ(f->weaponOn, "AK47");
    EXPECT_EQ(shownEntry(*f), 3);
    EXPECT_EQ(shownDrawings(pc.skin_slot), 0) << "no parts are drawn";
    EXPECT_FALSE(pc.noSkinChar->activeSelf());
    EXPECT_TRUE(f->character->enabled());

    // Running right, then a shot.
    pc.setAnimation("run-right", 1);
    // The flag is set by hand because setAnimation supplies only the direction, and the figure's
    // movement depends on both.
    pc.isRunningBool = true;
    frames(4);
    EXPECT_EQ(f->Vector_X, 1);
    EXPECT_EQ(body(*f), "W2_run_right");
    pc.startShooting();
    frames(2);
    EXPECT_EQ(body(*f), "W2_shoot_right");
    EXPECT_EQ(gun(*f), "Shoot_right");

    // A roll and a bike hide the figure; it comes back after them.
    pc.updateData(rec({{"w", "bike1"}}), sock);
    frames(3);
    EXPECT_FALSE(pc.oldCharObjRef->activeSelf());
    pc.updateData(rec({{"w", "P"}}), sock);
    frames(3);
    EXPECT_TRUE(pc.oldCharObjRef->activeSelf());
    EXPECT_EQ(shownEntry(*f), 1);
    // The roll is started through its flag alone and has to end by itself: after 60 more steps,
    // 1.2 s, the figure must be back without another record.
    pc.isRolling = true;
    frames(2);
    EXPECT_FALSE(pc.oldCharObjRef->activeSelf());
    frames(60);
    EXPECT_TRUE(pc.oldCharObjRef->activeSelf());

    // The HUD's spawn request through the controller's view of the avatar.
    game::AvatarControl& control = pc;
    control.spawnToggle();
    frames(1);
    EXPECT_FALSE(f->character->enabled());
    EXPECT_TRUE(f->energyAttack->activeSelf());
}

TEST_F(OldCharTest, TheDrawnTemplateHasNoFigureAndIgnoresSpawnRequests) {
    Player_control3& pc = spawn({10, 10, 0});
    EXPECT_FALSE(pc.isOldChar);
    EXPECT_FALSE(pc.oldCharRef);
    // There is no figure to pass the request to, so the call must do nothing and leave the
    // avatar's drawings showing.
    pc.spawnToggle();
    frames(1);
    // Either the skin parts or the drawing for no skin may be the visible one, so the two counts
    // are added.
    EXPECT_GT(shownDrawings(pc.skin_slot) + shownDrawings(pc.noSkinChar), 0);
}

}  // namespace
}  // namespace rot::world::test
