// Costs of the UI toolkit's per-frame work: hit testing and routing a pointer through many
// elements, and laying out a long list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/font.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

namespace rot::ui {
namespace {

struct Scene {
    Engine engine;
    Input* input;
    UiSystem* ui;
    gfx::StubFontMetrics metrics;
    GameObject* root;
    Scene() {
        log::setStderr(false);
        input = &engine.addSystem(std::make_unique<InputSystem>(engine)).input();
        ui = &engine.addSystem(std::make_unique<UiSystem>(engine));
        ui->setFontMetrics(&metrics);
        input->injectWindowSize(1920, 1080);
        root = &canvas(engine, "Canvas");
    }
};

// 2 000 elements: 40 panels of 49 flat images each, with a button under all of them at the
// bottom-left, the point the pointer presses (every element above it is tested first).
void buildCrowd(Scene& s, int& clicks) {
    button(
        *s.root, "Target", "Go", [&clicks] { ++clicks; }, at(Anchor::BottomLeft, {0, 0}, {40, 40}));
    for (int p = 0; p < 40; ++p) {
        GameObject& panelObj =
            panel(*s.root, "Panel" + std::to_string(p),
                  at(Anchor::TopLeft, {float(p % 8) * 230, -float(p / 8) * 200}, {220, 190}),
                  {0.2f, 0.2f, 0.2f, 1});
        for (int i = 0; i < 49; ++i)
            image(panelObj, "Icon" + std::to_string(i), "",
                  at(Anchor::TopLeft, {float(i % 7) * 30, -float(i / 7) * 27}, {28, 25}));
    }
    s.ui->rebuildLayout();
}

void BM_HitTest2000(benchmark::State& state) {
    Scene s;
    int clicks = 0;
    buildCrowd(s, clicks);
    for (auto _ : state) benchmark::DoNotOptimize(s.ui->hitTest({20, 1060}));
    state.counters["elements"] = 2001;
}
BENCHMARK(BM_HitTest2000);

// The layout pass alone over the same 2 000 elements (the click frame minus two of these is the
// routing itself).
void BM_LayoutPass2000(benchmark::State& state) {
    Scene s;
    int clicks = 0;
    buildCrowd(s, clicks);
    for (auto _ : state) s.ui->rebuildLayout();
    state.counters["elements"] = 2001;
}
BENCHMARK(BM_LayoutPass2000);

// One pointer down and up (a click) routed through the 2 000 elements, with the layout pass the
// UI system runs first in each of the two frames.
void BM_ClickFrame2000(benchmark::State& state) {
    Scene s;
    int clicks = 0;
    buildCrowd(s, clicks);
    for (auto _ : state) {
        s.input->injectPointerDown(1, 20, 1060);
        s.input->beginFrame();
        s.ui->beginFrame(s.engine);
        s.input->injectPointerUp(1, 20, 1060);
        s.input->beginFrame();
        s.ui->beginFrame(s.engine);
    }
    if (clicks != int(state.iterations())) state.SkipWithError("clicks were lost");
    state.counters["elements"] = 2001;
}
BENCHMARK(BM_ClickFrame2000);

// A scroll list of 500 rows (each an image with a label and an icon), laid out from scratch.
void BM_Layout500Rows(benchmark::State& state) {
    Scene s;
    ScrollList list = scrollList(*s.root, "List", at(Anchor::Center, {0, 0}, {900, 700}), 4);
    for (int i = 0; i < 500; ++i) {
        GameObject& row = panel(list.content, "Row" + std::to_string(i),
                                at(Anchor::Center, {0, 0}, {0, 60}), {0.3f, 0.3f, 0.3f, 1});
        row.add<LayoutElement>().preferredHeight = 60;
        image(row, "Icon", "", at(Anchor::Left, {5, 0}, {50, 50}));
        label(row, "Text", "Row " + std::to_string(i), 24, Align::Left, fill(4));
    }
    for (auto _ : state) s.ui->rebuildLayout();
    state.counters["rows"] = 500;
}
BENCHMARK(BM_Layout500Rows);

}  // namespace
}  // namespace rot::ui
