// The object services other windows lean on: the house tile's activation and the trader's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/house_tile.h"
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

// A house tile that records what reaches it.
struct RecordingTile final : game::HouseTile {
    std::vector<std::string> lists;
    void activate(game::TestSocketIO&, std::string_view parts) override {
        lists.emplace_back(parts);
    }
    std::string_view drawnParts() const override { return lists.empty() ? "" : lists.back(); }
};

TEST_F(ObjectServicesTest, ActivateReachesOnlyTheCurrentVisualsHouseTile) {
    GameObject& container = engine->create("object");
    auto& script = container.add<objectScript>();
    script.activate(*ctl(), "ignored");  // no visual: nothing to reach
    GameObject& visual = engine->create("tile", &container);
    auto& tile = visual.add<RecordingTile>();
    script.setVisual(visual, "hb");
    script.activate(*ctl(), "a");
    script.activate(*ctl(), "b");
    EXPECT_EQ(tile.lists, (std::vector<std::string>{"a", "b"}));
    // Once the visual is dropped (pooled, still alive) its tile hears nothing more.
    script.dropVisual();
    script.activate(*ctl(), "c");
    EXPECT_EQ(tile.lists.size(), 2u);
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
