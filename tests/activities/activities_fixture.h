// The game scene for the activities windows: started with the player admitted (no loading screen
// covers the windows), and small readers of rows addressed by child position.
#pragma once

#include <string>
#include <vector>

#include "game/components/item_slot.h"
#include "game/widgets.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class ActivitiesTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
    }
    // Boots the scene; connected, it says "welcome" and admits the player.
    void start(bool connected = true) {
        bootAndStart();
        if (!connected) return;
        welcome();
        serverSends("playerAdded", Json{{"unit_id", 1}});
    }

    // The rows of a list.
    static std::vector<GameObject*> rows(const ObjectHandle& list) {
        std::vector<GameObject*> out;
        if (GameObject* l = list.get())
            for (GameObject* r : l->children()) out.push_back(r);
        return out;
    }
    static bool shown(GameObject* o) { return o && o->activeSelf(); }
    static std::string text(GameObject* o) { return o ? game::textOf(o->handle()) : "<none>"; }
    static float width(GameObject* o) { return o ? o->rect().sizeDelta.x : -1; }
    static game::ItemSlot* slot(GameObject* o) { return o ? o->get<game::ItemSlot>() : nullptr; }

    using Sends = std::vector<std::string>;
    // What the server got since the last call, as "event body" lines; the own avatar's requests
    // ("gd") left out.
    Sends sentSince() {
        Sends out;
        for (const auto& e : socket().emits())
            if (!(e.event == "t" && e.data.value("t", "") == "gd"))
                out.push_back(e.event + " " + dumpJson(e.data));
        socket().clearEmits();
        return out;
    }
    // What clicking the button (from code) sends.
    Sends clickSends(GameObject* button) {
        sentSince();
        EXPECT_TRUE(button && game::click(button->handle()));
        frames(1);
        return sentSince();
    }
};

}  // namespace rot::test
