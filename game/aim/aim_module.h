// Aiming and shots: the shoot stick turns into an aim angle and markers, a held stick fires at the
// weapon's cadence, each shot is a ray cast against the layers "Barrier" then "Barrier2" and is
// reported to the server ("cSh"); other players' shots ("bc", by socket.io and UDP) fly as
// bullets. Every frame it sends "buildDot" on the key B and draws the lines to the selected target
// and to the quest target ("qD" sets that point).
//
// Who writes what: this module owns the fields below and the controller's isAiming, shootAngle,
// the aim offset (cameraOffsetMoving) and canRunClassic (cleared while a ranged weapon aims in
// classic mode); it lowers weapon.ammo and counts weapon.shotID up. It reaches the own avatar
// through the controller's view, the world through WorldView and ObjectIdentity, the movement
// through OwnMotion. A "bc" or "qD" value that is not a usable number is logged and draws nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/joystick.h"

namespace rot::game {

inline constexpr std::string_view kClientBulletTemplate = "clientBullet";
inline constexpr std::string_view kRemoteBulletTemplate = "newBullet";

class AimModule final : public GameModule {
  public:
    explicit AimModule(TestSocketIO& controller);
    std::string_view name() const override { return "aim"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;

    // The shoot stick's axes now (centred without a stick).
    Vec2 readAimStick() const;
    // Steps 3 to 8 of the aim and shot step with the stick at `stick`; the controller runs the
    // rest (whether the step runs at all, and the stick's resting picture).
    void aimAndShots(Vec2 stick, float dt);
    // Places the markers from the stick and the camera; after a frame while aiming.
    void updateAim(Vec2 stick);

    // The shot reports: a hit on a collider, a miss at a point, the report itself.
    void bCol(const RaycastHit& hit);
    void bCol2(float x, float y);
    void cSh(std::string_view t, int64_t id);
    // "bc": draws another player's shot.
    void bc(const Json* data);
    void bcProcessor(const Json& obj);
    // "buildDot" {} while connected.
    void buildDot();
    // The every-frame step: the key B and the two lines.
    void everyFrame(bool keyBDown);
    // "qD": the quest target point (the quest list itself comes with the quests).
    void questDetails(const Json* data);

    Handle<ui::Joystick> variableJoystickShooter;
    float holdingShooting = 0;
    float shootLastTime = 0;
    Vec3 proj0, proj6;
    float _cshX = 0, _cshY = 0;
    int64_t objID = 1000000;
    uint32_t BarrierLayer = 0, Barrier2Layer = 0;
    bool targetLineEnabled = false, targetLine2Enabled = false;
    bool targetLine2Activate = false;
    float targetLine2_x = 0, targetLine2_y = 0;

  private:
    bool ranged() const;
    void fire();
    // The nearest collider on "Barrier" along the ray, else the nearest on "Barrier2"; none
    // without physics.
    std::optional<RaycastHit> cast(Vec3 from, Vec3 toward, float length) const;
    void startShooting() const;
    void showMarkers(bool aimPoint, bool dots) const;
    void setLine(const ObjectHandle& line, Vec2 from, Vec2 to) const;
    // The id of the object `levels` parents above a hit collider; nullopt when it has none.
    std::optional<int64_t> objectIdAbove(GameObject& collider, int levels);

    // A hit collider without its object or avatar is logged once per scene.
    bool warnedNoObject_ = false, warnedNoAvatar_ = false;
};

}  // namespace rot::game
