// The pure maths of the own avatar's movement and of the camera: angles, stick and key input,
// velocity, world bounds, draw depth and after-frame rounding. No engine state is read here.
//
// Angles are degrees counted counter-clockwise from +x. The world's y is the server's y / 1.5.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace rot::game {

// The angle 0..360 of vec2 - vec1, counter-clockwise from +x.
//
// The unsigned angle to +x (arc cosine of the normalised dot product, clamped to -1..1), taken
// from 360 when vec2.y < vec1.y. 0 when the squared length of vec2 - vec1 is below 1e-15, and 0
// for non-finite input, so callers can truncate the result safely.
float AngleBetweenVector2(Vec2 vec1, Vec2 vec2);

// Draw depth of an avatar: 1000 + 0.01 * y (a larger z is drawn behind).
float avatarDepth(float y);

// The server's y is the world's y times this.
inline constexpr float kServerYScale = 1.5f;

// Beyond this distance from its server position the own avatar is put back there.
inline constexpr float kPutBackDistance = 5.5f;

// What one fixed step reads from the movement stick.
struct StickMove {
    bool moving = false;  // false: inside the dead zone (|axis| <= 0.05 on both), stop the avatar
    int speedType = 0;    // 1..4: 2 beyond 0.2, 3 beyond 0.35, 4 beyond 0.5 on either axis
    int angle = 0;        // the angle of (h, 1.5 v), truncated toward zero
};

// Reads the stick's horizontal `h` and vertical `v` axes (-1..1; NaN reads as centred).
StickMove readStick(float h, float v);

// The angle the movement keys choose, or nullopt when none is held. W wins over S and D over A:
// D+W 45, D 360, D+S 315, W 90, W+A 135, A 180, S+A 225, S 270.
std::optional<int> keyboardAngle(bool w, bool a, bool s, bool d);

// The base speed scaled by the speed class: 3 -> 0.85, 2 -> 0.75, 1 -> 0.5, any other -> 1.
float speedForType(float baseSpeed, int speedType);

// The own avatar's velocity for a moving step: speed s = speed * timeSpent * speedCoef at
// angle + 180 degrees, the vertical part divided by 1.5: (s cos phi, s sin phi / 1.5). It points
// opposite to the facing chosen from the same angle.
Vec2 moveVelocity(int angle, float speed, float timeSpent, float speedCoef);

// A facing of the movement step: the direction word ("up-right", ...) and its way number.
struct MoveFacing {
    std::string_view direction;
    int way = 1;
};

// Facing for a whole-degree angle: 23..67 up-right (5), 68..112 up (3), 113..157 up-left (4),
// 158..202 left (0), 203..247 down-left (6), 248..292 down (2), 293..337 down-right (7), any
// other value right (1).
MoveFacing facingForAngle(int angle);

// Facing for a float look angle: the same sectors with edges at 22.5 + 45k, both ends included
// and tested from up-right on, so a value on a shared edge takes the sector of lower angles
// (67.5 is up-right, 337.5 down-right). NaN and anything else face right.
MoveFacing facingForLookAngle(float angle);

// World bounds in server units; the y bounds are divided by 1.5 in the world.
struct WorldBounds {
    int minX = 50, minY = 50, maxX = 10000, maxY = 10000;
};

// Keeps a position inside the bounds, tested in this order on the current value: x >= maxX,
// x <= minX, y >= maxY / 1.5, y <= minY / 1.5. z is kept (the depth is not recomputed). With
// crossed bounds the later test wins; a NaN coordinate is left as it is.
Vec3 clampToWorldBounds(Vec3 position, const WorldBounds& bounds);

// The position "force" places the own avatar at: (x, y / 1.5, depth of that y).
Vec3 forcedPosition(float x, float y);

// A coordinate rounded to two decimals in double, halves to even (0.125 -> 0.12).
float roundPosition(float v);

// The after-frame rounding of the own avatar's position: x and y rounded, z kept.
Vec3 roundAvatarPosition(Vec3 position);

// The camera's target for a rounded avatar position: (x + off.x, y + 0.7 + off.y, cameraZ).
Vec3 cameraTarget(Vec3 roundedPosition, Vec2 offset, float cameraZ);

// One frame of the camera easing toward `target` while it does not follow the avatar: each
// coordinate moves by frameTime * 9 (clamped to 0..1) of the way. A non-finite frame time snaps.
Vec3 easeCamera(Vec3 camera, Vec3 target, float frameTime);

// The own avatar's eased aim offset: 5 % of the remaining way per frame, whatever its length.
Vec2 easeAimOffset(Vec2 current, Vec2 wanted);

}  // namespace rot::game
