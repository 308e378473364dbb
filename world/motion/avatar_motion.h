// How an avatar travels between the positions the server reports, and how the own avatar is
// held near its server position. Plain value types: the avatar component owns one of each and
// writes the positions they return to its container.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "world/motion/facing.h"

namespace rot::world {

// The move time of an absent server tick (tick 1): 0.2 s.
inline constexpr float kDefaultMoveTime = 0.2f;

// The time a remote avatar takes to reach a new target: serverTickrate / 10 + 0.1 s.
// A tick that makes it zero, negative or not finite gives kDefaultMoveTime instead, so no move
// divides by zero, runs backwards or never arrives.
float moveTimeFromTick(float serverTickrate);

// Which way SetDest chose to reach a target.
enum class MotionRegime {
    Placed,   // more than 10 away: put there at once, x and y rounded to two decimals
    Smooth,   // less than 3 away: each step covers 5 * dt of the remaining way to (x2, y2)
    Linear,   // 3..10 away: from the current position to the target in the move time
    Ignored,  // a target with a non-finite coordinate: nothing changed
};

// A remote avatar's interpolation state (also the own avatar's while the camera does not
// follow it). Positions are the avatar container's.
struct AvatarMotion {
    Vec3 startPosition;
    Vec3 target;
    float t = 0;
    float timeToReachTarget = 1;
    bool oldRunMode = false;

    // Creation: start and target both at `position`, so the first steps hold the avatar there
    // rather than heading for an unset target.
    void begin(Vec3 position);

    // A new target to reach in `time` seconds (SetDest). May place `container` at once.
    // A `time` that is not a positive finite number is replaced by kDefaultMoveTime.
    MotionRegime setDest(Vec3& container, Vec3 destination, float time);

    // Places the avatar at once (SetPos): `container` at `destination`, x and y rounded.
    void setPos(Vec3& container, Vec3 destination);

    // One fixed step of travel. `parentPos` is the container's position at the start of the
    // step, `xy2` the latest target from the records, `lobby` the template flag that keeps the
    // depth 0 in smooth follow. Returns the container's new position, x and y rounded to two
    // decimals (halves to even).
    Vec3 step(Vec3 parentPos, Vec2 xy2, float dt, bool lobby);
};

// What the motion step does to the running state of a remote avatar.
struct RunStep {
    enum class Kind { Run, Stop, Keep } kind = Kind::Keep;
    const Direction* direction = nullptr;  // Run: the direction of travel (its way and run text)
};

// Running from motion: more than 0.1 from the target runs in the direction of the motion angle
// (setAnimation(run text, way)); otherwise an avatar that was running stops
// (setAnimation("none", last way)), and one that was not keeps its state.
RunStep runStepFromMotion(Vec2 parentPos, Vec2 xy2, bool wasRunning);

// The own avatar's speed factor from its distance to the server position: 1 up to 3.25, then
// 0.95 (> 3.25), 0.9 (> 3.5), 0.85 (> 3.75), 0.75 (> 4.0), 0.65 (> 4.25), 0.5 (> 4.5),
// 0.35 (> 4.75). A NaN distance gives 1.
float speedCoefForDistance(float distance);

// The weak-connection rule: a put-back less than 2 s of game clock after the previous one raises
// `badCon`, which the movement step reports once and clears. The first put-back never raises it.
class WeakConnectionWatch {
  public:
    // Notes a put-back at game-clock time `clock`; returns true when it raised badCon.
    bool notePutBack(float clock);
    bool badCon() const { return badCon_; }
    void clearBadCon() { badCon_ = false; }
    std::optional<float> lastPutBack() const { return last_; }

  private:
    std::optional<float> last_;
    bool badCon_ = false;
};

// The result of the own avatar's server correction on one fixed step.
struct OwnAvatarCorrection {
    float speedCoef = 1;
    bool putBack = false;
    Vec3 position;  // putBack: (serverX, serverY, 1000 + 0.01 serverY), not rounded
};

// The own avatar's correction while the camera follows it: the speed factor from the distance to
// (serverX, serverY), and beyond game::kPutBackDistance a put-back noted with `watch`.
OwnAvatarCorrection correctOwnAvatar(Vec2 server, Vec3 parentPos, float clock,
                                     WeakConnectionWatch& watch);

}  // namespace rot::world
