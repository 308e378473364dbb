/*
 * Turns way numbers and hit points into what a visual shows, and plays the creatures' sounds. Each
 * setDirection compares the new way with the stored one and touches sprites only on a change. The
 * fixed steps advance a SoundCycle and play the clip it hands back. Handles are resolved at each
 * use, and a target that is gone is skipped.
 */
#include "world/objects/creatures.h"

#include <string>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::world {

namespace {

constexpr float kSpawnSoundVolume = 0.05f;
constexpr float kMovementSoundVolume = 0.02f;
constexpr float kSpawnSoundPeriod = 3;
constexpr float kDueWithin = 0.001f;

void setShown(const ObjectHandle& o, bool shown) {
    if (GameObject* g = o.get()) g->setActive(shown);
}

// One-shot on `source`, at the spawn sounds' volume.
void playSpawnSound(AudioSource* source, std::string_view clip) {
    // An empty clip is the usual case: SoundCycle::step returns one on each step between sounds.
    if (source && !clip.empty()) source->playOneShot(clip, kSpawnSoundVolume);
}

}  // namespace

void BarHolder::setHP(float fraction) {
    if (hpBarScript* bar = _hpBarScript.get()) bar->setHP(fraction);
}

void BarHolder::setHPText(int value) {
    if (hpBarScript* bar = _hpBarScript.get()) bar->setHPText(value);
}

void WaySprites::show(int way) const {
    setShown(left, way == 0);
    setShown(right, way == 1);
    setShown(down, way == 2);
    setShown(up, way == 3);
}

// With count 3 and wrapTo 2, as the zombie passes, the clips run 1, 2, 3, 2, 3, so the first plays
// once; the wolf's 2 and 1 give 1, 2, 1, 2. The returned view points into `clips`, which must
// outlive its use.
std::string_view SoundCycle::step(float dt, const std::array<std::string, 3>& clips, int count,
                                  int wrapTo) {
    targetTime -= dt;
    // Summing float steps leaves a remainder of a few microseconds; counting it as due keeps the
    // 3 s period to the step instead of drifting one step late per sound.
    if (targetTime > kDueWithin) return {};
    targetTime = kSpawnSoundPeriod;
    const int n = currentJustSpawnedSound;
    currentJustSpawnedSound = n >= count ? wrapTo : n + 1;
    return n >= 1 && n <= count ? std::string_view(clips[static_cast<std::size_t>(n - 1)])
                                : std::string_view();
}

void Turret::setDirection(int way) {
    if (way == direction) return;
    // Both sets are hidden because, after setAttack has flipped isAttack, the sprite still showing
    // belongs to the other set.
    disableAll();
    (isAttack ? attack : plain).show(way);
    direction = way;
}

void Turret::setAttack(bool value) {
    isAttack = value;
    const int old = direction;
    // Clearing the direction gets past the early return in setDirection. If no direction was set
    // yet, the old value is -1 too, so nothing is drawn and the new set first appears with the
    // next way.
    direction = -1;
    setDirection(old);
}

void Turret::disableAll() const {
    plain.hide();
    attack.hide();
}

void Wolf::setDirection(int way) {
    if (way == direction) return;
    ways.show(way);
    // Any way outside 0..3 hides both shadows along with the way sprites.
    setShown(shadowHor, way == 0 || way == 1);
    setShown(shadowVert, way == 2 || way == 3);
    direction = way;
}

void Wolf::fixedUpdate() {
    playSpawnSound(gameObject().get<AudioSource>(),
                   sounds.step(engine().deltaTime(), JustSpawnedSound, 2, 1));
}

void zombieScript::setDirection(int way) {
    if (way == direction) return;
    ways.show(way);
    direction = way;
}

void zombieScript::start() {
    GameObject* o = MovementSoundObj.get();
    AudioSource* steps = o ? o->get<AudioSource>() : nullptr;
    if (!steps) return;
    steps->setClip(MovementSound);
    steps->setLoop(true);
    steps->setVolume(kMovementSoundVolume);
    steps->play();
}

void zombieScript::fixedUpdate() {
    playSpawnSound(audSource.get(), sounds.step(engine().deltaTime(), JustSpawnedSound, 3, 2));
}

void PetHolder::setName(std::string_view name) const {
    if (TextMesh* t = nameTag.get()) t->text = name;
}

void PetHolder::disableAll() const {
    setShown(shadow_hor, false);
    setShown(shadow_vert, false);
    idle.hide();
    run.hide();
}

void flag::setHP(float coef) {
    log::debug("[objects] flag hp " + formatFloatShortest(coef));
    // The qualified call reaches the base version; a plain setHP would call this override again
    // without end.
    BarHolder::setHP(coef);
}

void flag::setHPText(int value) {
    log::debug("[objects] flag hp " + std::to_string(value) + "_");
    BarHolder::setHPText(value);
}

}  // namespace rot::world
