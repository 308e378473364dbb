// Costs of the physics queries and step as the scene grows. Every query first brings the world
// up to date with the scene, so its cost grows with the number of colliders.
#include <benchmark/benchmark.h>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace rot {
namespace {

// A grid of n static unit boxes on the Barrier layer, and m moving circles.
struct Scene {
    Engine engine;
    PhysicsSystem& physics;
    Scene(int n, int m) : physics(engine.addSystem(std::make_unique<PhysicsSystem>())) {
        for (int i = 0; i < n; ++i) {
            GameObject& o = engine.create("Wall");
            o.setLayer(13);
            o.setWorldPosition({static_cast<float>(i % 40) * 3, static_cast<float>(i / 40) * 3, 0});
            o.add<BoxCollider2D>();
        }
        for (int i = 0; i < m; ++i) {
            GameObject& o = engine.create("Mover");
            o.setWorldPosition(
                {static_cast<float>(i % 40) * 3 + 1.5f, static_cast<float>(i / 40) * 3 + 1.5f, 0});
            o.add<CircleCollider2D>().setRadius(0.3f);
            o.add<Rigidbody2D>().setVelocity({0.5f, 0.25f});
        }
        physics.sync();
    }
};

void BM_Raycast(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 0);
    const uint32_t mask = layerMask({"Barrier"});
    float y = 0.1f;
    for (auto _ : state) {
        auto hit = scene.physics.raycast({-5, y}, {1, 0.01f}, 200, mask);
        benchmark::DoNotOptimize(hit);
        y = y > 50 ? 0.1f : y + 0.37f;
    }
}
BENCHMARK(BM_Raycast)->Arg(50)->Arg(500)->Arg(2000);

void BM_OverlapPoint(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) benchmark::DoNotOptimize(scene.physics.overlapPoint({3.1f, 3.1f}));
}
BENCHMARK(BM_OverlapPoint)->Arg(50)->Arg(500)->Arg(2000);

void BM_FixedStep(benchmark::State& state) {
    log::setStderr(false);
    Scene scene(500, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine.stepFixed(1);
}
BENCHMARK(BM_FixedStep)->Arg(10)->Arg(100)->Arg(400);

}  // namespace
}  // namespace rot
