// The inventory's "inventory" event in the running game scene: parsed from its text and drawn
// into every cell, for a full normal state, for the classic grid refilled or made again, and for
// a full state with the character sheet and an open storage of 60 cells.
#include <benchmark/benchmark.h>

#include <string>

#include "game/test_socket_io.h"
#include "items/inventory_window.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "scenes/game_scene.h"
#include "tests/support/harness.h"

namespace {

using rot::Json;

// The game scene loaded headless and admitted, its window open.
struct Scene {
    rot::test::Harness harness;
    rot::game::TestSocketIO* controller = nullptr;
    rot::items::InventoryWindow* window = nullptr;

    explicit Scene(bool classic) {
        rot::log::setStderr(false);
        rot::Engine& e = harness.engine();
        if (classic) harness.settings().setInt("server", 4);
        rot::scenes::registerGameScene(e);
        harness.loadScene("scene11");
        harness.frames(1);
        controller = e.find("TestSocketIO")->get<rot::game::TestSocketIO>();
        controller->connection.pingStarted = false;  // no connect time-out
        window = controller->module<rot::items::InventoryWindow>();
    }
};

Json item(const std::string& type, int k) {
    return Json{{"t", type},
                {"tier", 2 + k % 4},
                {"s", k % 2},
                {"a", 1 + k % 9},
                {"w", 1},
                {"p", 10 + k % 90},
                {"f", 0},
                {"b", k % 3 == 0 ? 1 : 0},
                {"u", Json::array({Json::array({1 + k % 24, k % 5}), Json::array({3, 1}),
                                   Json::array({7, 2})})}};
}

const char* const kTypes[] = {"medkit",   "ak47", "bullets", "m4a1",  "cage2",
                              "bpBoots4", "em22", "metal",   "glock", "head2"};

// The next item of a state: the types in turn, numbers that vary.
Json nth(int& k) {
    const int n = k++;
    return item(kTypes[n % 10], n);
}

// Every cell of the normal window filled, each item with three upgrades.
std::string normalState() {
    Json d{{"open", 1}, {"g", 140}, {"at", 1}, {"l1", 1}, {"l2", 0}, {"tn", "Bob"}, {"tr", 12}};
    int k = 0;
    d["inventory"] = Json::array();
    for (int i = 0; i < rot::items::kBackpackCells; ++i) d["inventory"].push_back(nth(k));
    d["charSlots"] = Json::object();
    for (const char* key : {"hands", "head", "chest", "boots", "bag", "pocket"})
        d["charSlots"][key] = nth(k);
    for (int i = 1; i <= 5; ++i) {
        d["trade" + std::to_string(i)] = nth(k);
        d["atrade" + std::to_string(i)] = nth(k);
    }
    d["bag"] = Json::array();
    for (int i = 0; i < rot::items::kBagCells; ++i) d["bag"].push_back(nth(k));
    return rot::dumpJson(d);
}

std::string classicState(int cells) {
    Json d{{"open", 1}, {"g", 140}, {"at", 0}, {"l1", 0}, {"l2", 0}, {"tn", ""}, {"tr", 0}};
    d["inventory"] = Json::array();
    for (int i = 0; i < cells; ++i) d["inventory"].push_back(item(kTypes[i % 10], i));
    Json pocket = Json::array();
    for (int i = 0; i < 4; ++i) pocket.push_back(item("medkit", i));
    d["charSlots"] = Json{{"hands", item("ak47", 1)},
                          {"head", item("head1", 2)},
                          {"chest", item("chest1", 3)},
                          {"boots", item("boots1", 4)},
                          {"pocket", pocket}};
    for (int i = 1; i <= 5; ++i) {
        d["trade" + std::to_string(i)] = item("coin", i);
        d["atrade" + std::to_string(i)] = item("gems", i);
    }
    d["extend"] = Json{{"price", 250}};
    return rot::dumpJson(d);
}

// The full normal state with every key of the character sheet and a storage of `cells` with its
// offer and details.
std::string sheetAndStorageState(int cells) {
    Json d = *rot::parseJson(normalState());
    d.update(Json{{"balance", 125000},
                  {"name", "Walker"},
                  {"hp", 87},
                  {"maxhp", 120},
                  {"rank", 34},
                  {"damage", 48},
                  {"armor", 30},
                  {"speed", 5},
                  {"ex", 3400},
                  {"me", 10000},
                  {"pvp", 31},
                  {"pve", 410},
                  {"sk", 5},
                  {"stC", 7},
                  {"stP", 64},
                  {"stO", "Walker"},
                  {"extendStorage", Json{{"price", 150}}}});
    d["sks"] = Json::array();
    for (int i = 0; i < 8; ++i) d["sks"].push_back(Json{{"i", i}});
    d["storage"] = Json::array();
    for (int i = 0; i < cells; ++i) d["storage"].push_back(item(kTypes[i % 10], i));
    return rot::dumpJson(d);
}

void drawState(Scene& scene, const std::string& text) {
    auto body = rot::parseJson(text);
    scene.window->inventory(&*body);
}

// Times the event alone: the frame after it, which frees the upgrade rows it replaced, is not
// counted (BM_FrameWithoutEvent gives a frame's cost).
void drawThenFrame(benchmark::State& state, Scene& scene, const std::string& text) {
    drawState(scene, text);
    state.PauseTiming();
    scene.harness.frames(1);
    state.ResumeTiming();
}

// A full normal "inventory": 46 cells, three upgrades on each.
void BM_NormalInventoryEvent(benchmark::State& state) {
    Scene scene(false);
    const std::string text = normalState();
    for (auto _ : state) drawThenFrame(state, scene, text);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_NormalInventoryEvent)->Unit(benchmark::kMillisecond);

// A frame of the scene with the window open and no event, normal and classic (60 cells).
void BM_FrameWithoutEvent(benchmark::State& state) {
    const bool classic = state.range(0) != 0;
    Scene scene(classic);
    drawState(scene, classic ? classicState(60) : normalState());
    for (auto _ : state) scene.harness.frames(1);
}
BENCHMARK(BM_FrameWithoutEvent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A classic grid of 60 refilled in place (the count stays).
void BM_ClassicRefill60(benchmark::State& state) {
    Scene scene(true);
    const std::string text = classicState(60);
    drawState(scene, text);
    for (auto _ : state) drawThenFrame(state, scene, text);
}
BENCHMARK(BM_ClassicRefill60)->Unit(benchmark::kMillisecond);

// The classic grid made again at every event (60 and 61 cells in turn).
void BM_ClassicRebuild60(benchmark::State& state) {
    Scene scene(true);
    const std::string texts[2] = {classicState(60), classicState(61)};
    int round = 0;
    for (auto _ : state) drawThenFrame(state, scene, texts[round++ & 1]);
}
BENCHMARK(BM_ClassicRebuild60)->Unit(benchmark::kMillisecond);

// A full "inventory" with the character sheet and a storage of 60, refilled in place.
void BM_SheetAndStorage60(benchmark::State& state) {
    Scene scene(false);
    const std::string text = sheetAndStorageState(60);
    drawState(scene, text);
    for (auto _ : state) drawThenFrame(state, scene, text);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SheetAndStorage60)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The refill and the frame after it, which frees the upgrade rows the refill replaced.
void BM_ClassicRefill60AndItsFrame(benchmark::State& state) {
    Scene scene(true);
    const std::string text = classicState(60);
    drawState(scene, text);
    for (auto _ : state) {
        drawState(scene, text);
        scene.harness.frames(1);
    }
}
BENCHMARK(BM_ClassicRefill60AndItsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
