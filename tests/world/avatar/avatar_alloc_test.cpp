// The fixed step of many moving avatars builds nothing on the heap: no strings, no containers,
// once their parts are held and each drawing has been shown once.
// The global allocator is replaced in this binary to count what the steps ask for.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "tests/support/allocation_count.h"
#include "tests/world/avatar/avatar_fixture.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"

namespace rot::world {
namespace {

TEST(AvatarFixedStep, ThirtySixMovingAvatarsAllocateNothing) {
    log::setStderr(false);
    // The engine with its physics; no audio service, so sources play nothing (and record nothing).
    Engine engine;
    engine.addSystem(std::make_unique<PhysicsSystem>());
    registerAvatarTemplates(engine);
    GameObject& holder = engine.create("controller");
    holder.setActive(false);
    auto* sock = &holder.add<test::SceneStub>();
    std::vector<Player_control3*> avatars;
    for (int i = 0; i < 36; ++i) {
        GameObject* root = engine.instantiate(kPlayerTemplate);
        auto* pc = root->find("player")->get<Player_control3>();
        const float x = 100 + 3.0f * static_cast<float>(i % 6), y = 100 + 3.0f * (i / 6);
        pc->justCreated(test::rec({{"id", i}, {"x", x}, {"y", y}, {"name", "player"}, {"st", 30}}),
                        sock);
        avatars.push_back(pc);
    }
    sock->_rank = 3;
    // Every avatar walks a circle: targets near, far and in between, running and turning.
    auto retarget = [&](int round) {
        for (size_t i = 0; i < avatars.size(); ++i) {
            const float a = 0.7f * static_cast<float>(round) + static_cast<float>(i);
            const float r = round % 5 == 0 ? 4.0f : 1.0f;
            Player_control3& pc = *avatars[i];
            pc.x2 = pc.serverX = 110 + r * std::cos(a);
            pc.y2 = pc.serverY = 110 + r * std::sin(a);
            pc.SetDest({pc.x2, pc.y2, 1000 + 0.01f * pc.y2}, 0.2f);
            if (round % 7 == 0) pc.startShooting();
        }
    };
    for (int round = 0; round < 20; ++round) {
        retarget(round);
        engine.stepFixed(10);
    }
    // A drawing's first showing starts its components (at the next step), which the engine books
    // once: every drawing the walk can show is shown for a step before counting.
    for (int vector = 0; vector < 8; ++vector) {
        for (const char* state : {"idle", "run", "shoot", "run_shoot"}) {
            for (Player_control3* pc : avatars) {
                pc->setVector(vector);
                pc->setAnimationNew(state);
            }
            engine.stepFixed(1);
        }
    }
    long allocations = 0;
    double seconds = 0;
    for (int round = 20; round < 60; ++round) {
        retarget(round);  // applying a target is not a fixed step: counted apart
        const long before = rot::test::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        engine.stepFixed(10);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += rot::test::allocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
    std::printf("36 avatars: %.1f us per fixed step\n", seconds / 400 * 1e6);
}

}  // namespace
}  // namespace rot::world
