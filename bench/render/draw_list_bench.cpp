// A frame of 2 000 placeholder sprites through the draw list into the offscreen backend.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "platform/render/draw_list.h"
#include "platform/render/offscreen_backend.h"

namespace {

using namespace rot::gfx;

void BM_OffscreenSprites(benchmark::State& state) {
    // The last argument 0 leaves a driver already set in the environment in place, so "dummy"
    // applies only when none is set.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = OffscreenBackend::create(1280, 720);
    FontCache fonts;
    SpriteLibrary sprites("/nonexistent/assets", &fonts);
    TextRenderer text(*backend, fonts);
    OrthoCamera camera;
    camera.size = 7.2f;
    camera.setScreenSize(backend->width(), backend->height());
    const int count = static_cast<int>(state.range(0));
    // The fixed seed repeats the same sequence in every run, while the generator runs on between
    // iterations, so each frame gets new positions and depths.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-12, 12), y(-7, 7), z(-5, 2000);
    const std::string names[] = {"tree",  "rock",   "bush",  "wall",
                                 "crate", "player", "enemy", "coin"};
    DrawList list;
    for (auto _ : state) {
        list.clear();
        // Names go round by index: a count of 2000 adds each of the eight 250 times. This filling
        // is timed along with the drawing.
        for (int i = 0; i < count; ++i)
            list.addSprite({names[i % 8], {x(rng), y(rng)}, {0.6f, 0.6f}}, z(rng));
        backend->beginFrame({0.1f, 0.1f, 0.15f, 1});
        list.execute(*backend, sprites, text, camera);
        backend->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OffscreenSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

// Times filling and sorting without a backend; the random depths are drawn inside the timed loop
// too.
void BM_SortOnly(benchmark::State& state) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> z(-5, 2000);
    DrawList list;
    for (auto _ : state) {
        // Without this the list would grow by 2000 items a round and start out largely sorted.
        list.clear();
        for (int i = 0; i < 2000; ++i) list.addSprite({"s", {0, 0}, {1, 1}}, z(rng));
        list.sort();
        benchmark::DoNotOptimize(list.items().data());
    }
}
BENCHMARK(BM_SortOnly);

}  // namespace
