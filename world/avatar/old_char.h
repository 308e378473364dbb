// oldChar: the animated figure of the animator-based (classic) avatar template. A body animator
// plays run, idle, shoot and cast states for five drawn directions (the left-hand facings play
// the right-hand ones mirrored by x scale), a weapon animator plays the firearm in hand, tools
// show without animation, and a new figure hides behind a spawn flash for 0.95 s.
//
// Who calls it: the avatar's Player_control3 on its animation tick (facing, run direction,
// weapon code, shots) and on spawn requests; the figure animates itself on its fixed step.
// States switch only when they change (Animator::play); Fix_animation restarts them at once
// (Animator::playFromStart). Every value it is handed may come from a server: a direction outside
// -1..1, a facing outside 0..7 or an unknown weapon code changes nothing or falls back to the
// bare-handed figure.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/sprite_renderer.h"

namespace rot::world {

// The five drawn directions and the state names of both animators.
inline constexpr int kDrawnDirections = 5;  // down, down-right, right, up-right, up
enum class BodyAction {
    W1Run,
    W2Run,
    Run,
    W1Idle,
    W2Idle,
    Idle,
    W1Shoot,
    W2Shoot,
    CastRun,
    CastIdle,
};
inline constexpr int kBodyActions = 10;
enum class GunAction { Run, Idle, Shoot };
inline constexpr int kGunActions = 3;

std::string_view bodyState(BodyAction action, int direction);
std::string_view gunState(GunAction action, int direction);

// The drawn direction of a facing 0..7 (down 0 .. up 4), and its mirror: -1 left, 1 right, 0
// keeps the current one. Null direction (-1) for a facing outside 0..7.
struct DrawnFacing {
    int direction = -1;
    int mirror = 0;
};
DrawnFacing drawnFacing(int vector);

// The weapon entry of a weapon code: "P" 1, "DGL" 2, "AK47" 3, "PP" 4, "AWP" 5, any other 0.
int weaponEntryOf(std::string_view code);
// The tool child of a code: "AXE" 0, "PICKAXE" 1, "SWORD" 2, "BAT" 3, "ROD" 4; -1 for no tool.
int toolOf(std::string_view code);

class oldChar final : public Component {
  public:
    // Template references.
    Handle<Animator> Anim;             // the body
    Handle<Animator> Anim_gun;         // the weapon in hand: the selected entry's animator
    std::vector<ObjectHandle> Weapon;  // entries 0..5; 0 is no firearm
    ObjectHandle Active_weapon;
    int N_w = 0;
    int Vector_X = 0, Vector_Y = 0;
    int Vector = 0;
    bool Weapon1_on = false, Weapon2_on = false;
    std::string weaponOn;
    // The spawn flash.
    bool toggler1 = false;
    bool firstSpawn = true;
    bool firstSpawnStarted = false;
    float firstSpawnTime = 1;
    ObjectHandle energyAttack;
    Handle<SpriteRenderer> character;
    ObjectHandle Weapons;
    // Shots.
    float lastTimeShooting = 0;
    bool isShooting = false;
    // Tools: children 0..4 of noAnimationTools.
    ObjectHandle noAnimationTools, _noAnimationToolRef;
    bool isRight = true;

    static constexpr float kScale = 4;
    static constexpr float kFlashSeconds = 0.95f;
    static constexpr float kShotSeconds = 0.1f;

    void spawnToggle() { toggler1 = true; }
    // Applies a weapon code (compared exactly); the same code again changes nothing.
    void setWeaponIntoPlayer(std::string_view code, bool justSpawned);
    // One shot or cast, at most one per 0.1 s.
    void startShooting();
    void enableChar(bool enable);
    void setRight(bool right);

    void changeWeapon(int number);
    void setWeaponOn(std::string_view code);
    void Animation_hero();
    void Fix_animation();

  protected:
    void fixedUpdate() override;

  private:
    // Plays the running (or, standing, idle) states of the current class on both animators.
    void playMovement(int direction, bool restart, bool running);
    void mirror(int side);
};

}  // namespace rot::world
