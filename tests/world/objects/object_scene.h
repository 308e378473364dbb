// The game scene for object tests: booted and welcomed, object records sent by "objectsNearby",
// and a random source that always draws the same value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/random.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/object_records.h"
#include "world/objects/object_script.h"
#include "world/world_module.h"

namespace rot::world::test {

using Values = std::vector<std::pair<std::string, Json>>;

// Draws `value` for every range asked, so a damage number's place or a tile's variant is known.
class FixedRandom final : public RandomSource {
  public:
    float value = 0;
    float range(float, float) override { return value; }
    int rangeInt(int lo, int) override { return lo; }
};

class ObjectSceneTest : public rot::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
        welcome();
    }
    WorldObjects& objects() const { return ctl()->module<WorldModule>()->worldObjects(); }
    void send(const Values& values) {
        serverSends("objectsNearby", rot::test::objectRecord(values));
    }
    GameObject& container(int64_t id) const { return *objects().listedObject(id); }
    objectScript& script(int64_t id) const { return *container(id).get<objectScript>(); }
    GameObject& visual(int64_t id) const { return *script(id).visual.get(); }
};

}  // namespace rot::world::test
