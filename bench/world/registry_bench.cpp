// Player records decoded and applied to their avatars in the running game scene, over both
// channels, and the cost of a fixed step with a crowd of moving avatars.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/world/crowd_scene.h"
#include "game/udp/datagram_dispatch.h"
#include "platform/draw/render_system.h"
#include "world/avatar/player_control3.h"

namespace {

using rot::GameObject;
using rot::Json;

constexpr int kCrowd = 36;
constexpr int64_t kFirstId = 10'000'000;

// The game scene loaded headless, the own id 1, and `crowd` other players listed.
struct Scene : rot::bench::CrowdScene {
    explicit Scene(int crowd, bool classic = false) : CrowdScene(crowd, kFirstId, {}, classic) {}
};

// Position updates for the crowd: each avatar a few units from where the previous one sent it,
// so every record starts a linear move.
std::string positionList(int crowd, int round) {
    std::string body = R"({"l":[)";
    for (int i = 0; i < crowd; ++i) {
        if (i) body += ",";
        const float x = static_cast<float>((round % 2) * 5 + i % 6);
        const float y = static_cast<float>((round % 2) * 4 + i / 6);
        // id, x, y and the last way "lW"
        body += R"(["1000004",)" + std::to_string(kFirstId + i) + "," + std::to_string(x) + "," +
                std::to_string(y) + "," + std::to_string(round % 8) + "]";
    }
    return body + "]}";
}

std::string positionDatagram(int i, int round) {
    const float x = static_cast<float>((round % 2) * 5 + i % 6);
    const float y = static_cast<float>((round % 2) * 4 + i / 6);
    return R"({"0":"1","1":)" + std::to_string(kFirstId + i) + R"(,"2":)" + std::to_string(x) +
           R"(,"3":)" + std::to_string(y) + R"(,"T":"p"})";
}

// "playersNearbyL" bodies of 36 updates: parse, decode and apply.
void BM_ApplyPlayersNearbyL(benchmark::State& state) {
    Scene scene(kCrowd);
    const std::string bodies[2] = {positionList(kCrowd, 0), positionList(kCrowd, 1)};
    int round = 0;
    for (auto _ : state) {
        auto body = rot::parseJson(bodies[round++ & 1]);
        scene.players().PlayersNearbyL(&*body);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCrowd);
}
BENCHMARK(BM_ApplyPlayersNearbyL);

// UDP "p" datagrams through the dispatcher: decode from the text and apply.
void BM_ApplyUdpPlayerDatagram(benchmark::State& state) {
    Scene scene(kCrowd);
    std::vector<std::string> datagrams;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kCrowd; ++i) datagrams.push_back(positionDatagram(i, round));
    size_t next = 0;
    for (auto _ : state) {
        rot::game::dispatchDatagram(datagrams[next], scene.controller->bindings());
        next = (next + 1) % datagrams.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ApplyUdpPlayerDatagram);

// One frame of one fixed step with `range(0)` avatars walking: every fifth step (a server tick of
// 0.1 s) brings a list of new targets, as the server sends them. The whole scene runs: controller,
// modules, UI and the draw-list build of the null renderer.
void BM_FixedStepWithMovingAvatars(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    Scene scene(crowd);
    const std::string bodies[2] = {positionList(crowd, 0), positionList(crowd, 1)};
    rot::Engine& e = scene.harness.engine();
    const double step = e.fixedStep();
    int frame = 0;
    for (auto _ : state) {
        if (crowd && frame % 5 == 0) {
            auto body = rot::parseJson(bodies[(frame / 5) & 1]);
            scene.players().PlayersNearbyL(&*body);
        }
        e.frame(step);
        ++frame;
    }
    state.counters["avatars"] = crowd;
}
BENCHMARK(BM_FixedStepWithMovingAvatars)->Arg(0)->Arg(kCrowd)->Unit(benchmark::kMicrosecond);

// The same in classic mode: `range(0)` animated figures running to new targets (turning with each
// list), a third of them shooting at every server tick, with firearms, tools and bare hands.
void BM_FixedStepWithClassicFigures(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    Scene scene(crowd, true);
    const std::string bodies[2] = {positionList(crowd, 0), positionList(crowd, 1)};
    std::vector<rot::world::Player_control3*> avatars;
    const char* codes[] = {"AK47", "P", "DGL", "PP", "AWP", "SWORD", "AXE", "none", "CLUB"};
    for (auto& [id, avatar] : scene.players().playersList) {
        if (!avatar) continue;
        GameObject* player = avatar->find("player");
        auto* pc = player ? player->get<rot::world::Player_control3>() : nullptr;
        if (!pc || !pc->isOldChar) continue;
        pc->weaponOn = codes[avatars.size() % std::size(codes)];
        avatars.push_back(pc);
    }
    rot::Engine& e = scene.harness.engine();
    const double step = e.fixedStep();
    e.frame(1.0);  // past the figures' spawn flash
    int frame = 0;
    for (auto _ : state) {
        if (crowd && frame % 5 == 0) {
            auto body = rot::parseJson(bodies[(frame / 5) & 1]);
            scene.players().PlayersNearbyL(&*body);
            for (size_t i = static_cast<size_t>(frame / 5) % 3; i < avatars.size(); i += 3)
                avatars[i]->startShooting();
        }
        e.frame(step);
        ++frame;
    }
    state.counters["figures"] = static_cast<double>(avatars.size());
}
BENCHMARK(BM_FixedStepWithClassicFigures)->Arg(kCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
