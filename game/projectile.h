// Projectile: the flight of one shot, as the aim step starts it. The world's bullet components
// implement it: the remote shot's bullet and the own shot's tracer.
//
// setData puts the projectile at `start` and flies it to `end` over its next fixed steps; `main`
// is the game controller (the tracer keeps it, so a contact can end the flight). The projectile
// destroys its own object once it lands. Main thread only.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rot::game {

class AvatarScene;

class Projectile : public Component {
  public:
    virtual void setData(Vec3 start, Vec3 end, AvatarScene* main) = 0;
};

}  // namespace rot::game
