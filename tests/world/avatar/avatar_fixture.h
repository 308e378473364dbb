// Avatars from the real templates in the headless harness, with a game controller that never
// starts (its object is inactive), so its fields are plain settings for the avatar to read.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "tests/support/harness.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"

namespace rot::world::test {

class AvatarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setStderr(false);
        registerAvatarTemplates(h.engine());
        GameObject& holder = h.engine().create("controller");
        holder.setActive(false);
        sock = &holder.add<game::TestSocketIO>();
    }
    void TearDown() override { log::setSink(nullptr); }

    // A listed avatar as the registry makes it: instantiated, marked, its first record applied,
    // then one frame (its creation step and one fixed step).
    Player_control3& spawn(Vec3 at, bool own = false, std::string_view name = kPlayerTemplate) {
        GameObject* root = h.engine().instantiate(name);
        Player_control3* pc = root->find("player")->get<Player_control3>();
        pc->isClient = own;
        Json record = {{"id", 7}, {"x", at.x}, {"y", at.y}};
        pc->justCreated(record, sock);
        h.frames(1);
        return *pc;
    }
    static Vec3 pos(const Player_control3& pc) { return pc.container()->worldPosition(); }
    static void moveTo(Player_control3& pc, Vec2 p) {
        pc.container()->setWorldPosition({p.x, p.y, 1000 + 0.01f * p.y});
    }
    void frames(int n) { h.frames(n); }

    rot::test::Harness h;
    game::TestSocketIO* sock = nullptr;
};

}  // namespace rot::world::test
