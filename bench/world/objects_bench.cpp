// World objects in the running game scene: 2 000 objects created from their records and updated
// over both channels, a fixed step with them and 36 avatars (standing, and all on the move), a
// full "HUD" snapshot, and a UDP keep list naming all 2 000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/world/crowd_scene.h"
#include "game/hud/hud_module.h"
#include "game/udp/datagram_dispatch.h"
#include "platform/base/json.h"
#include "tests/support/object_records.h"

namespace {

using rot::Json;

constexpr int kObjects = 2000;
constexpr int kCrowd = 36;
constexpr int64_t kFirstObject = 5'000'000;
constexpr int64_t kFirstPlayer = 10'000'000;

// A mix of pooled and unpooled types, as a server's neighbourhood holds them.
const char* const kTypes[] = {"tile", "grassTile", "tree1", "tree3",  "eBush", "rockmine",
                              "bag",  "wallH",     "dot",   "zombie", "Dog",   "ShopHouse"};

std::string creationList() {
    std::string body = R"({"l":[)";
    for (int i = 0; i < kObjects; ++i) {
        if (i) body += ",";
        // id, x, y, type, hp
        body += R"(["12200",)" + std::to_string(kFirstObject + i) + "," + std::to_string(i % 50) +
                "," + std::to_string(i / 50) + R"(,")" + kTypes[i % 12] + R"(",50])";
    }
    return body + "]}";
}

std::string updateList(int round) {
    std::string body = R"({"l":[)";
    for (int i = 0; i < kObjects; ++i) {
        if (i) body += ",";
        body += R"(["1",)" + std::to_string(kFirstObject + i) + "," +
                std::to_string(i % 50 + round % 2) + "," + std::to_string(i / 50) + "]";
    }
    return body + "]}";
}

std::string updateDatagram(int i, int round) {
    return R"({"0":"1","1":)" + std::to_string(kFirstObject + i) + R"(,"2":)" +
           std::to_string(i % 50 + round % 2) + R"(,"3":)" + std::to_string(i / 50) +
           R"(,"T":"o"})";
}

struct Scene : rot::bench::CrowdScene {
    explicit Scene(bool withObjects) : CrowdScene(kCrowd, kFirstPlayer) {
        if (!withObjects) return;
        auto body = rot::parseJson(creationList());
        objects().ObjectsNearbyL(&*body);
        harness.frames(1);
    }
    rot::world::WorldObjects& objects() {
        return controller->module<rot::world::WorldModule>()->worldObjects();
    }
};

// 2 000 objects made from one "objectsNearbyL" (their visuals from the pools once filled), then
// removed by "deleteObjects" outside the timing.
void BM_Create2000Objects(benchmark::State& state) {
    Scene scene(false);
    const std::string body = creationList();
    for (auto _ : state) {
        auto parsed = rot::parseJson(body);
        scene.objects().ObjectsNearbyL(&*parsed);
        state.PauseTiming();
        Json ids = Json::array();
        for (int i = 0; i < kObjects; ++i) ids.push_back(Json{{"id", kFirstObject + i}});
        const Json removal{{"o", ids}};
        scene.controller->module<rot::world::WorldModule>()->removals().deleteObjects(&removal);
        scene.harness.frames(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}
BENCHMARK(BM_Create2000Objects)->Unit(benchmark::kMillisecond);

// Updates of the 2 000 listed objects: "objectsNearbyL" parsed, decoded and applied, then
// released as the socket.io client releases each event's data.
void BM_UpdateObjectsNearbyL(benchmark::State& state) {
    Scene scene(true);
    const std::string bodies[2] = {updateList(0), updateList(1)};
    int round = 0;
    for (auto _ : state) {
        auto body = rot::parseJson(bodies[round++ & 1]);
        scene.objects().ObjectsNearbyL(&*body);
        rot::releaseJson(*body);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}
BENCHMARK(BM_UpdateObjectsNearbyL)->Unit(benchmark::kMillisecond);

// UDP "o" datagrams through the dispatcher, decoded from the text and applied.
void BM_UpdateUdpObjectDatagram(benchmark::State& state) {
    Scene scene(true);
    std::vector<std::string> datagrams;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kObjects; ++i) datagrams.push_back(updateDatagram(i, round));
    std::size_t next = 0;
    for (auto _ : state) {
        rot::game::dispatchDatagram(datagrams[next], scene.controller->bindings());
        next = (next + 1) % datagrams.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_UpdateUdpObjectDatagram);

// One frame of one fixed step of the whole scene with 36 avatars and `range(0)` objects.
void BM_FixedStepWithObjects(benchmark::State& state) {
    Scene scene(state.range(0) > 0);
    rot::Engine& e = scene.harness.engine();
    const double step = e.fixedStep();
    for (auto _ : state) e.frame(step);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FixedStepWithObjects)->Arg(0)->Arg(kObjects)->Unit(benchmark::kMicrosecond);

// A living neighbourhood: creatures, pets, turrets, bats, flags, doors and grid areas among trees
// and walls.
const char* const kLiving[] = {"zombie", "Wolf",  "Dog",   "turret", "bat1",
                               "flag",   "tree1", "wallH", "dr1",    "g2"};

std::string livingList(int round, bool create) {
    using rot::test::objectRecord;
    Json l = Json::array();
    for (int i = 0; i < kObjects; ++i) {
        const std::string type = kLiving[i % 10];
        std::vector<std::pair<std::string, Json>> v = {{"id", kFirstObject + i},
                                                       {"x", i % 50 + 0.5 * (round % 2)},
                                                       {"y", i / 50},
                                                       {"hp", 0.2 + 0.1 * (round % 5)},
                                                       {"h", 20 + round % 5}};
        if (create) v.emplace_back("type", type);
        if (type == "zombie" || type == "Wolf" || type == "bat1") v.emplace_back("r", round % 9);
        if (type == "turret") {
            v.emplace_back("an", round % 4);
            v.emplace_back("a", round % 2);
        }
        if (type == "Dog") v.emplace_back("name", "Rex");
        if (type == "dr1") v.emplace_back("o", 7);
        if (type == "g2") {
            v.emplace_back("wi", 3);
            v.emplace_back("ar", 1 + round % 4);
        }
        l.push_back(objectRecord(v));
    }
    return Json{{"l", l}}.dump();
}

struct LivingScene : Scene {
    LivingScene() : Scene(false) {
        auto body = rot::parseJson(livingList(0, true));
        objects().ObjectsNearbyL(&*body);
        harness.frames(3);
    }
};

// Records of every key a living neighbourhood sends (positions, hp and text, numbers, turret
// ways and attacks, pet names, door creators, grid areas), parsed, decoded and applied, then
// released as the socket.io client releases each event's data.
void BM_UpdateLivingObjects(benchmark::State& state) {
    LivingScene scene;
    const std::string bodies[2] = {livingList(1, false), livingList(2, false)};
    int round = 0;
    for (auto _ : state) {
        auto body = rot::parseJson(bodies[round++ & 1]);
        scene.objects().ObjectsNearbyL(&*body);
        rot::releaseJson(*body);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}
BENCHMARK(BM_UpdateLivingObjects)->Unit(benchmark::kMillisecond);

// 36 avatars and the 2 000 living objects all on the move: every fifth step (a server tick) a new
// position for each, applied outside the timing. range(0) 1: the fixed step alone (every
// component's step and the physics); 0: one frame of it, with the frame's updates and the drawing
// of every object's pictures into the null backend.
void BM_FixedStepInterpolating(benchmark::State& state) {
    const bool stepOnly = state.range(0) == 1;
    LivingScene scene;
    rot::Engine& e = scene.harness.engine();
    const double step = e.fixedStep();
    std::vector<std::string> bodies;
    for (int round = 1; round <= 10; ++round) bodies.push_back(livingList(round, false));
    int n = 0;
    for (auto _ : state) {
        if (n % 5 == 0) {
            state.PauseTiming();
            auto body = rot::parseJson(bodies[static_cast<std::size_t>(n / 5) % bodies.size()]);
            scene.objects().ObjectsNearbyL(&*body);
            state.ResumeTiming();
        }
        ++n;
        if (stepOnly)
            e.stepFixed(1);
        else
            e.frame(step);
    }
}
BENCHMARK(BM_FixedStepInterpolating)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A snapshot with every key of the table, parsed and walked.
void BM_FullHudSnapshot(benchmark::State& state) {
    Scene scene(true);
    const std::string text = R"({"xy":"pvp","tn":{"t":1,"c":0,"p":1},"n8":300,"y":2,"kP":1,
        "plT":97509,"house":1,"sec":1,"sBike":1,"bpR":1,"em":1,"d2":4,"pI":1,"spell6":3,
        "spell7":0,"fbite":1,"fD":2,"fish":3,"rod":1,"pL":1,"camX":4,"camY":5,"bmT":60,"lo":1,
        "tr":1,"as":3725,"ps":1,"dog":44,"df":1,"j":1,"mute":1,"p":"2,1","pR":"0,3","CH":1,
        "tut":"craft","b":1,"fp":1,"root":2,"sO":5000003,"ed":1,"edit":1,"tp":0,"ns":12,"pump":65,
        "sale":3599,"camp":1,"capt":1,"b2":1,"vis":0,"exp":30,"roll":-1,"fch":2,"dia":"Trader",
        "d1":1,"shop":1,"wish":1,"d":1,"s":9,"di":7.5,"bu":30,"w":"AK47","mb":1,"sCd":0.25,
        "ti":5000003,"tt":"o","T":"Wolf","tH":-5,"tM":100,"Ta":4,"Td":6,"cd":3,"a":1,"sR":2,
        "sB":1,"aT":75,"sT":5})";
    auto* hud = scene.controller->module<rot::game::HudModule>();
    for (auto _ : state) {
        auto body = rot::parseJson(text);
        hud->HUD(&*body);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FullHudSnapshot)->Unit(benchmark::kMicrosecond);

// A UDP keep list naming the own id and all 2 000 objects: nothing leaves, every entry is looked
// up.
void BM_KeepListOf2000Objects(benchmark::State& state) {
    Scene scene(true);
    std::string ids = "1";
    for (int i = 0; i < kObjects; ++i) ids += "," + std::to_string(kFirstObject + i);
    for (int i = 0; i < kCrowd; ++i) ids += "," + std::to_string(kFirstPlayer + i);
    const std::string datagram = R"({"T":"i","p":")" + ids + R"("})";
    for (auto _ : state) rot::game::dispatchDatagram(datagram, scene.controller->bindings());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_KeepListOf2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
