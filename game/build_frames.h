// BuildFrames: the build mode's frame choice, which the HUD snapshot's edit mode drives. The build
// window provides it; without one a tap on a frame only plays the click.
//
// Valid from start-up to scene end. Main thread only.
#pragma once

#include "platform/core/handle.h"

namespace rot::game {

class BuildFrames {
  public:
    virtual ~BuildFrames() = default;
    // Marks `frame` (one of the nine selectFrames) as chosen; an empty handle: none.
    virtual void selectThisFrame(const ObjectHandle& frame) = 0;
};

}  // namespace rot::game
