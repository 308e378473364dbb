// Engine cost per frame: objects with one updating component each, no drawing.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace rot {
namespace {

// Turns 90 degrees per second, which is 1.5 degrees per frame at the 1/60 step used below, and
// writes the transform each time so that every update changes its object.
struct Spinner : Component {
    float angle = 0;
    void update() override {
        angle += 90.0f * engine().deltaTime();
        gameObject().transform().localEuler.z = angle;
    }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Engine engine;
    GameObject& root = engine.create("world");
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = engine.create("o" + std::to_string(i), &root);
        o.transform().localPosition = {static_cast<float>(i % 50), static_cast<float>(i / 50), 0};
        o.add<Spinner>();
    }
    // One frame runs before the timing starts, so the new components' first-frame work is left
    // out.
    engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    state.SetLabel("objects=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rot
