// The aim and shot step of the fixed loop, and the markers placed after each frame.
#include <cmath>
#include <vector>

#include "game/aim/aim_math.h"
#include "game/aim/aim_module.h"
#include "game/avatar_control.h"
#include "game/own_motion.h"
#include "game/projectile.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"

namespace rot::game {

namespace {
// A length in world units, measured from proj0. kRangedReach below is a factor instead, applied to
// the distance from proj0 to proj5.
constexpr float kMeleeReach = 1.25f;
constexpr float kRangedReach = 1.5f;
constexpr float kDotsFrom = 2;  // the range dots show for a longer range

bool finite(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}  // namespace

// Without an own avatar this is false, so callers take the melee path.
bool AimModule::ranged() const {
    const OwnAvatarView& own = controller().ownAvatar();
    const AvatarControl* control = own.control();
    return control && !control->Weapon0_on && controller().weapon.WeaponOn != "none";
}

void AimModule::showMarkers(bool aimPoint, bool dots) const {
    const auto& proj = controller().objects().proj;
    show(proj[0], aimPoint);
    for (std::size_t i = 1; i < proj.size(); ++i) show(proj[i], dots);
}

// Two timers gate a shot: holdingShooting counts up while the stick is held, and shootLastTime
// counts down on each call, held or not. The second keeps quick release and re-aim from beating
// the cadence: with shotCD 1, a ranged re-aim is wound up after 0.25 s but still waits out the
// rest of the 1 s.
void AimModule::aimAndShots(Vec2 stick, float dt) {
    TestSocketIO& c = controller();
    TestSocketIO::Control& ctl = c.control;
    const TestSocketIO::Weapon& w = c.weapon;
    AvatarControl* avatar = c.ownAvatar().control();
    shootLastTime -= dt;
    if (!aimStickHeld(stick.x, stick.y)) {
        holdingShooting = 0;
        if (ctl.isAiming) {
            ctl.isAiming = false;
            if (avatar) avatar->isAiming = false;
            showMarkers(false, false);
        }
        return;
    }
    const bool isRanged = ranged();
    if (c.mode.isClassic && isRanged) ctl.canRunClassic = false;
    holdingShooting += dt;
    if (!ctl.isAiming) {
        ctl.isAiming = true;
        if (avatar) avatar->isAiming = true;
        // This replaces the dt just added, so the wind-up starts from an exact value on the step
        // where aiming begins.
        holdingShooting = windUp(w.shotCD, isRanged, c.mode.isClassic);
        showMarkers(true, isRanged && w.weaponDistance > kDotsFrom);
    }
    // Set before fire(), because the shot report sends this angle.
    ctl.shootAngle = aimAngle(stick.x, stick.y);
    if (OwnMotion* motion = c.find<OwnMotion>())
        motion->setPlayerAngle(static_cast<float>(ctl.shootAngle));
    if (c.ownAvatar().container() && holdingShooting > fireAfter(w.shotCD) && shootLastTime <= 0)
        fire();
}

std::optional<RaycastHit> AimModule::cast(Vec3 from, Vec3 toward, float length) const {
    PhysicsSystem* physics = controller().engine().service<PhysicsSystem>();
    if (!physics) return std::nullopt;
    // One query for both layers (each query first brings the whole world up to date): the first
    // hit on "Barrier" along the ray, else the first on "Barrier2", as two rays would find them.
    const std::vector<RaycastHit> hits =
        physics->raycastAll({from.x, from.y}, {toward.x - from.x, toward.y - from.y}, length,
                            BarrierLayer | Barrier2Layer);
    // The layer order outranks distance: with a "Barrier2" collider at 1 and a "Barrier" collider
    // at 3, the one at 3 is returned. Within a layer the first entry wins, so this relies on
    // raycastAll listing hits in order along the ray.
    for (uint32_t mask : {BarrierLayer, Barrier2Layer})
        for (const RaycastHit& h : hits)
            if (layerBit(h.layer) & mask) return h;
    return std::nullopt;
}

void AimModule::startShooting() const {
    if (AvatarControl* avatar = controller().ownAvatar().control()) avatar->startShooting();
}

void AimModule::fire() {
    TestSocketIO& c = controller();
    TestSocketIO::Weapon& w = c.weapon;
    // The scene's marker array is shifted by one against the names: proj[0] shows proj1 and
    // proj[4] shows proj5. The members proj0 and proj6 are plain points, last set by updateAim.
    GameObject* aimPoint = c.objects().proj[0].get();
    GameObject* farDot = c.objects().proj[4].get();
    const Vec3 p1 = aimPoint ? aimPoint->worldPosition() : Vec3{};
    if (!ranged()) {
        const std::optional<RaycastHit> hit = cast(proj0, p1, kMeleeReach);
        if (hit)
            bCol(*hit);
        else
            bCol2(p1.x, p1.y);
        startShooting();
    } else if (w.ammo >= 1) {
        GameObject* tracer = c.engine().instantiate(kClientBulletTemplate);
        if (tracer) tracer->setWorldPosition(p1);
        const Vec3 p5 = farDot ? farDot->worldPosition() : Vec3{};
        // With range 4 at angle 0, proj0 lies at 0.375 and proj5 at 4, so the ray is 1.5 x 3.625 =
        // 5.4375 long and ends near 5.81, just short of proj6 at 6.
        const float reach = kRangedReach * Vec2{p5.x - proj0.x, p5.y - proj0.y}.length();
        const std::optional<RaycastHit> hit = cast(proj0, p5, reach);
        // The tracer flies to proj6 unless the ray hit something, in which case it stops at the
        // hit point.
        Vec3 end = proj6;
        if (hit) {
            bCol(*hit);
            end = {hit->point.x, hit->point.y, 0};
        }
        if (Projectile* flight = tracer ? tracer->get<Projectile>() : nullptr)
            flight->setData({p1.x, p1.y, -5}, end, &c);
        if (!hit) bCol2(proj6.x, proj6.y);
        w.ammo -= 1;
        startShooting();
    }
    // Both timers restart even when a ranged weapon had no ammo, so an empty weapon is tried again
    // at the normal cadence. While the stick stays held, the next shot needs the full 1.1 x
    // shotCD, without the head start of windUp.
    holdingShooting = 0;
    shootLastTime = w.shotCD;
}

void AimModule::updateAim(Vec2 stick) {
    TestSocketIO& c = controller();
    // Only an exactly centred stick is skipped, not one inside the dead zone.
    if (stick.x == 0 && stick.y == 0) return;
    const Camera* camera = c.mainCamera();
    if (!camera) return;
    const Vec3 cam = camera->gameObject().worldPosition();
    const float d = c.weapon.weaponDistance;
    const AimMarkers m = aimMarkers({cam.x, cam.y}, aimAngle(stick.x, stick.y), d);
    const auto& proj = c.objects().proj;
    const auto place = [](const ObjectHandle& marker, Vec3 at) {
        if (GameObject* o = marker.get()) o->setWorldPosition(at);
    };
    // Checked before anything is placed, so the markers, proj0 and proj6 keep belonging to one and
    // the same aim.
    if (!finite(m.proj1) || !finite(m.proj6) || !finite(m.dots[3])) {
        log::warning("[aim] the markers are out of range; they stay where they were");
        return;
    }
    place(proj[0], m.proj1);
    proj0 = m.proj0;
    // A ranged weapon of short range still aims its ray along the stick: proj5 and proj6 follow
    // the aim with the dots hidden.
    place(proj[4], m.dots[3]);
    proj6 = m.proj6;
    // A range of exactly 2 counts as short, matching the test in aimAndShots.
    if (d > kDotsFrom) {
        for (std::size_t i = 1; i < 4; ++i) place(proj[i], m.dots[i - 1]);
    } else {
        for (std::size_t i = 1; i < proj.size(); ++i) show(proj[i], false);
    }
    // The camera leads by up to 3 units per axis: a stick at (0.5, -1) gives (1.5, -3).
    if (c.camera.canDynamicCameraOffset && c.camera.canDynamicCameraOffset2)
        c.camera.cameraOffsetMoving = {3 * stick.x, 3 * stick.y};
}

}  // namespace rot::game
