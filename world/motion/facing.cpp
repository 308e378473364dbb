/*
 * Keeps one table of the eight directions and finds its rows by facing index, way number, run
 * text, travel pair or angle. The lookups by key give null when no row matches, while the angle
 * lookups return a reference. FacingState splits a turn in two: setAnimation stores the travel
 * pair, and the next tick turns that pair into a facing.
 */
#include "world/motion/facing.h"

#include <array>

#include "game/motion/movement_math.h"
#include "platform/base/json.h"

namespace rot::world {
namespace {

// The rows must stand in order of facing index, because the lookups by facing and by way index
// straight into the table. The way column and kFacingOfWay must stay inverses: facing 1 has way 6,
// and kFacingOfWay[6] is 1.
constexpr std::array<Direction, 8> kDirections{{
    {0, 2, 0, -1, "run-down"},
    {1, 6, -1, -1, "run-down-left"},
    {2, 0, -1, 0, "run-left"},
    {3, 4, -1, 1, "run-up-left"},
    {4, 3, 0, 1, "run-up"},
    {5, 5, 1, 1, "run-up-right"},
    {6, 1, 1, 0, "run-right"},
    {7, 7, 1, -1, "run-down-right"},
}};

// Facing index by way number.
constexpr std::array<int, 8> kFacingOfWay{2, 6, 0, 4, 3, 5, 1, 7};

}  // namespace

std::span<const Direction, 8> directions() {
    return kDirections;
}

const Direction* directionOfFacing(int vector) {
    if (vector < 0 || vector > 7) return nullptr;
    return &kDirections[static_cast<size_t>(vector)];
}

const Direction* directionOfWay(int way) {
    // The range check has to come before the cast, since -1 as a size_t would be a huge index.
    if (way < 0 || way > 7) return nullptr;
    return &kDirections[static_cast<size_t>(kFacingOfWay[static_cast<size_t>(way)])];
}

const Direction* directionOfRunText(std::string_view runText) {
    for (const Direction& d : kDirections) {
        if (d.runText == runText) return &d;
    }
    return nullptr;
}

const Direction* directionOfTravel(int vectorX, int vectorY) {
    for (const Direction& d : kDirections) {
        if (d.vectorX == vectorX && d.vectorY == vectorY) return &d;
    }
    return nullptr;
}

const Direction& directionOfAngle(int angle) {
    // One table of sector borders for the avatar and the movement step.
    return *directionOfWay(game::facingForAngle(angle).way);
}

const Direction& directionOfMotionAngle(float angle) {
    return directionOfAngle(truncToInt32(angle));
}

int facingOfStickAngle(int angle) {
    return directionOfAngle(angle).vector;
}

void FacingState::setAnimation(std::string_view text, int lastWay) {
    if (text == "none") {
        vectorX = 0;
        vectorY = 0;
        if (const Direction* d = directionOfWay(lastWay)) vector = d->vector;
        return;
    }
    if (const Direction* d = directionOfRunText(text)) {
        vectorX = d->vectorX;
        vectorY = d->vectorY;
    }
}

void FacingState::tick() {
    // After "none" the pair (0, 0) matches no row, so the facing that setAnimation took from the
    // last way survives this tick.
    if (const Direction* d = directionOfTravel(vectorX, vectorY)) vector = d->vector;
}

}  // namespace rot::world
