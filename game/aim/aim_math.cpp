/*
 * These pure functions turn stick axes, weapon cooldowns and camera positions into the numbers the
 * aim step works with. The angle from aimAngle goes into aimMarkers, while windUp and fireAfter
 * bound the same holding timer. Vertical values cross between server and world scale through
 * kServerYScale.
 */
#include "game/aim/aim_math.h"

#include <cmath>

#include "game/motion/movement_math.h"
#include "platform/base/format.h"

namespace rot::game {

namespace {
constexpr float kDeadZone = 0.02f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kMarkerZ = -5;
}  // namespace

bool aimStickHeld(float h, float v) {
    return v > kDeadZone || h > kDeadZone || v < -kDeadZone || h < -kDeadZone;
}

// Measured from the negated stick to the origin, so the direction is the stick's own. A stick at
// (1, 1) gives atan(1.5), about 56.3 degrees, hence 56.
int aimAngle(float h, float v) {
    return static_cast<int>(AngleBetweenVector2({-h, -kServerYScale * v}, {0, 0}));
}

float Round(float value, int digits) {
    return static_cast<float>(roundHalfEven(value, digits + 2));
}

// The gap up to fireAfter is the real delay before the first shot. With shotCD 1 it is 0.25 s
// ranged, 0.2 s melee and 0.05 s classic.
float windUp(float shotCD, bool ranged, bool classic) {
    if (classic) return shotCD * 1.1f - 0.05f;
    return ranged ? shotCD * 1.1f - 0.25f : shotCD - 0.1f;
}

float fireAfter(float shotCD) {
    return shotCD * 1.1f;
}

AimMarkers aimMarkers(Vec2 cam, int angle, float d) {
    const float a = static_cast<float>(angle) * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    const auto grid = [&](float k) {
        return Vec3{Round(cam.x + k * c, 1), Round(cam.y + k * s / kServerYScale, 1), kMarkerZ};
    };
    AimMarkers m;
    m.proj1 = grid(0.5f);
    // This is 0.75 of proj1's offset: 0.5 x 0.75 = 0.375 across, and 0.375 / 1.5 = 0.25 up.
    m.proj0 = {cam.x + 0.375f * c, cam.y + 0.25f * s, kMarkerZ};
    for (int k = 2; k <= 4; ++k) m.dots[k - 2] = grid(static_cast<float>(k) * 0.2f * d);
    m.dots[3] = grid(d);
    m.proj6 = grid(1.5f * d);
    return m;
}

std::string shotReportText(std::string_view t, int64_t id, int sid, float x, float y, int a,
                           float x1, float y1) {
    std::string out = "{\"t\":\"";
    out += t;
    out += "\",\"id\":" + std::to_string(id) + ",\"sid\":" + std::to_string(sid);
    out += ",\"x\":" + formatFloatG7(x) + ",\"y\":" + formatFloatG7(y);
    out += ",\"a\":" + std::to_string(a);
    out += ",\"x1\":" + formatFloatG7(x1) + ",\"y1\":" + formatFloatG7(y1) + "}";
    return out;
}

float bulletDepth(float y) {
    return 1000 + (y - 2.5f) * 0.01f;
}

}  // namespace rot::game
