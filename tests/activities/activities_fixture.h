// The game scene started for the activities windows: English, connected, the player added (the
// connecting screen covers the scene until then), and the task messages the server received.
#pragma once

#include <string>
#include <vector>

#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class ActivitiesTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        startAdded();
    }
    // Boots the scene, connects and adds the player.
    void startAdded(bool connected = true) {
        bootAndStart();
        if (connected) welcome();
        serverSends("playerAdded", Json{{"unit_id", 1}});
    }
    // The task names sent, but "gd" (asked for until the own record comes).
    std::vector<std::string> tasks() const {
        std::vector<std::string> out;
        for (const auto& e : socket().emitsNamed("t"))
            if (e.data.value("t", "") != "gd") out.push_back(e.data.value("t", ""));
        return out;
    }
};

}  // namespace rot::test
