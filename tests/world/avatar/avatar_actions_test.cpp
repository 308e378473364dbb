// Shots, rolls, weapon codes and the avatar's sounds.
#include <cmath>
#include <string>

#include "tests/world/avatar/avatar_fixture.h"

namespace rot::world::test {
namespace {

// The shot and weapon-change cooldown starts at 0.25 s; this many steps take it below zero.
constexpr int kCooldownSteps = 13;

// Matches the clip name exactly and counts everything recorded since the last clear().
int playsOf(const RecordingAudioBackend& audio, const std::string& clip) {
    int n = 0;
    for (const auto& e : audio.plays())
        if (e.clip == clip) ++n;
    return n;
}

TEST_F(AvatarTest, ShotLastsByWeaponClass) {
    struct Case {
        const char* code;
        bool oldChar;
        float timer;
    };
    const Case cases[] = {{"AXE", false, 0.25f},
                          {"P", false, 0.35f},
                          {"AK47", false, 0.35f},
                          {"none", false, 0.65f},
                          {"AK47", true, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.oldChar ? " animator figure" : ""));
        Player_control3& pc = spawn({10, 10, 0});
        pc.isOldChar = c.oldChar;
        pc.updateData(rec({{"w", c.code}}), sock);
        // Cleared first, so that the later check proves the end of the shot gives movement back.
        pc.canPlayerMove = false;
        pc.startShooting();
        EXPECT_TRUE(pc.isShooting);
        EXPECT_EQ(pc.animationState, "shoot");
        EXPECT_FLOAT_EQ(pc.shootingTimer, c.timer);
        // Half steps round up: 0.25 s is 12.5 steps, so 13. The shot must still run after 12 steps
        // (0.24 s) and be over after 14 (0.28 s), which leaves one step of tolerance on each side.
        const int steps = static_cast<int>(std::lround(c.timer / 0.02f));
        frames(steps - 1);
        EXPECT_TRUE(pc.isShooting);
        frames(2);
        EXPECT_FALSE(pc.isShooting);
        EXPECT_TRUE(pc.canPlayerMove);
        frames(3);
        EXPECT_EQ(pc.flashA->currentState(), "none") << "the next tick draws no flash";
    }
}

// A second shot 5 steps (0.1 s) after the first falls inside the 0.25 s cooldown and adds no
// sound; after 13 steps (0.26 s) it is heard, giving two.
TEST_F(AvatarTest, ShotsShareOneSoundCooldown) {
    for (auto [gap, sounds] : {std::pair{5, 1}, std::pair{13, 2}}) {
        SCOPED_TRACE(gap);
        h.audio().clear();
        Player_control3& pc = spawn({10, 10, 0});
        // Without this wait the new avatar's own starting cooldown would silence the first shot as
        // well.
        frames(kCooldownSteps);
        pc.startShooting();
        frames(gap);
        pc.startShooting();
        EXPECT_EQ(playsOf(h.audio(), "meleeHit2"), sounds);
    }
}

// Codes are case-sensitive: "AXE" selects meleeHit1, while "axe" gets meleeHit2, the same clip as
// "none".
TEST_F(AvatarTest, ShotClipByWeapon) {
    struct Case {
        const char* code;
        const char* clip;
    };
    const Case cases[] = {{"SHOTGUN", "meleeHit1"}, {"none", "meleeHit2"}, {"P", "GlockShot"},
                          {"RPG", "RPGShot"},       {"AXE", "meleeHit1"},  {"axe", "meleeHit2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Player_control3& pc = spawn({10, 10, 0});
        pc.updateData(rec({{"w", c.code}}), sock);
        // Muted beforehand, so the last check shows that shooting itself lifts the mute.
        pc.weaponSound->setMute(true);
        pc.startShooting();
        EXPECT_EQ(pc.weaponSound->clip(), c.clip);
        EXPECT_FLOAT_EQ(pc.weaponSound->volume(), 0.2f);
        EXPECT_FALSE(pc.weaponSound->mute());
    }
}

// The volume tells two silent cases apart: AXE to RPG still lowers it to 0.05 though no clip
// plays, while AK47 to none leaves it at 1.
TEST_F(AvatarTest, WeaponChangeSound) {
    struct Case {
        const char* from;
        const char* to;
        const char* clip;  // played, or "" for silence
        float volume;
    };
    const Case cases[] = {{"AXE", "RPG", "", 0.05f},
                          {"AXE", "AK47", "AK47Reload", 0.05f},
                          {"P", "DGL", "DeagleReload", 0.05f},
                          {"AK47", "none", "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Player_control3& pc = spawn({10, 10, 0});
        pc.justCreated(rec({{"w", c.from}}), sock);  // a first record plays nothing
        // Lets the cooldown run out, so that a silent case is due to the weapon and not to the
        // timer.
        frames(kCooldownSteps);
        h.audio().clear();
        pc.updateData(rec({{"w", c.to}}), sock);
        EXPECT_FLOAT_EQ(pc.weaponSound->volume(), c.volume);
        const auto plays = h.audio().plays();
        if (*c.clip) {
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays[0].clip, c.clip);
        } else {
            EXPECT_TRUE(plays.empty());
        }
    }
}

// Vehicle codes arrive in the same "w" field as weapons, but change only the vehicle state: after
// "bike", "bike2" and "boat" the name and class flag from AK47 must still stand. The steps build
// on each other, so their order matters.
TEST_F(AvatarTest, WeaponCodesSetNameAndClassVehiclesKeepThem) {
    Player_control3& pc = spawn({10, 10, 0});
    pc.updateData(rec({{"w", "AK47"}}), sock);
    EXPECT_EQ(pc.currentWeapon, "ak47");
    EXPECT_TRUE(pc.Weapon2_on);
    for (auto [code, bikeType] : {std::pair{"bike", 0}, std::pair{"bike2", 2}}) {
        pc.updateData(rec({{"w", code}}), sock);
        EXPECT_TRUE(pc.isBike);
        EXPECT_EQ(pc.bikeType, bikeType);
        EXPECT_EQ(pc.currentWeapon, "ak47");
        EXPECT_TRUE(pc.Weapon2_on);
    }
    pc.updateData(rec({{"w", "boat"}}), sock);
    EXPECT_TRUE(pc.isBoat);
    EXPECT_FALSE(pc.isBike);
    // A weapon code ends the vehicle state and moves the class flag, here from Weapon2_on to
    // Weapon1_on.
    pc.updateData(rec({{"w", "P"}}), sock);
    EXPECT_EQ(pc.currentWeapon, "glock");
    EXPECT_TRUE(pc.Weapon1_on);
    EXPECT_FALSE(pc.Weapon2_on);
    EXPECT_FALSE(pc.isBoat);
    // Unlike a vehicle code, "stick" doesn't keep the glock: the name becomes "none" and the three
    // class flags are off.
    pc.updateData(rec({{"w", "stick"}}), sock);
    EXPECT_EQ(pc.currentWeapon, "none");
    EXPECT_FALSE(pc.Weapon0_on || pc.Weapon1_on || pc.Weapon2_on);
}

// Of the two iR values tried, 1 requests a roll and 2 doesn't. The request only sets isRolling;
// the next step consumes that flag and starts the 0.65 s timer.
TEST_F(AvatarTest, RollRunsFromTheNextStepUntilItsTimeOrAWeaponChange) {
    Player_control3& pc = spawn({10, 10, 0});
    pc.updateData(rec({{"iR", 2}}), sock);
    EXPECT_FALSE(pc.isRolling);
    pc.updateData(rec({{"iR", 1}}), sock);
    EXPECT_TRUE(pc.isRolling);
    frames(1);
    EXPECT_FALSE(pc.isRolling);
    EXPECT_FLOAT_EQ(pc.rollingTimeLeft, 0.65f);
    EXPECT_EQ(shownDrawings(pc.current_roll_slot), 1);
    // From the next animation tick the roll figure shows alone.
    frames(3);
    EXPECT_EQ(shownDrawings(pc.current_skin_slot), 0);
    EXPECT_EQ(shownDrawings(pc.current_roll_slot), 1);
    // The step that started the roll left the full 0.65 s. With the 3 steps above, these 29 make
    // 32, or 0.64 s, so about 0.01 s remains; two more steps pass the end, and the timer must then
    // read exactly 0, not a negative rest.
    frames(29);
    EXPECT_GT(pc.rollingTimeLeft, 0);
    frames(2);
    EXPECT_EQ(pc.rollingTimeLeft, 0);
    EXPECT_EQ(shownDrawings(pc.current_roll_slot), 0);
    EXPECT_EQ(shownDrawings(pc.current_skin_slot), 3);

    // The second roll is cut short: one step starts it and four more leave about 0.57 s. The
    // weapon change must then zero the timer and swap the figures back at once, as no frame runs
    // before the checks.
    pc.updateData(rec({{"iR", 1}}), sock);
    frames(5);
    pc.updateData(rec({{"w", "AXE"}}), sock);
    EXPECT_EQ(pc.rollingTimeLeft, 0);
    EXPECT_EQ(shownDrawings(pc.current_roll_slot), 0);
    EXPECT_EQ(shownDrawings(pc.current_skin_slot), 3);
}

// Types 2 and 4 share the sand clip and type 1 uses grass, each clip with its own volume.
TEST_F(AvatarTest, GroundTypeChoosesTheFootsteps) {
    Player_control3& pc = spawn({10, 10, 0}, true);
    AudioSource& steps = *pc.RunningSound.get();
    pc.setGroundType(2);
    EXPECT_EQ(pc.CurrentRunningSound, "SandRunningSound");
    EXPECT_FLOAT_EQ(steps.volume(), 0.15f);
    // An odd volume serves as a marker: if the repeated call did its work again, it would go back
    // to 0.15.
    steps.setVolume(0.9f);
    pc.setGroundType(2);
    EXPECT_FLOAT_EQ(steps.volume(), 0.9f) << "the same ground changes nothing";
    pc.setGroundType(4);
    EXPECT_EQ(pc.CurrentRunningSound, "SandRunningSound");
    // The id is tracked apart from the clip, so it changes even when the sound stays the same.
    EXPECT_EQ(pc.CurrentRunningSoundID, 4);
    pc.setGroundType(1);
    EXPECT_EQ(pc.CurrentRunningSound, "GrassRunningSound");
    EXPECT_FLOAT_EQ(steps.volume(), 0.05f);

    pc.playRun(true);
    // The repeated call must not restart the loop. Exactly one recorded play also shows that
    // choosing the ground started no sound by itself.
    pc.playRun(true);
    ASSERT_EQ(h.audio().plays().size(), 1u);
    EXPECT_EQ(h.audio().plays()[0].clip, "GrassRunningSound");
    EXPECT_TRUE(h.audio().plays()[0].loop);
    pc.playRun(false);
    EXPECT_FALSE(steps.isPlaying());
}

// The calls come back to back with no frame between them, yet both sounds must be recorded, in
// call order: neither waits for a step or holds back the other.
TEST_F(AvatarTest, PickupSounds) {
    Player_control3& pc = spawn({10, 10, 0}, true);
    pc.moneySound();
    pc.artefactPickupSound();
    const auto plays = h.audio().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "MoneySound");
    EXPECT_EQ(plays[1].clip, "ArtefactPickupSound");
    EXPECT_FLOAT_EQ(plays[1].volume, 0.15f);
}

}  // namespace
}  // namespace rot::world::test
