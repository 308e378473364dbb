// The game scene for the activity windows' tests: started in a language, connected, with helpers
// to reach a window's parts by child path or name and to read what the server received.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings_store.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class ActivityWindowTest : public GameSceneTest {
  protected:
    // Boots in `lang`, has the "welcome" and the admission (which clears the connecting
    // screen), forgets what start-up sent.
    void start(const char* lang = "EN") {
        settings.setString("lang", lang);
        bootAndStart();
        welcome();
        admit();
    }
    // Admitted without a "welcome": the scene is not connected.
    void startUnconnected() {
        bootAndStart();
        admit();
    }
    void admit() {
        serverSends("playerAdded", Json{{"unit_id", 1}});
        socket().clearEmits();
    }
    // The object at a path of child indices below `o`; empty when there is none.
    static ObjectHandle at(const ObjectHandle& o, std::initializer_list<int> path) {
        GameObject* g = o.get();
        for (int i : path) g = g ? g->child(i) : nullptr;
        return g ? g->handle() : ObjectHandle{};
    }
    ObjectHandle byName(const char* name) const {
        GameObject* o = ctl()->objects().canvas->findDeep(name);
        return o ? o->handle() : ObjectHandle{};
    }
    static float scaleX(const ObjectHandle& o) { return o.get()->transform().localScale.x; }
    // Drops destroyed objects, so child counts are true.
    void settle() { frames(1); }
    // Runs fixed steps until `done` holds (at most `limit`); the number of steps run.
    template <class Done>
    int stepsUntil(Done done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace rot::test
