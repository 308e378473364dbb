// Countdown labels and list rows in the game scene: a fixed step in which 300 labels redraw, the
// steps in which they only count, and a window redrawing a list of 200 rows, each with a list
// button and a countdown. The budget is the 20 ms fixed step; each case runs one whole frame of
// one fixed step (the scene's own work included, which the mode-0 case shows).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/world/crowd_scene.h"
#include "game/components/button_with_id.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::bench {
namespace {

struct Scene {
    CrowdScene crowd{0, 1};  // the game scene with nobody else about
    test::Harness& harness = crowd.harness;
    game::TestSocketIO* controller = crowd.controller;
    GameObject* list = nullptr;

    Scene() {
        list = &ui::panel(*controller->objects().panels.get(), "benchList", ui::fill());
        list->add<ui::VerticalLayoutGroup>();
    }
    void step() { harness.engine().frame(harness.engine().fixedStep()); }

    // One row as a window builds it: a button armed with a task, a countdown inside.
    void row(int k) {
        ui::Button& b =
            ui::imageButton(*list, "row", "", ui::at(ui::Anchor::TopLeft, {0, 0}, {600, 40}));
        b.gameObject().add<game::buttonWithID>().setID(*controller, k, "mailCollect", "", "", "");
        ui::Label& text = ui::label(b.gameObject(), "timer", "", 24, ui::Align::Right);
        text.gameObject().add<game::timeToText>().setSecondsLeft(3600 + k, false, false, true, "");
    }
    // A countdown label alone, armed.
    void label(int k) {
        ui::Label& text = ui::label(*list, "timer", "", 24, ui::Align::Right,
                                    ui::at(ui::Anchor::TopLeft, {0, 0}, {600, 30}));
        text.gameObject().add<game::timeToText>().setSecondsLeft(3600 + k, false, false, true, "");
    }
    std::vector<game::timeToText*> timers() {
        std::vector<game::timeToText*> out;
        list->getAllInChildren(out);
        return out;
    }
};

// One frame of one fixed step of the scene with `labels` countdown labels in a list. mode 0: the
// labels' countdowns switched off (the frame's cost of the labels as such: layout, draw list);
// 1: counting, no second runs out; 2: every label's second runs out in that step, so each redraws
// its text (and the frame lays the new texts out). The labels' own cost is mode 1 or 2 less mode 0.
void BM_CountdownStep(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    Scene scene;
    for (int k = 0; k < labels; ++k) scene.label(k);
    scene.step();
    std::vector<game::timeToText*> timers = scene.timers();
    for (game::timeToText* t : timers) t->setEnabled(mode != 0);
    for (auto _ : state) {
        state.PauseTiming();
        for (game::timeToText* t : timers) t->timePassed = mode == 2 ? 0.0f : 0.5f;
        state.ResumeTiming();
        scene.step();
    }
    state.counters["labels"] = labels;
}
BENCHMARK(BM_CountdownStep)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Unit(benchmark::kMicrosecond);

// A window redraws its list: the old rows go, the new ones are made and armed, and the frame
// that starts them (their click listeners) and lays them out runs.
void BM_RedrawRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Scene scene;
    for (int k = 0; k < rows; ++k) scene.row(k);
    scene.step();
    for (auto _ : state) {
        scene.harness.engine().destroyChildren(*scene.list);
        for (int k = 0; k < rows; ++k) scene.row(k);
        scene.step();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RedrawRows)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rot::bench
