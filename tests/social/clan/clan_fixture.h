// The game scene in English with the own player 7 added and connected, for the clan windows.
#pragma once

#include <string>
#include <vector>

#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class ClanSceneTest : public GameSceneTest {
  protected:
    static constexpr int64_t kOwnId = 7;

    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
        serverSends("playerAdded", Json{{"unit_id", kOwnId}});
    }
    // What the client sent since the last call, as "event body" lines, without the keep-alive
    // and the task tick's own traffic.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const auto& e : socket().emits()) {
            const std::string line = e.event + " " + dumpJson(e.data);
            if (e.event == "ping1" || e.event == "sub" || e.event == "newPlayer" ||
                e.event == "pos" || line == R"(t {"t":"gd"})")
                continue;
            out.push_back(line);
        }
        socket().clearEmits();
        return out;
    }
    // Accepts the open confirm window once its click guard has run out.
    void acceptConfirm() {
        frames(20);
        ctl()->dialogs().AcceptConfirmWindow();
    }
    const game::SharedDialogs::ConfirmRequest& confirm() const {
        return ctl()->dialogs().lastConfirmRequest();
    }
    // The names of the live children of a list, in order.
    static std::vector<std::string> childTexts(const ObjectHandle& list, int child) {
        std::vector<std::string> out;
        if (GameObject* l = list.get())
            for (GameObject* row : l->children())
                if (!row->isDestroyed()) out.push_back(game::textOf(row->child(child)->handle()));
        return out;
    }
};

}  // namespace rot::test
