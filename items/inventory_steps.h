// The steps of "inventory" that the character sheet and the container panels draw. The inventory
// window runs the handler and calls each step at its place in the order; the two modules provide
// these to the controller. A step reads only the event's keys it draws.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

#include "platform/base/json.h"

namespace rot::items {

class SheetSteps {
  public:
    virtual ~SheetSteps() = default;
    // Folds the statistics block (every drawn event).
    virtual void foldStatistics() = 0;
    // Header, stat lines, characters and picture, weapons hidden.
    virtual void drawSheet(const Json& d) = 0;
    // The picture's pose from the hands cell's record (nullptr: no "hands").
    virtual void drawPose(const Json* hands) = 0;
    // The personal statistics text.
    virtual void drawStatistics(const Json& d) = 0;
};

class ContainerSteps {
  public:
    virtual ~ContainerSteps() = default;
    // Classic mode with "bedSlots": the storage details off and the sleeping bag's offer. Runs
    // also while the window is hidden.
    virtual void drawBedHeader(const Json& d) = 0;
    virtual void drawSleepingBag(const Json& d) = 0;
    virtual void drawStorage(const Json& d) = 0;
    // Draws the campfire, switches to its sub-panel and then forgets the sub-panel's name.
    virtual void drawCampfire(const Json& d) = 0;
    virtual void drawWorkbench(const Json& d) = 0;
};

}  // namespace rot::items
