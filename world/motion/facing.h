// An avatar's eight directions and the conversions between their numberings.
//
// The facing index (`Vector`) runs clockwise from down: 0 down, 1 down-left, 2 left, 3 up-left,
// 4 up, 5 up-right, 6 right, 7 down-right. The way number (record key "lW") is another numbering:
// 0 left, 1 right, 2 down, 3 up, 4 up-left, 5 up-right, 6 down-left, 7 down-right.
#pragma once

#include <span>
#include <string_view>

namespace rot::world {

struct Direction {
    int vector;                // facing index 0..7
    int way;                   // way number 0..7
    int vectorX, vectorY;      // direction of travel, each -1, 0 or 1 (y upwards)
    std::string_view runText;  // "run-down", "run-down-left", ...
};

// The eight directions indexed by facing.
std::span<const Direction, 8> directions();

// The direction of a facing index, or null outside 0..7.
const Direction* directionOfFacing(int vector);
// The direction of a way number, or null outside 0..7.
const Direction* directionOfWay(int way);
// The direction of a run text, or null for any other text ("none" included).
const Direction* directionOfRunText(std::string_view runText);
// The direction of a travel pair, or null for (0, 0) and pairs outside -1..1.
const Direction* directionOfTravel(int vectorX, int vectorY);

// The direction of a whole-degree motion or stick angle: 248..292 down, 203..247 down-left,
// 158..202 left, 113..157 up-left, 68..112 up, 23..67 up-right, 293..337 down-right, any other
// value right.
const Direction& directionOfAngle(int angle);

// The same for a float angle (AngleBetweenVector2), truncated toward zero first: 22.9 is right.
const Direction& directionOfMotionAngle(float angle);

// The facing index of a whole-degree stick angle.
int facingOfStickAngle(int angle);

// The travel and facing state that `setAnimation` and the animation tick keep.
//
// setAnimation(runText, way): a run text sets the travel pair only (the next tick turns the
// avatar); "none" stops (pair (0, 0)) and faces way `lastWay` (a way outside 0..7 keeps the
// facing); any other text does nothing. tick(): the facing follows the travel pair; (0, 0) keeps
// it.
struct FacingState {
    int vectorX = 0, vectorY = 0;
    int vector = 0;

    void setAnimation(std::string_view text, int lastWay);
    void tick();
};

}  // namespace rot::world
