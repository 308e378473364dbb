/*
 * Computes where an avatar stands as server targets arrive and fixed steps pass. setDest picks a
 * regime by distance and resets the state that step then advances, so set a start with begin,
 * setPos or setDest before stepping. setDest and setPos can write the caller's container, while
 * step and correctOwnAvatar only return a position for the caller to store. Distances ignore z.
 */
#include "world/motion/avatar_motion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/motion/movement_math.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace rot::world {
namespace {

// min(1, max(0, f)) with NaN as 0.
float fraction(float f) {
    return f > 0 ? std::min(f, 1.0f) : 0.0f;
}

Vec3 lerp(Vec3 a, Vec3 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

float distance2d(Vec2 a, Vec2 b) {
    return (a - b).length();
}

bool usableTime(float time) {
    return std::isfinite(time) && time > 0;
}

}  // namespace

float moveTimeFromTick(float serverTickrate) {
    // Tick 3 gives 0.4 s, while tick -2 gives -0.1 s and falls back to the default.
    const float time = serverTickrate / 10.0f + 0.1f;
    return usableTime(time) ? time : kDefaultMoveTime;
}

void AvatarMotion::begin(Vec3 position) {
    t = 0;
    startPosition = position;
    target = position;
    oldRunMode = false;
}

MotionRegime AvatarMotion::setDest(Vec3& container, Vec3 destination, float time) {
    // Checked before any field is written, so the move under way continues undisturbed.
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
        !std::isfinite(destination.z)) {
        log::warning("avatar target with a non-finite coordinate ignored");
        return MotionRegime::Ignored;
    }
    if (!usableTime(time)) time = kDefaultMoveTime;
    t = 0;
    oldRunMode = false;
    const float d = distance2d(destination.xy(), container.xy());
    MotionRegime regime = MotionRegime::Linear;
    if (d > 10.0f) {
        container = game::roundAvatarPosition(destination);
        regime = MotionRegime::Placed;
    } else if (d < 3.0f) {
        oldRunMode = true;
        regime = MotionRegime::Smooth;
    }
    // Read after a possible placement, so a Placed move starts at the rounded destination and has
    // only the rounding remainder left to travel.
    startPosition = container;
    target = destination;
    timeToReachTarget = time;
    return regime;
}

void AvatarMotion::setPos(Vec3& container, Vec3 destination) {
    t = 0;
    startPosition = destination;
    target = destination;
    timeToReachTarget = 1;
    container = game::roundAvatarPosition(destination);
}

Vec3 AvatarMotion::step(Vec3 parentPos, Vec2 xy2, float dt, bool lobby) {
    Vec3 next;
    if (oldRunMode) {
        const float z0 = lobby ? 0.0f : std::max(0.0f, game::avatarDepth(parentPos.y));
        // Smooth follow ignores target and t. With dt 0.02 it covers a tenth of the remaining way,
        // so the avatar slows as it nears xy2. Both ends share z0, so depth follows the current y
        // instead of being blended.
        next = lerp({parentPos.x, parentPos.y, z0}, {xy2.x, xy2.y, z0}, fraction(5.0f * dt));
    } else {
        // A zero or broken move time means the move is due at once.
        t = usableTime(timeToReachTarget) ? t + dt / timeToReachTarget : 1.0f;
        // t may run past 1, and fraction then holds the avatar at the target until a new one is
        // set.
        next = lerp(startPosition, target, fraction(t));
    }
    return game::roundAvatarPosition(next);
}

RunStep runStepFromMotion(Vec2 parentPos, Vec2 xy2, bool wasRunning) {
    if (distance2d(parentPos, xy2) > 0.1f) {
        return {RunStep::Kind::Run,
                &directionOfMotionAngle(game::AngleBetweenVector2(parentPos, xy2))};
    }
    if (wasRunning) return {RunStep::Kind::Stop, nullptr};
    return {};
}

float speedCoefForDistance(float d) {
    // The first match wins, so the limits must stay in falling order: 4.3 fails the first two and
    // gives 0.65.
    if (d > 4.75f) return 0.35f;
    if (d > 4.5f) return 0.5f;
    if (d > 4.25f) return 0.65f;
    if (d > 4.0f) return 0.75f;
    if (d > 3.75f) return 0.85f;
    if (d > 3.5f) return 0.9f;
    if (d > 3.25f) return 0.95f;
    return 1.0f;
}

bool WeakConnectionWatch::notePutBack(float clock) {
    const bool raised = last_ && clock < *last_ + 2.0f;
    if (raised) badCon_ = true;
    // Stored on every put-back, so the window slides: put-backs at 10, 11.5 and 13 s raise the
    // flag at 11.5 and again at 13.
    last_ = clock;
    return raised;
}

OwnAvatarCorrection correctOwnAvatar(Vec2 server, Vec3 parentPos, float clock,
                                     WeakConnectionWatch& watch) {
    OwnAvatarCorrection out;
    const float d = distance2d(server, parentPos.xy());
    out.speedCoef = speedCoefForDistance(d);
    if (d > game::kPutBackDistance) {
        // The result can be dropped because the watch keeps badCon set until clearBadCon.
        watch.notePutBack(clock);
        out.putBack = true;
        out.position = {server.x, server.y, game::avatarDepth(server.y)};
    }
    return out;
}

}  // namespace rot::world
