// Engine cost per frame for a scene of objects that each have one updating component and one
// sprite: headless (the null backend, so the loop and the draw-list building are measured) and
// drawn into the offscreen software picture.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/render_system.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/render/null_backend.h"
#include "platform/render/offscreen_backend.h"

namespace rot {
namespace {

struct Spinner : Component {
    float angle = 0;
    void update() override {
        angle += 90.0f * engine().deltaTime();
        gameObject().transform().localEuler.z = angle;
    }
};

void buildScene(Engine& engine, int count) {
    GameObject& cam = engine.create("Main Camera");
    cam.add<Camera>().orthographicSize = 30;
    GameObject& root = engine.create("world");
    for (int i = 0; i < count; ++i) {
        GameObject& o = engine.create("o" + std::to_string(i), &root);
        o.transform().localPosition = {static_cast<float>(i % 50) - 25,
                                       static_cast<float>(i / 50) - 20,
                                       1000.0f - 0.01f * static_cast<float>(i / 50)};
        o.add<Spinner>();
        auto& s = o.add<SpriteRenderer>();
        s.sprite = (i % 3 == 0) ? "zombie" : (i % 3 == 1) ? "tree" : "bag";
        s.size = {0.8f, 0.8f};
    }
}

void runFrames(benchmark::State& state, std::unique_ptr<gfx::RenderBackend> backend) {
    Engine engine;
    engine.addSystem(std::make_unique<RenderSystem>(std::move(backend), "assets"));
    buildScene(engine, static_cast<int>(state.range(0)));
    engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_FrameHeadless(benchmark::State& state) {
    runFrames(state, std::make_unique<gfx::NullBackend>(1280, 720));
}
BENCHMARK(BM_FrameHeadless)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameOffscreenDraw(benchmark::State& state) {
    runFrames(state, gfx::OffscreenBackend::create(1280, 720));
}
BENCHMARK(BM_FrameOffscreenDraw)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rot
