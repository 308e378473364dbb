// The pure maths of aiming: the shoot stick's dead zone, the aim angle, the wind-up before the
// first shot, the marker grid and the places of the aim markers, and the shot report's text.
// No engine state is read here.
//
// Angles are whole degrees counted counter-clockwise from +x; the world's y is the server's / 1.5.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace rot::game {

// The stick is held when either axis is beyond 0.02 either way (NaN reads as centred).
bool aimStickHeld(float h, float v);

// The aim angle of the stick: the angle of (h, 1.5 v), truncated toward zero.
int aimAngle(float h, float v);

// Rounds to digits + 2 decimals, halves to even: Round(x, 1) lies on a 0.001 grid.
float Round(float value, int digits);

// Seconds of holding counted as done when aiming starts: shotCD x 1.1 - 0.25 for a ranged weapon,
// shotCD - 0.1 otherwise; in classic mode shotCD x 1.1 - 0.05 for either.
float windUp(float shotCD, bool ranged, bool classic);

// A shot fires once the holding time is past this (1.1 x shotCD).
float fireAfter(float shotCD);

// The aim markers around the camera at (cx, cy) for `angle` and the weapon's range `distance`:
// the aim point proj1 half a unit out, the ray origin proj0 three quarters of the way to it, the
// range dots proj2..proj5 at 0.4 .. 1.0 of the range and the far end proj6 at 1.5 of it, all at
// z -5 and (but proj0) on the 0.001 grid. The vertical parts are divided by 1.5.
struct AimMarkers {
    Vec3 proj0, proj1;
    Vec3 dots[4];  // proj2, proj3, proj4, proj5
    Vec3 proj6;
};
AimMarkers aimMarkers(Vec2 camera, int angle, float distance);

// The body of a shot report as text, keys in the order "t", "id", "sid", "x", "y", "a", "x1",
// "y1"; the floats in the classic general form with seven significant digits (en-US).
std::string shotReportText(std::string_view t, int64_t id, int sid, float x, float y, int a,
                           float x1, float y1);

// Draw depth of a remote bullet at world y: 1000 + (y - 2.5) x 0.01.
float bulletDepth(float y);

}  // namespace rot::game
