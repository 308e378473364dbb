// A game-scene test of one window: the scene started with the player admitted (its loading
// screens gone, so taps reach the HUD) but not yet connected, and what the server received.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class WindowTest : public GameSceneTest {
  protected:
    void start() {
        bootAndStart();
        serverSends("playerAdded", Json{{"unit_id", 1}});
    }
    // The bodies of every `event` sent, as JSON text; the task ticks' "gd" left out.
    std::vector<std::string> sent(std::string_view event) {
        std::vector<std::string> out;
        for (const auto& e : socket().emitsNamed(event))
            if (!(event == "t" && e.data.value("t", "") == "gd")) out.push_back(dumpJson(e.data));
        return out;
    }
};

}  // namespace rot::test
