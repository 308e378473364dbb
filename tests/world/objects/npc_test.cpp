// The non-player characters' visuals in the game scene: each of the six types gets its caption
// component, which writes its captions in the stored language when the visual first runs; the
// shop's quest mark follows the setting "npc".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/text_mesh.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/object_records.h"
#include "world/objects/npc_captions.h"
#include "world/objects/object_script.h"
#include "world/objects/shop_house.h"
#include "world/objects/world_objects.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

class NpcTest : public rot::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
        welcome();
    }
    // Makes an object of `type` and runs its first step.
    GameObject* make(const std::string& type) {
        const int64_t id = nextId++;
        serverSends("objectsNearby",
                    rot::test::objectRecord({{"id", id}, {"x", 3}, {"y", 4}, {"type", type}}));
        frames(1);
        GameObject* c = ctl()->module<WorldModule>()->worldObjects().listedObject(id);
        objectScript* s = c ? c->get<objectScript>() : nullptr;
        return s ? s->visual.get() : nullptr;
    }
    static std::string text(const Handle<TextMesh>& h) { return h ? h->text : "<none>"; }
    // The texts a visual's caption component wrote, in field order.
    static std::vector<std::string> captions(const GameObject& v) {
        if (auto* c = v.get<ShopHouse>()) return {text(c->shopText), text(c->shopkeeperText)};
        if (auto* c = v.get<BigHouse>()) return {text(c->shopText), text(c->shopkeeperText)};
        if (auto* c = v.get<NpcTitle>()) return {text(c->title)};
        return {};
    }
    int64_t nextId = 100;
};

TEST_F(NpcTest, EachTypeWritesItsCaptionsInTheStoredLanguage) {
    struct Case {
        const char* type;
        std::vector<std::string> en, ru;
    };
    const std::vector<Case> cases = {
        {"ShopHouse", {"Shop", "Shopkeeper"}, {"Магазин", "Торговец"}},
        {"BigHouse", {"NII", "Scientist"}, {"НИИ", "Учёный"}},
        {"Informant", {"Informant"}, {"Информатор"}},
        {"Adviser", {"Adviser"}, {"Советчик"}},
        {"Traveler", {"Conductor"}, {"Проводник"}},
        {"Warekeeper", {"Warehouse"}, {"Складовщик"}},
    };
    // "lang" absent and any value but "EN" mean Russian.
    const std::vector<std::pair<const char*, bool>> languages = {
        {"EN", true}, {"RU", false}, {nullptr, false}, {"en", false}};
    for (const auto& [lang, english] : languages) {
        if (lang)
            settings.setString("lang", lang);
        else
            settings.deleteKey("lang");
        for (const Case& c : cases) {
            GameObject* v = make(c.type);
            ASSERT_NE(v, nullptr) << c.type;
            EXPECT_EQ(v->templateName(), c.type);
            EXPECT_EQ(captions(*v), english ? c.en : c.ru)
                << c.type << " with lang " << (lang ? lang : "absent");
        }
    }
}

TEST_F(NpcTest, CaptionsAreWrittenOnceSoALaterLanguageShowsOnNewVisualsOnly) {
    settings.setString("lang", "EN");
    GameObject* first = make("Adviser");
    ASSERT_NE(first, nullptr);
    settings.setString("lang", "RU");
    frames(10);
    GameObject* second = make("Adviser");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(captions(*first), std::vector<std::string>{"Adviser"});
    EXPECT_EQ(captions(*second), std::vector<std::string>{"Советчик"});
    // Other houses carry none of these components.
    GameObject* other = make("PipeHouse");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(captions(*other).empty());
}

TEST_F(NpcTest, TheShopMarkHidesAtOnceWithNpcOneElseAtTheNextFiveSecondCheck) {
    settings.setInt("npc", 1);
    GameObject* met = make("ShopHouse");
    ASSERT_NE(met, nullptr);
    EXPECT_FALSE(met->get<ShopHouse>()->mark->activeSelf());

    settings.setInt("npc", 0);
    GameObject* shop = make("ShopHouse");
    ASSERT_NE(shop, nullptr);
    GameObject* mark = shop->get<ShopHouse>()->mark.get();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    // The first step read "npc"; the next read comes 5 s later.
    settings.setInt("npc", 1);
    frames(240);
    EXPECT_TRUE(mark->activeSelf());
    frames(12);
    EXPECT_FALSE(mark->activeSelf());
    // Once hidden it stays hidden, whatever "npc" says.
    settings.setInt("npc", 0);
    frames(300);
    EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
}  // namespace rot::world::test
