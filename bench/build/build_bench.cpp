// Build mode's frames in the game scene: they follow the camera at every fixed step. The budget is
// the 20 ms fixed step; the cases run the frames' piece alone (the camera moving each time, so
// every frame is placed again) and one whole frame of one fixed step with build mode on and off.
#include <benchmark/benchmark.h>

#include "activities/build/build_mode.h"
#include "bench/world/crowd_scene.h"
#include "game/game_module.h"
#include "game/test_socket_io.h"
#include "platform/draw/camera.h"

namespace rot::bench {
namespace {

struct Scene {
    CrowdScene crowd{0, 1};
    activities::BuildMode& build = *crowd.controller->module<activities::BuildMode>();
    GameObject& camera = crowd.controller->mainCamera()->gameObject();

    explicit Scene(bool on) {
        if (on) build.edit(Json{{"edit", 1}});
    }
    void step() { crowd.harness.engine().frame(crowd.harness.engine().fixedStep()); }
};

void BM_FramesPiece(benchmark::State& state) {
    Scene scene(true);
    float x = 0;
    for (auto _ : state) {
        x += 0.37f;
        scene.camera.setLocalPosition({x, 1.5f, -10});
        scene.build.run(game::Hook::BuildFrames, 0.02f);
    }
}
BENCHMARK(BM_FramesPiece);

// range(0): build mode on (1) or off (0).
void BM_StepWithBuildMode(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_StepWithBuildMode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rot::bench
