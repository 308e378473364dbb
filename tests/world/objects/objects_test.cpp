// The object services other windows lean on: the house tile's activation and the trader's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/settings/memory_settings_store.h"
#include "world/objects/object_script.h"
#include "world/objects/shop_house.h"

namespace rot::world {
namespace {

struct RecordingBuilder final : HouseBuilder {
    void activate(game::TestSocketIO*, std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

TEST(ObjectScript, ActivateReachesTheVisualsHouseBuilderFoundOnce) {
    Engine e;
    GameObject& container = e.create("object");
    auto& script = container.add<objectScript>();
    script.activate(nullptr, "ignored");  // no visual: nothing to reach
    GameObject& visual = e.create("tile", &container);
    auto& builder = visual.add<RecordingBuilder>();
    script.dropVisual();
    script.setVisual(visual, "hb");
    script.activate(nullptr, "a");
    script.activate(nullptr, "b");
    EXPECT_EQ(builder.texts, (std::vector<std::string>{"a", "b"}));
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
