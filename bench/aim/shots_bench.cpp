// The costs of shots in the game scene: one shot of the own player among 2 000 hit colliders (its
// ray query alone, and the whole shot with its tracer and report), and one frame of one fixed step
// with 100 projectiles in flight beside 36 avatars.
#include <benchmark/benchmark.h>

#include "bench/world/crowd_scene.h"
#include "game/aim/aim_module.h"
#include "game/own_avatar.h"
#include "platform/draw/camera.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "tests/game/stub_avatar.h"

namespace rot::bench {
namespace {

// The crowd scene with 2 000 hit colliders around the camera, half object boxes on "Barrier", half
// player circles on "Barrier2", none on the aim line to the right, so both rays look their whole
// length; and a stand-in own avatar aiming to the right with a ranged weapon of range 6.
struct ShotScene {
    CrowdScene scene{0, 2};
    game::OwnAvatarView view;
    game::AimModule* aim = nullptr;

    ShotScene() {
        Engine& e = scene.harness.engine();
        for (int i = 0; i < 2000; ++i) {
            const bool object = i % 2 == 0;
            GameObject& holder = e.create(object ? "visual" : "player");
            GameObject& col = e.create(object ? "objCol" : "pCol", &holder);
            col.setLayer(layerFromName(object ? "Barrier" : "Barrier2"));
            const float x = static_cast<float>(i % 50) * 1.7f - 40;
            float y = static_cast<float>(i / 50) * 1.9f - 37;
            if (y > -0.8f && y < 0.8f) y += 2;  // off the aim line
            holder.setWorldPosition({x, y, 0});
            if (object)
                col.add<BoxCollider2D>().setSize({0.8f, 0.8f});
            else
                col.add<CircleCollider2D>().setRadius(0.3f);
        }
        test::StubAvatar& own = test::makeStubAvatar(e, {0, -0.7f, 1000});
        view.userPlayer = own.container()->handle();
        view._thisPlayerScript = &own;
        view.playerHP = 100;
        game::TestSocketIO& c = *scene.controller;
        c.provide<const game::OwnAvatarView>(view);
        c.weapon.WeaponOn = "AK47";
        c.weapon.weaponDistance = 6;
        c.weapon.ammo = 1 << 30;
        c.mainCamera()->gameObject().setWorldPosition({0, 0, -10});
        aim = c.module<game::AimModule>();
        aim->updateAim({1, 0});
        e.service<PhysicsSystem>()->sync();
    }
};

void BM_ShotRays(benchmark::State& state) {
    ShotScene s;
    PhysicsSystem& physics = *s.scene.harness.engine().service<PhysicsSystem>();
    const uint32_t barrier = layerMask({"Barrier"}), barrier2 = layerMask({"Barrier2"});
    for (auto _ : state) {
        // The ranged shot's query of both layers, missing: the one the aim step makes.
        auto a = physics.raycastAll({0.375f, 0}, {5.625f, 0}, 8.4375f, barrier | barrier2);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_ShotRays);

void BM_WholeShot(benchmark::State& state) {
    ShotScene s;
    int fired = 0;
    for (auto _ : state) {
        s.aim->shootLastTime = 0;
        s.aim->holdingShooting = 1;
        s.aim->aimAndShots({1, 0}, 0.02f);
        if (++fired % 64 == 0) {
            // Let the tracers land, outside the timing.
            state.PauseTiming();
            s.scene.harness.frames(11);
            s.aim->updateAim({1, 0});
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeShot);

// One frame of one fixed step with 36 avatars; with `bullets`, that many remote bullets in
// flight: each step ten "bc" shots arrive and ten land.
void BM_StepWithProjectiles(benchmark::State& state) {
    CrowdScene s(36, 2);
    game::AimModule& aim = *s.controller->module<game::AimModule>();
    Engine& e = s.harness.engine();
    const int perStep = static_cast<int>(state.range(0)) / 10;
    int k = 0;
    const auto shoot = [&] {
        for (int i = 0; i < perStep; ++i, ++k) {
            const float x = static_cast<float>(k % 20);
            aim.bcProcessor(Json{{"p", 2 + k % 36}, {"x", x}, {"y", 3}, {"x1", x + 8}, {"y1", 9}});
        }
    };
    for (int i = 0; i < 12; ++i) {
        shoot();
        e.frame(e.fixedStep());
    }
    for (auto _ : state) {
        shoot();
        e.frame(e.fixedStep());
    }
}
BENCHMARK(BM_StepWithProjectiles)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rot::bench
