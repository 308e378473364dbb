// The game scene booted and admitted for the quest, tutorial and pet windows, connected unless a
// test says not.
#pragma once

#include <string>

#include "game/widgets.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class QuestsTest : public GameSceneTest {
  protected:
    void start(bool connected = true, const char* lang = "EN") {
        settings.setString("lang", lang);
        bootAndStart();
        if (connected) welcome();
        // Admitted: the connecting screen no longer covers the windows.
        serverSends("playerAdded", Json{{"unit_id", 1}});
        socket().clearEmits();
    }
    static Json pair(const char* en, const char* ru) { return Json{{"EN", en}, {"RU", ru}}; }
};

}  // namespace rot::test
