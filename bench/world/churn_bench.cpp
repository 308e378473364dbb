// Avatars leaving and coming back: 36 players in several skins, outfits and weapons removed by a
// UDP keep list and admitted again from the avatar pool every 0.1 s, their parts coming from the
// part pools; and the part assembly of 36 avatars whose look did not change.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/world/crowd_scene.h"
#include "game/udp/datagram_dispatch.h"
#include "world/avatar/player_control3.h"

namespace {

using rot::Json;

constexpr int kCrowd = 36;
constexpr int64_t kFirstId = 10'000'000;
const char* const kWeapons[] = {"AK47", "P", "none", "AXE", "PP", "DGL", "TOXIC", "SWORD"};

// Full records of the crowd: "9" + id, x, y; "w"; "sk"; "s1", "s2"; "s3". The pool gives the
// last avatar removed (the highest id) to the first record: in id order a reused avatar changes
// skin, outfit and weapon every round; in the reverse order every player gets its own avatar back.
std::string crowdList(bool changingLooks) {
    std::string body = R"({"l":[)";
    for (int k = 0; k < kCrowd; ++k) {
        const int i = changingLooks ? k : kCrowd - 1 - k;
        if (k) body += ",";
        body += R"(["91202072",)" + std::to_string(kFirstId + i) + "," + std::to_string(i % 6) +
                "," + std::to_string(i / 6) + R"(,")" + kWeapons[i % 8] + R"(",)" +
                std::to_string(i % 8) + "," + std::to_string(1 + i % 17) + "," +
                std::to_string(1 + i % 3) + "," + std::to_string(1 + (i + 1) % 3) + "]";
    }
    return body + "]}";
}

// Removed by "i" (only the own id kept), admitted again, then 0.1 s of fixed steps, in which the
// assembly takes the parts. Only the removal and the admission are timed. range(0): 0 each player
// back on its own avatar, 1 every avatar changing its look.
void BM_ChurnByKeepList(benchmark::State& state) {
    rot::bench::CrowdScene scene(0, kFirstId);
    rot::Engine& e = scene.harness.engine();
    const std::string keepList = R"({"T":"i","p":"1"})";
    const std::string list = crowdList(state.range(0) != 0);
    auto churn = [&] {
        rot::game::dispatchDatagram(keepList, scene.controller->bindings());
        auto body = rot::parseJson(list);
        scene.players().PlayersNearbyL(&*body);
    };
    auto tick = [&] {
        for (int s = 0; s < 5; ++s) e.frame(e.fixedStep());
    };
    // The first rounds fill the pools; new remote parts are made at most once per 0.2 s, so this
    // takes a while: until 100 rounds in a row made nothing.
    int filled = 0;
    for (int quiet = 0; quiet < 100 && filled < 20000; ++filled) {
        const size_t before = e.objectCount();
        churn();
        tick();
        quiet = e.objectCount() == before ? quiet + 1 : 0;
    }
    const size_t objectsBefore = e.objectCount();
    for (auto _ : state) {
        churn();
        state.PauseTiming();
        tick();
        state.ResumeTiming();
    }
    state.counters["objects made"] =
        static_cast<double>(e.objectCount()) - static_cast<double>(objectsBefore);
    state.counters["avatars"] = static_cast<double>(scene.players().playersList.size());
    state.counters["rounds to fill"] = filled;
}
BENCHMARK(BM_ChurnByKeepList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One assembly of 36 avatars that look as they did at the last one.
void BM_AssemblyOf36UnchangedAvatars(benchmark::State& state) {
    rot::bench::CrowdScene scene(0, kFirstId);
    rot::Engine& e = scene.harness.engine();
    auto body = rot::parseJson(crowdList(false));
    scene.players().PlayersNearbyL(&*body);
    for (int s = 0; s < 400; ++s) e.frame(e.fixedStep());  // every part made
    std::vector<rot::world::Player_control3*> avatars;
    for (auto& [id, handle] : scene.players().playersList)
        avatars.push_back(handle->getInChildren<rot::world::Player_control3>(true));
    for (auto _ : state)
        for (rot::world::Player_control3* pc : avatars) pc->setAnimationNew("idle");
    state.counters["avatars"] = static_cast<double>(avatars.size());
}
BENCHMARK(BM_AssemblyOf36UnchangedAvatars)->Unit(benchmark::kMicrosecond);

}  // namespace
