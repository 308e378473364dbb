/*
 * Turns stick or key input into an angle, angle and speed into a velocity, and positions into the
 * bounded, rounded values that the avatar and the camera use. The angles from readStick and
 * keyboardAngle share one convention, so the same value can go to both moveVelocity and
 * facingForAngle. Nothing is kept between calls: callers carry the position, camera and aim offset
 * from one step to the next.
 */
#include "game/motion/movement_math.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/base/json.h"

namespace rot::game {
namespace {

constexpr float kRadToDeg = 57.29578f;

// Tests each axis alone, so the zone is a square: (0.04, 0.04) is inside 0.05 although its length
// is about 0.057.
bool beyond(float h, float v, float t) {
    return v > t || h > t || v < -t || h < -t;
}

}  // namespace

float AngleBetweenVector2(Vec2 vec1, Vec2 vec2) {
    const Vec2 d = vec2 - vec1;
    const float sqr = d.x * d.x + d.y * d.y;  // times |(1, 0)|^2 = 1
    // The negated comparison also catches NaN, which fails every ordering test; isfinite catches a
    // square that overflowed.
    if (!(sqr >= 1e-15f) || !std::isfinite(sqr)) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float cosine = std::clamp(d.x / std::sqrt(sqr), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kRadToDeg;
    // acos can't tell up from down: (0, 0) to (0, -1) gives 90 and becomes 270 here.
    return vec2.y < vec1.y ? 360.0f - angle : angle;
}

float avatarDepth(float y) {
    return 1000.0f + 0.01f * y;
}

StickMove readStick(float h, float v) {
    StickMove m;
    if (!beyond(h, v, 0.05f)) return m;
    m.moving = true;
    // Tested from the highest threshold down, because a deflection of 0.6 passes all of them.
    m.speedType = beyond(h, v, 0.5f) ? 4 : beyond(h, v, 0.35f) ? 3 : beyond(h, v, 0.2f) ? 2 : 1;
    // Measuring from the negated stick to the origin yields the stick's own direction: (1, 1)
    // becomes (1, 1.5), about 56.3 degrees, stored as 56.
    m.angle = truncToInt32(AngleBetweenVector2({-h, -kServerYScale * v}, {0, 0}));
    return m;
}

std::optional<int> keyboardAngle(bool w, bool a, bool s, bool d) {
    const int vertical = w ? 1 : s ? -1 : 0;
    if (d) return vertical == 1 ? 45 : vertical == 0 ? 360 : 315;
    if (!a && vertical == 0) return std::nullopt;
    if (vertical == 1) return a ? 135 : 90;
    if (vertical == -1) return a ? 225 : 270;
    return 180;
}

float speedForType(float baseSpeed, int speedType) {
    switch (speedType) {
        case 3:
            return baseSpeed * 0.85f;
        case 2:
            return baseSpeed * 0.75f;
        case 1:
            return baseSpeed * 0.5f;
        default:
            return baseSpeed;
    }
}

Vec2 moveVelocity(int angle, float speed, float timeSpent, float speedCoef) {
    // In double up to the radians, as the angle can be any int.
    const float phi =
        static_cast<float>((static_cast<double>(angle) + 180.0) * (3.14159265358979323846 / 180.0));
    const float s = speed * timeSpent * speedCoef;
    // For angle 90 and s = 3, phi is 270 degrees and the result is about (0, -2).
    return {s * std::cos(phi), s * std::sin(phi) / kServerYScale};
}

MoveFacing facingForAngle(int angle) {
    if (angle >= 23 && angle <= 67) return {"up-right", 5};
    if (angle >= 68 && angle <= 112) return {"up", 3};
    if (angle >= 113 && angle <= 157) return {"up-left", 4};
    if (angle >= 158 && angle <= 202) return {"left", 0};
    if (angle >= 203 && angle <= 247) return {"down-left", 6};
    if (angle >= 248 && angle <= 292) return {"down", 2};
    if (angle >= 293 && angle <= 337) return {"down-right", 7};
    return {"right", 1};
}

MoveFacing facingForLookAngle(float angle) {
    if (angle >= 22.5f && angle <= 67.5f) return {"up-right", 5};
    if (angle >= 67.5f && angle <= 112.5f) return {"up", 3};
    if (angle >= 112.5f && angle <= 157.5f) return {"up-left", 4};
    if (angle >= 157.5f && angle <= 202.5f) return {"left", 0};
    if (angle >= 202.5f && angle <= 247.5f) return {"down-left", 6};
    if (angle >= 247.5f && angle <= 292.5f) return {"down", 2};
    if (angle >= 292.5f && angle <= 337.5f) return {"down-right", 7};
    return {"right", 1};
}

Vec3 clampToWorldBounds(Vec3 p, const WorldBounds& b) {
    const float maxX = static_cast<float>(b.maxX);
    const float minX = static_cast<float>(b.minX);
    // Dividing by a double keeps the fraction: 10000 gives about 6666.67.
    const float maxY = static_cast<float>(b.maxY / 1.5);
    const float minY = static_cast<float>(b.minY / 1.5);
    if (p.x >= maxX) p.x = maxX;
    if (p.x <= minX) p.x = minX;
    if (p.y >= maxY) p.y = maxY;
    if (p.y <= minY) p.y = minY;
    return p;
}

Vec3 forcedPosition(float x, float y) {
    const float serverY = y / kServerYScale;
    // The depth uses the world's y, not the server's: y = 150 becomes 100, with depth 1001.
    return {x, serverY, avatarDepth(serverY)};
}

float roundPosition(float v) {
    return static_cast<float>(roundHalfEven(static_cast<double>(v), 2));
}

Vec3 roundAvatarPosition(Vec3 p) {
    return {roundPosition(p.x), roundPosition(p.y), p.z};
}

Vec3 cameraTarget(Vec3 rounded, Vec2 offset, float cameraZ) {
    return {rounded.x + offset.x, rounded.y + 0.7f + offset.y, cameraZ};
}

Vec3 easeCamera(Vec3 camera, Vec3 target, float frameTime) {
    // At 1/60 s the camera covers 0.15 of the way; from 1/9 s on the clamp makes it arrive without
    // overshooting.
    const float k = std::isfinite(frameTime) ? std::clamp(frameTime * 9.0f, 0.0f, 1.0f) : 1.0f;
    return {camera.x + (target.x - camera.x) * k, camera.y + (target.y - camera.y) * k,
            camera.z + (target.z - camera.z) * k};
}

Vec2 easeAimOffset(Vec2 current, Vec2 wanted) {
    return current + (wanted - current) * 0.05f;
}

}  // namespace rot::game
