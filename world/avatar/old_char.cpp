/*
 * Chooses and plays the animator states of the classic figure from its run direction, facing and
 * weapon class. A weapon code sets the class flags and shows one weapon entry or tool; the fixed
 * step then runs down the shot and flash timers, updates the facing and picks the movement state.
 * Two paths start states: Animation_hero asks for the current one each step, while Fix_animation
 * restarts it when a weapon, a shot or the flash has broken the flow. The state tables are indexed
 * unchecked, so a facing goes through drawnFacing or directionOfTravel first.
 */
#include "world/avatar/old_char.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "world/motion/facing.h"

namespace rot::world {

namespace {

// [action][direction]: down, down-right, right, up-right, up.
constexpr std::string_view kBodyStates[kBodyActions][kDrawnDirections] = {
    {"W1_run_down", "W1_run_down-right", "W1_run_right", "W1_run_up-right", "W1_run_up"},
    {"W2_run_down", "W2_run_down-right", "W2_run_right", "W2_run_up-right", "W2_run_up"},
    {"Run_down", "Run_down-right", "Run_right", "Run_up-right", "Run_up"},
    {"W1_idle_down", "W1_idle_down-right", "W1_idle_right", "W1_idle_up-right", "W1_idle_up"},
    {"W2_idle_down", "W2_idle_down-right", "W2_idle_right", "W2_idle_up-right", "W2_idle_up"},
    {"Idle_down", "Idle_down-right", "Idle_right", "Idle_up-right", "Idle_up"},
    {"W1_shoot_down", "W1_shoot_down-right", "W1_shoot_right", "W1_shoot_up-right", "W1_shoot_up"},
    {"W2_shoot_down", "W2_shoot_down-right", "W2_shoot_right", "W2_shoot_up-right", "W2_shoot_up"},
    {"Cast_run_down", "Cast_run_down-right", "Cast_run_right", "Cast_run_up-right", "Cast_run_up"},
    {"Cast_idle_down", "Cast_idle_down-right", "Cast_idle_right", "Cast_idle_up-right",
     "Cast_idle_up"},
};
constexpr std::string_view kGunStates[kGunActions][kDrawnDirections] = {
    {"Run_down", "Run_down-right", "Run_right", "Run_up-right", "Run_up"},
    {"Idle_down", "Idle_down-right", "Idle_right", "Idle_up-right", "Idle_up"},
    {"Shoot_down", "Shoot_down-right", "Shoot_right", "Shoot_up-right", "Shoot_up"},
};

// By facing 0..7: the drawn direction and the mirror (-1 left, 1 right, 0 unchanged).
constexpr DrawnFacing kFacings[8] = {{0, 0}, {1, -1}, {2, -1}, {3, -1},
                                     {4, 0}, {3, 1},  {2, 1},  {1, 1}};

// An empty handle is skipped, so a figure with no weapon animator still animates its body.
void play(const Handle<Animator>& animator, std::string_view state, bool restart) {
    if (Animator* a = animator.get()) restart ? a->playFromStart(state) : a->play(state);
}

void setShown(const ObjectHandle& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

// The direction must be 0..4; callers holding a drawnFacing result test for -1 before they come
// here.
std::string_view bodyState(BodyAction action, int direction) {
    return kBodyStates[static_cast<int>(action)][direction];
}

std::string_view gunState(GunAction action, int direction) {
    return kGunStates[static_cast<int>(action)][direction];
}

DrawnFacing drawnFacing(int vector) {
    if (vector < 0 || vector > 7) return {};
    return kFacings[vector];
}

int weaponEntryOf(std::string_view code) {
    if (code == "AK47") return 3;
    if (code == "AWP") return 5;
    if (code == "PP") return 4;
    if (code == "DGL") return 2;
    if (code == "P") return 1;
    return 0;
}

int toolOf(std::string_view code) {
    constexpr std::string_view kTools[] = {"AXE", "PICKAXE", "SWORD", "BAT", "ROD"};
    for (int i = 0; i < 5; ++i)
        if (code == kTools[i]) return i;
    return -1;
}

// The class flags must be set before changeWeapon, which restarts the animation and reads them.
// "AK47" sets Weapon2_on and then shows entry 3; "AXE" clears both flags, shows tool 0 and selects
// entry 0.
void oldChar::setWeaponIntoPlayer(std::string_view code, bool) {
    if (weaponOn == code) return;
    weaponOn.assign(code);
    setWeaponOn(code);
    changeWeapon(weaponEntryOf(code));
}

void oldChar::setWeaponOn(std::string_view code) {
    setShown(noAnimationTools, false);
    if (code == "none") {
        Weapon1_on = Weapon2_on = false;
    } else if (code == "AK47" || code == "AWP" || code == "PP") {
        Weapon2_on = true;
        Weapon1_on = false;
    } else if (code == "DGL" || code == "P") {
        Weapon1_on = true;
        Weapon2_on = false;
    } else {
        Weapon1_on = Weapon2_on = false;
        setShown(noAnimationTools, true);
        // Switching to a firearm hides only the holder, so the last tool is still active beneath
        // it and must be hidden here before another is shown. An unknown code ends with the holder
        // shown and no tool in it.
        setShown(_noAnimationToolRef, false);
        _noAnimationToolRef = {};
        const int tool = toolOf(code);
        GameObject* tools = noAnimationTools.get();
        if (GameObject* shown = tools && tool >= 0 ? tools->child(tool) : nullptr) {
            shown->setActive(true);
            _noAnimationToolRef = shown->handle();
        }
    }
}

void oldChar::changeWeapon(int number) {
    if (number == N_w) return;
    // A negative number selects the last entry, 5 of the six; a number past the end hides the old
    // weapon and leaves none active.
    N_w = number < 0 ? static_cast<int>(Weapon.size()) - 1 : number;
    setShown(Active_weapon, false);
    GameObject* entry = N_w >= 0 && static_cast<size_t>(N_w) < Weapon.size()
                            ? Weapon[static_cast<size_t>(N_w)].get()
                            : nullptr;
    if (entry) entry->setActive(true);
    // Entry 0 has no animator, so Anim_gun keeps the previous weapon's. For a firearm the restart
    // puts body and weapon on the same frame, even when the class stays the same, as from "AK47"
    // to "PP".
    if (N_w > 0 && entry) {
        Anim_gun = entry->get<Animator>();
        Fix_animation();
    }
    Active_weapon = entry ? entry->handle() : ObjectHandle{};
}

void oldChar::enableChar(bool enable) {
    if (SpriteRenderer* r = character.get()) r->setEnabled(enable);
    setShown(Weapons, enable);
}

// Flipping the x scale of the root mirrors body, weapon and tools together. isRight has to match
// the scale's sign, or the early return would keep a wrong side.
void oldChar::setRight(bool right) {
    if (right == isRight) return;
    isRight = right;
    gameObject().transform().localScale = {right ? kScale : -kScale, kScale, kScale};
}

void oldChar::mirror(int side) {
    if (side != 0) setRight(side > 0);
}

// Armed, both animators get the same direction and restart flag, which keeps them in step.
// Bare-handed there is no weapon to keep in step with, so a restart request does nothing.
void oldChar::playMovement(int direction, bool restart, bool running) {
    if (Weapon1_on || Weapon2_on) {
        const BodyAction body = Weapon1_on ? (running ? BodyAction::W1Run : BodyAction::W1Idle)
                                           : (running ? BodyAction::W2Run : BodyAction::W2Idle);
        play(Anim, bodyState(body, direction), restart);
        play(Anim_gun, gunState(running ? GunAction::Run : GunAction::Idle, direction), restart);
    } else if (!restart) {
        play(Anim, bodyState(running ? BodyAction::Run : BodyAction::Idle, direction), false);
    }
}

// While running, the travel direction overwrites the facing; standing uses the facing last held.
// Facing 2 (left) draws direction 2 with mirror -1, so the x scale becomes -4. Running straight up
// or down keeps the current side.
void oldChar::Animation_hero() {
    if (Vector_X != 0 || Vector_Y != 0) {
        const Direction* d = directionOfTravel(Vector_X, Vector_Y);
        if (!d) return;
        Vector = d->vector;
        playMovement(kFacings[Vector].direction, false, true);
        if (Vector_X != 0) setRight(Vector_X > 0);
        return;
    }
    const DrawnFacing f = drawnFacing(Vector);
    if (f.direction < 0) return;
    playMovement(f.direction, false, false);
    mirror(f.mirror);
}

// Works like Animation_hero but restarts the states and leaves Vector alone. Bare-handed, only the
// mirror is updated.
void oldChar::Fix_animation() {
    const bool armed = Weapon1_on || Weapon2_on;
    if (Vector_X == -1 || Vector_X == 1) {
        const Direction* d = directionOfTravel(Vector_X, Vector_Y);
        if (!d) return;
        if (armed) playMovement(kFacings[d->vector].direction, true, true);
        setRight(Vector_X > 0);
    } else if (Vector_X == 0 && (Vector_Y == -1 || Vector_Y == 1)) {
        if (armed) playMovement(Vector_Y < 0 ? 0 : 4, true, true);
    } else if (Vector_X == 0 && Vector_Y == 0) {
        const DrawnFacing f = drawnFacing(Vector);
        if (f.direction < 0) return;
        if (armed) playMovement(f.direction, true, false);
        mirror(f.mirror);
    }
}

// The timer starts at 0 and must be below 0, so a new figure can't shoot before its first fixed
// step. The shot is drawn along Vector, not the run direction, and its state must be played after
// Fix_animation, which would otherwise replace it with movement.
void oldChar::startShooting() {
    if (!(lastTimeShooting < 0)) return;
    Fix_animation();
    const DrawnFacing f = drawnFacing(Vector);
    if (f.direction >= 0) {
        if (Weapon1_on || Weapon2_on) {
            play(Anim,
                 bodyState(Weapon1_on ? BodyAction::W1Shoot : BodyAction::W2Shoot, f.direction),
                 true);
            play(Anim_gun, gunState(GunAction::Shoot, f.direction), true);
        } else {
            const bool moving = Vector_X != 0 || Vector_Y != 0;
            play(Anim, bodyState(moving ? BodyAction::CastRun : BodyAction::CastIdle, f.direction),
                 true);
        }
        mirror(f.mirror);
    }
    isShooting = true;
    lastTimeShooting = kShotSeconds;
}

void oldChar::fixedUpdate() {
    const float dt = engine().deltaTime();
    // Only "below 0" matters; the floor keeps the value where a float still moves.
    if (lastTimeShooting > -1) lastTimeShooting -= dt;
    // With steps of 0.04 s the timer goes 0.06, 0.02, -0.02, so the third step ends the shot.
    // Clearing isShooting here lets Animation_hero run in this same step.
    if (lastTimeShooting < 0 && isShooting) {
        Fix_animation();
        isShooting = false;
    }

    // Clearing firstSpawnStarted makes a request during a running flash begin it again at full
    // length. A new figure needs no request, since firstSpawn starts out true.
    if (toggler1) {
        firstSpawn = true;
        firstSpawnStarted = false;
        toggler1 = false;
    }
    if (firstSpawn && !firstSpawnStarted) {
        firstSpawnStarted = true;
        enableChar(false);
        setShown(energyAttack, true);
        firstSpawnTime = kFlashSeconds;
    }
    // The step that starts the flash already counts against its time.
    if (firstSpawnStarted) {
        firstSpawnTime -= dt;
        if (firstSpawnTime < 0) {
            enableChar(true);
            Fix_animation();
            setShown(energyAttack, false);
            firstSpawn = false;
            firstSpawnStarted = false;
        }
    }

    // The facing and mirror follow the run direction; standing keeps the facing.
    if (const Direction* d = directionOfTravel(Vector_X, Vector_Y)) {
        Vector = d->vector;
        if (Vector_X != 0) setRight(Vector_X > 0);
    } else if (Vector_X == 0 && Vector_Y == 0) {
        // The facing can be set from outside while the figure stands, so the side is taken from it
        // again each step, also during a flash or shot.
        mirror(drawnFacing(Vector).mirror);
    }

    // A shot holds its state for its 0.1 s; its end brings the movement back.
    if (!firstSpawn && !isShooting) Animation_hero();
}

}  // namespace rot::world
