// Costs of the physics queries and step as the scene grows. Every query first brings the world
// up to date with the scene, so its cost grows with the number of colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

// 2 000 trigger boxes without a body of their own, each moved by its object at every step (0.05
// to 0.15 a step, turning back every 40 steps), and `tracers` small trigger bodies flying through
// them: the moved neighbourhood of the game scene.
void BM_MovedStaticColliders(benchmark::State& state) {
    log::setStderr(false);
    Engine engine;
    engine.addSystem(std::make_unique<PhysicsSystem>());
    struct Mover {
        GameObject* object;
        Vec2 step;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = engine.create("Box");
        o.setLayer(13);
        o.setWorldPosition({static_cast<float>(i % 50) * 2, static_cast<float>(i / 50) * 2, 0});
        auto& box = o.add<BoxCollider2D>();
        box.setSize({0.8f, 0.8f});
        box.setTrigger(true);
        const float turn = static_cast<float>(i) * 2.399f;  // spread over every direction
        const float speed = 0.05f + 0.1f * static_cast<float>(i % 7) / 6.0f;
        movers.push_back({&o, {std::cos(turn) * speed, std::sin(turn) * speed}});
    }
    std::vector<Rigidbody2D*> tracers;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = engine.create("Tracer");
        o.setWorldPosition({static_cast<float>(i % 10) * 10, static_cast<float>(i / 10) * 8, 0});
        auto& c = o.add<CircleCollider2D>();
        c.setRadius(0.05f);
        c.setTrigger(true);
        auto& rb = o.add<Rigidbody2D>();
        rb.setFreezeRotation(true);
        rb.setVelocity({15, 10});
        tracers.push_back(&rb);
    }
    engine.stepFixed(1);
    int n = 0;
    for (auto _ : state) {
        const float sign = (n / 40) % 2 ? -1.0f : 1.0f;
        for (const Mover& m : movers) {
            const Vec3 p = m.object->worldPosition();
            m.object->setWorldPosition({p.x + sign * m.step.x, p.y + sign * m.step.y, 0});
        }
        // Tracers leaving the field start again at its other side.
        for (Rigidbody2D* rb : tracers) {
            const Vec3 p = rb->gameObject().worldPosition();
            if (p.x > 100 || p.y > 80)
                rb->teleport({std::fmod(p.x, 100.0f), std::fmod(p.y, 80.0f)});
        }
        engine.stepFixed(1);
        ++n;
    }
}
BENCHMARK(BM_MovedStaticColliders)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rot
