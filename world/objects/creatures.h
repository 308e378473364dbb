// The components on creature, pet, turret and flag visuals: each holds the visual's hp bar for the
// object updates, and the sprites of its directions. Creatures also make their sounds.
//
// Ways are numbered 0 left, 1 right, 2 down, 3 up; any other number shows no sprite.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/text_mesh.h"
#include "world/objects/hp_bars.h"

namespace rot::world {

// Holds the visual's hp bar and passes hit points to it.
class BarHolder : public Component {
  public:
    Handle<hpBarScript> _hpBarScript;
    virtual void setHP(float fraction);
    virtual void setHPText(int value);
};

// The four way sprites of one set, in the way numbering.
struct WaySprites {
    ObjectHandle left, right, down, up;
    // Shows the sprite of `way` (none for other numbers) and hides the others.
    void show(int way) const;
    void hide() const { show(-1); }
};

// A creature's spawn sounds: the first 0.1 s after it is made, then one every 3 s, at volume
// 0.05. Clips run 1, 2, ..., `count`, then start again from `wrapTo`.
class SoundCycle {
  public:
    float targetTime = 0.1f;
    int currentJustSpawnedSound = 1;
    // The clip due now, or "" while none is; advances the cycle when one is.
    std::string_view step(float dt, const std::array<std::string, 3>& clips, int count, int wrapTo);
};

class Turret final : public BarHolder {
  public:
    WaySprites plain, attack;  // up, right, down, left and upA, rightA, downA, leftA
    bool isAttack = false;
    int direction = -1;
    // Nothing when `way` is the current direction.
    void setDirection(int way);
    // Draws the current direction again from the set `attack` picks.
    void setAttack(bool value);
    void disableAll() const;
};

class Wolf final : public BarHolder {
  public:
    WaySprites ways;
    // Left and right show the horizontal shadow, down and up the vertical one.
    ObjectHandle shadowVert, shadowHor;
    int direction = -1;
    Handle<TextMesh> r;
    SoundCycle sounds;
    std::array<std::string, 3> JustSpawnedSound{"wolfSound1", "wolfSound2", ""};
    void setDirection(int way);
    void disableAll() const { ways.hide(); }

  protected:
    void fixedUpdate() override;
};

class zombieScript final : public BarHolder {
  public:
    WaySprites ways;
    int direction = -1;
    Handle<TextMesh> r;
    SoundCycle sounds;
    std::array<std::string, 3> JustSpawnedSound{"zombieSound1", "zombieSound2", "zombieSound3"};
    // The footsteps, looping from creation on.
    std::string MovementSound = "zombieSteps";
    ObjectHandle MovementSoundObj;
    Handle<AudioSource> audSource;
    void setDirection(int way);
    void disableAll() const { ways.hide(); }

  protected:
    void start() override;
    void fixedUpdate() override;
};

// The pets: standing and running sprites, two shadows and a name tag.
class PetHolder : public BarHolder {
  public:
    WaySprites idle, run;  // idle_left ... idle_up, run_left ... run_up
    ObjectHandle shadow_hor, shadow_vert;
    Handle<TextMesh> nameTag;
    void setName(std::string_view name) const;
    void disableAll() const;
};
class Dog final : public PetHolder {};
class Dog2 final : public PetHolder {};

// Writes every value it is given to the log before passing it on.
class flag final : public BarHolder {
  public:
    void setHP(float coef) override;
    void setHPText(int value) override;
};

}  // namespace rot::world
