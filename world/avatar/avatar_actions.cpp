// Shots, rolls, weapons and the avatar's sounds.
#include "platform/core/game_object.h"
#include "world/avatar/part_groups.h"
#include "world/avatar/player_control3.h"
#include "world/avatar/weapon_codes.h"

namespace rot::world {
namespace {

// Sets the clip only when it changes, so a refresh builds no string.
void useClip(AudioSource& source, const std::string& clip) {
    if (source.clip() != clip) source.setClip(clip);
}

// The clip is a pointer to member, so the table can be constexpr while the clip name itself is
// read from the player's own clips at lookup.
struct GroundSound {
    int type;
    std::string AvatarClips::*clip;
    float volume;
};

constexpr GroundSound kGroundSounds[] = {
    {1, &AvatarClips::GrassRunningSound, 0.05f},
    {2, &AvatarClips::SandRunningSound, 0.15f},
    {3, &AvatarClips::GravyRunningSound, 0.15f},
};

}  // namespace

// Can be called repeatedly during a run: a source already playing is not restarted. With no ground
// sound chosen yet it does nothing.
void Player_control3::startFootsteps() {
    AudioSource* s = RunningSound.get();
    if (!s || CurrentRunningSound.empty()) return;
    useClip(*s, CurrentRunningSound);
    s->setLoop(true);
    if (!s->isPlaying()) s->play();
}

void Player_control3::playRun(bool isPlaying) {
    if (isPlaying) {
        startFootsteps();
        return;
    }
    if (AudioSource* s = RunningSound.get()) {
        s->setLoop(false);
        s->stop();
    }
}

void Player_control3::startShooting() {
    if (AudioSource* s = weaponSound.get()) {
        useClip(*s, clips.*shotClipOf(currentWeapon));
        s->setVolume(0.2f);
        s->setMute(false);
        // The cooldown must be below zero, so exactly 0 still blocks the sound. changeWeaponSound
        // uses the same counter, so its 0.5 also holds back the first shots after a change.
        if (weaponAudioPlayCd < 0) {
            weaponAudioPlayCd = 0.25f;
            s->play();
        }
    }
    animationState = "shoot";
    const WeaponClass weaponClass = Weapon0_on   ? WeaponClass::W0
                                    : Weapon1_on ? WeaponClass::W1
                                    : Weapon2_on ? WeaponClass::W2
                                                 : WeaponClass::None;
    shootingTimer = shotDuration(isOldChar, weaponClass);
    // Only the first shot of a series clears the figure. Playing "none" also replaces the cached
    // flash name, so the flash starts again even when weapon and facing are unchanged.
    if (!isShooting) {
        disableAllPlayer();
        playAnimation(flashA.get(), "none");
        GameObject* weapon = current_weapon_slot.get();
        if (weapon && weapon->childCount() >= 3) disableAllForObject(weapon->child(2));
    }
    // Must be set before setAnimationNew, which reads it to choose the shooting state and to let
    // the muzzle flash play.
    isShooting = true;
    setAnimationNew(animationState);
}

// The timer is cleared first because setAnimationNew draws no outfit while it is above zero.
void Player_control3::stopRolling() {
    rollingTimeLeft = 0;
    hideRollFigure();
    Animation_hero();
}

// An unknown code gives "none" with all three flags false. At most one flag is ever true after
// this call, so code that tests them may do so in any order.
void Player_control3::changeWeapon(std::string_view title) {
    const WeaponCode* w = weaponOfCode(title);
    currentWeapon = w ? w->currentWeapon : "none";
    const WeaponClass weaponClass = w ? w->weaponClass : WeaponClass::None;
    Weapon0_on = weaponClass == WeaponClass::W0;
    Weapon1_on = weaponClass == WeaponClass::W1;
    Weapon2_on = weaponClass == WeaponClass::W2;
    stopRolling();
}

void Player_control3::changeWeaponSound() {
    AudioSource* s = weaponSound.get();
    if (!s) return;
    const WeaponCode* w = weaponOfName(currentWeapon);
    const bool hasClip = w && w->changeClip;
    if (hasClip) useClip(*s, clips.*(w->changeClip));
    // A weapon named "none" leaves before the volume changes; one without a change clip gets the
    // volume but plays nothing.
    if (currentWeapon == "none") return;
    s->setVolume(0.05f);
    if (!hasClip) return;
    s->setMute(false);
    if (weaponAudioPlayCd < 0) {
        weaponAudioPlayCd = 0.5f;
        s->play();
    }
}

void Player_control3::setWeaponIntoPlayer(std::string_view code, bool justSpawned) {
    // Repeating the current code changes nothing, so it neither ends a roll nor plays the change
    // sound.
    if (weaponOn == code) return;
    isBike = false;
    isBoat = false;
    weaponOn.assign(code);
    if (code == "bike" || code == "bike1" || code == "bike2") {
        bikeType = code == "bike" ? 0 : code == "bike1" ? 1 : 2;
        isBike = true;
    } else if (code == "boat") {
        isBoat = true;
    } else {
        changeWeapon(code);
    }
    if (!justSpawned) changeWeaponSound();
}

// The volume applies at once, but the clip reaches the source at the next startFootsteps. A type
// missing from the table keeps the previous sound and is still remembered as current.
void Player_control3::setGroundType(int i) {
    if (i == CurrentRunningSoundID) return;
    for (const GroundSound& g : kGroundSounds) {
        if (g.type != i) continue;
        CurrentRunningSound = clips.*g.clip;
        if (AudioSource* s = RunningSound.get()) s->setVolume(g.volume);
    }
    CurrentRunningSoundID = i;
}

void Player_control3::moneySound() {
    if (AudioSource* s = audSource.get()) {
        useClip(*s, clips.MoneySound);
        s->setVolume(0.15f);
        s->play();
    }
}

// Shares its source with moneySound, so whichever comes later replaces the other's clip.
void Player_control3::artefactPickupSound() {
    if (AudioSource* s = audSource.get()) {
        useClip(*s, clips.ArtefactPickupSound);
        s->setVolume(0.15f);
        s->play();
    }
}

void Player_control3::spawnToggle() {
    if (!isOldChar) return;
    if (oldChar* figure = oldCharRef.get()) figure->spawnToggle();
}

}  // namespace rot::world
