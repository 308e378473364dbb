// The object services other windows lean on: the house tile's activation and the trader's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/settings/memory_settings_store.h"
#include "tests/support/game_scene_fixture.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_script.h"
#include "world/objects/shop_house.h"

namespace rot::world {
namespace {

class ObjectServicesTest : public rot::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
    }
};

TEST_F(ObjectServicesTest, ActivateReachesOnlyTheCurrentVisualsHouseBuilder) {
    GameObject& container = engine->create("object");
    auto& script = container.add<objectScript>();
    script.activate(*ctl(), "ignored");  // no visual: nothing to reach
    GameObject& visual = engine->create("tile", &container);
    auto& builder = visual.add<HouseBuilder>();
    script.setVisual(visual, "hb");
    script.activate(*ctl(), "a");
    script.activate(*ctl(), "b");
    script.activate(*ctl(), "b");  // unchanged: nothing drawn again
    EXPECT_EQ(builder.housePartList, "b");
    EXPECT_EQ(builder.draws, 2);
    // Once the visual is dropped (pooled, still alive) its builder hears nothing more.
    script.dropVisual();
    script.activate(*ctl(), "c");
    EXPECT_EQ(builder.housePartList, "b");
}

TEST(ShopHouse, TheMarkHidesWhileNpcIsOneReadAtStartAndEveryFiveSeconds) {
    Engine e;
    MemorySettingsStore settings;
    e.provide<SettingsStore>(settings);
    settings.setInt("npc", 1);
    GameObject& house = e.create("house");
    GameObject& mark = e.create("mark", &house);
    house.add<ShopHouse>().mark = mark.handle();
    e.frame(e.fixedStep());
    EXPECT_FALSE(mark.activeSelf());
    mark.setActive(true);
    settings.setInt("npc", 0);
    for (int i = 0; i < 300; ++i) e.frame(e.fixedStep());  // 6 s: a read of 0 shows nothing
    EXPECT_TRUE(mark.activeSelf());
    settings.setInt("npc", 1);
    for (int i = 0; i < 260; ++i) e.frame(e.fixedStep());
    EXPECT_FALSE(mark.activeSelf());
}

}  // namespace
}  // namespace rot::world
