// The game scene with a crowd of 36 avatars drawn for real into the offscreen software picture:
// the first frame once the crowd is listed (every texture it needs made then) and the steady
// frame after it, with the pictures of assets/ or with an assets folder given on the command line
// (an empty one draws every sprite as a placeholder, as before there were pictures).
// --no-ground hides the tiled ground, to show its share.
//   art_bench [--assets DIR] [--frames N] [--no-ground]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/world/crowd_scene.h"
#include "platform/draw/render_system.h"
#include "platform/render/offscreen_backend.h"

namespace {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    rot::test::HarnessOptions options;
    int frames = 300;
    bool ground = true;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--no-ground")) ground = false;
        if (!std::strcmp(argv[i], "--assets") && hasValue) options.assetsRoot = argv[++i];
        if (!std::strcmp(argv[i], "--frames") && hasValue)
            frames = std::max(10, std::atoi(argv[++i]));
    }
    options.makeBackend = [](int w, int h) -> std::unique_ptr<rot::gfx::RenderBackend> {
        return rot::gfx::OffscreenBackend::create(w, h);
    };
    const double t0 = now();
    rot::bench::CrowdScene scene(36, 10'000'000, options);
    const double first = now() - t0;
    if (rot::GameObject* g = scene.harness.engine().find("ground"); g && !ground)
        g->setActive(false);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const double t = now();
        scene.harness.frames(1);
        times.push_back(now() - t);
    }
    std::sort(times.begin(), times.end());
    auto* render = scene.harness.engine().service<rot::RenderSystem>();
    std::printf("scene load and first frames with the crowd: %.1f ms\n", first * 1e3);
    std::printf("steady frame: median %.2f ms, 90th percentile %.2f ms (%d frames, %zu items)\n",
                times[times.size() / 2] * 1e3, times[times.size() * 9 / 10] * 1e3, frames,
                render ? render->drawnItemCount() : size_t{0});
    return 0;
}
