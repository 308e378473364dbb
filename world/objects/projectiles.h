// The projectiles of shots: `Bullet` flies another player's shot, `newBullet` the own shot's
// tracer. Each is made for one flight: setData puts it at the start and every fixed step moves it
// a share of the way (0.11 of it for a bullet, 0.1 for a tracer), so both land on their tenth
// step; on landing the object destroys itself. A tracer that keeps the game controller also ends
// at its first physics contact.
//
// The eight direction sprites are indexed by the way numbering: 0 left, 1 right, 2 down, 3 up,
// 4 up-left, 5 up-right, 6 down-left, 7 down-right. Nothing shows them but setDirection.
#pragma once

#include <array>
#include <string_view>

#include "game/avatar_scene.h"
#include "game/projectile.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/collision.h"

namespace rot {
class Engine;
}

namespace rot::world {

class ProjectileFlight : public game::Projectile {
  public:
    bool move = false;
    Vec3 startPos, endPos;
    float delta = 0;
    ObjectHandle shadow, trail;
    std::array<ObjectHandle, 8> ways;

    // Hides the eight sprites and shows the one of way `number` (none outside 0..7).
    void setDirection(int number);
    void disableAll();

  protected:
    // Starts the flight: at `start`, trail shown, sprites hidden.
    void begin(Vec3 start, Vec3 end);
    void fixedUpdate() override;
    // The share of the way one step adds.
    virtual float stepShare() const = 0;
    virtual void land() = 0;
};

class Bullet final : public ProjectileFlight {
  public:
    void setData(Vec3 start, Vec3 end, game::AvatarScene* main) override;

  protected:
    float stepShare() const override { return 0.11f; }
    void land() override;
};

class newBullet final : public ProjectileFlight {
  public:
    Handle<game::AvatarScene> mainScript;
    void setData(Vec3 start, Vec3 end, game::AvatarScene* main) override;

  protected:
    float stepShare() const override { return 0.1f; }
    void land() override;
    void onTriggerEnter(const Collision&) override { contact(); }
    void onCollisionEnter(const Collision&) override { contact(); }

  private:
    void contact();
};

inline constexpr std::string_view kBulletTemplate = "newBullet";
inline constexpr std::string_view kTracerTemplate = "clientBullet";

// Registers both templates: "newBullet" with Bullet, "clientBullet" with newBullet on a dynamic
// body with a small trigger circle. Children: the eight way sprites (hidden) named left, right,
// down, up, upLeft, upRight, downLeft, downRight, then "shadow" and "trail".
void registerProjectileTemplates(Engine& engine);

}  // namespace rot::world
