// House tiles in the game scene: the part names, the see-through rewrite and its way back, the
// tile's 0.1 s check on the snapshot's "house", unchanged lists, the corner pieces, and house
// records before and after the template has loaded.
#include "activities/house/house_builder.h"
#include "activities/house/house_module.h"

#include <gtest/gtest.h>

#include "platform/draw/sprite_renderer.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/object_records.h"

namespace rot::test {
namespace {

using activities::HouseBuilder;

class HouseTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
        welcome();
    }
    void house(Json d) {
        serverSends(
            "objectsNearby",
            objectRecord({{"id", 30}, {"x", 1}, {"y", 1}, {"type", "hb"}, {"sts", std::move(d)}}));
    }
    // Sends the first record, lets the template load, and sends it again.
    HouseBuilder& tile(const std::string& parts) {
        house(parts);
        frames(3);
        house(parts);
        GameObject* v = engine->find(std::string(game::kHouseTileTemplate));
        EXPECT_NE(v, nullptr);
        return *v->get<HouseBuilder>();
    }
    void inHouse(bool inside) { serverSends("HUD", inside ? Json{{"house", 1}} : Json::object()); }
    static bool shown(const ObjectHandle& part) { return part.get()->activeSelf(); }
    static float alpha(const ObjectHandle& part) {
        return part.get()->get<SpriteRenderer>()->color.a;
    }
};

TEST(HouseRewrite, OnlyNamesFollowedByAnUnderscoreAreRewritten) {
    struct Case {
        const char* normal;
        const char* through;
    };
    const Case cases[] = {
        {"floor_wallF_door_rooof_", "floor_wallFT_doorT_rooofT_"},
        {"wallF_rooof", "wallFT_rooof"},
        {"window_windowB_door_doorB_roofB_wallB_", "windowT_windowBT_doorT_doorBT_roofBT_wallBT_"},
        {"endL_roofLm_", "endL_roofLm_"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(activities::seeThrough(c.normal), c.through) << c.normal;
        EXPECT_EQ(activities::backFromSeeThrough(c.through), c.normal) << c.through;
        EXPECT_EQ(activities::seeThrough(c.through), c.through) << "twice is once";
    }
}

TEST_F(HouseTest, PartNamesShowTheirPartsAtTheirAlpha) {
    HouseBuilder& t = tile("x");
    struct Case {
        const char* name;
        ObjectHandle HouseBuilder::*part;
        float alpha;
    };
    const Case cases[] = {
        {"door", &HouseBuilder::door, 1},       {"doorT", &HouseBuilder::door, 0.5f},
        {"wallF", &HouseBuilder::wall, 1},      {"wallFT", &HouseBuilder::wall, 0.5f},
        {"rooof", &HouseBuilder::roof, 1},      {"rooofT", &HouseBuilder::roof, 0},
        {"window", &HouseBuilder::window, 1},   {"windowT", &HouseBuilder::window, 0.5f},
        {"roofB", &HouseBuilder::roofB, 1},     {"roofBT", &HouseBuilder::roofB, 0},
        {"wallB", &HouseBuilder::wallB, 1},     {"wallBT", &HouseBuilder::wallB, 0.5f},
        {"windowB", &HouseBuilder::windowB, 1}, {"windowBT", &HouseBuilder::windowB, 0.5f},
        {"doorB", &HouseBuilder::doorB, 1},     {"doorBT", &HouseBuilder::doorB, 0.5f},
        {"endL", &HouseBuilder::endL, -1},      {"endR", &HouseBuilder::endR, -1},
        {"roofBL", &HouseBuilder::roofBL, -1},  {"roofBR", &HouseBuilder::roofBR, -1},
        {"floor", &HouseBuilder::floor, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        house(std::string(c.name) + "_");
        EXPECT_EQ(t.currentType, std::string(c.name) + "_");
        EXPECT_TRUE(shown(t.*c.part));
        if (c.alpha >= 0) {
            EXPECT_FLOAT_EQ(alpha(t.*c.part), c.alpha);
        }
        // Every other resettable part is hidden.
        for (const ObjectHandle* p :
             {&t.door, &t.wall, &t.roof, &t.endL, &t.endR, &t.floor, &t.window, &t.roofB, &t.wallB,
              &t.roofBL, &t.roofBR, &t.windowB, &t.doorB})
            if (p != &(t.*c.part)) {
                EXPECT_FALSE(shown(*p)) << p->get()->name();
            }
    }
    // Unknown names are ignored; a later name wins for its part.
    house("nope_door_doorT");
    EXPECT_FLOAT_EQ(alpha(t.door), 0.5f);
    // The colour keeps its red, green and blue.
    EXPECT_FLOAT_EQ(t.door.get()->get<SpriteRenderer>()->color.r, 1);
}

TEST_F(HouseTest, CornerNamesAndTheirReset) {
    HouseBuilder& t = tile("x");
    struct Case {
        const char* list;
        bool bl, lm, lc, br, rm, rc;
    };
    // Each case starts with the four corners shown: what a name hides is its own doing.
    const Case cases[] = {
        {"roofLc", true, true, true, false, true, true},
        {"roofLm", true, true, false, false, true, true},
        {"roofLco", true, false, true, false, true, true},
        {"roofLBc", true, false, false, false, true, true},
        {"roofRc", false, true, true, true, true, true},
        {"roofRm", false, true, true, true, true, false},
        {"roofRco", false, true, true, true, false, true},
        {"roofRBc", false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        for (const ObjectHandle* p : {&t.roofLm, &t.roofLc, &t.roofRm, &t.roofRc})
            p->get()->setActive(true);
        house(c.list);
        EXPECT_EQ(shown(t.roofBL), c.bl);
        EXPECT_EQ(shown(t.roofLm), c.lm);
        EXPECT_EQ(shown(t.roofLc), c.lc);
        EXPECT_EQ(shown(t.roofBR), c.br);
        EXPECT_EQ(shown(t.roofRm), c.rm);
        EXPECT_EQ(shown(t.roofRc), c.rc);
    }
    // A list without a corner name leaves the corners; the back roof pieces are reset.
    house("roofLm_");
    house("floor_");
    EXPECT_TRUE(shown(t.roofLm));
    EXPECT_FALSE(shown(t.roofLc));
    EXPECT_FALSE(shown(t.roofBL));
}

TEST_F(HouseTest, SeeThroughWhileInsideWithinATenthOfASecond) {
    HouseBuilder& t = tile("floor_wallF_door_rooof_");
    EXPECT_TRUE(shown(t.floor));
    for (const ObjectHandle* p : {&t.wall, &t.door, &t.roof}) EXPECT_FLOAT_EQ(alpha(*p), 1);

    inHouse(true);
    frames(5);  // 0.1 s of 0.02 s steps
    EXPECT_EQ(t.currentType, "floor_wallFT_doorT_rooofT_");
    EXPECT_FALSE(t.roofState);
    EXPECT_FLOAT_EQ(alpha(t.wall), 0.5f);
    EXPECT_FLOAT_EQ(alpha(t.door), 0.5f);
    EXPECT_FLOAT_EQ(alpha(t.roof), 0);

    // A new list while inside is drawn see-through at once; a last name without "_" keeps its form.
    house("wallF_rooof");
    EXPECT_EQ(t.currentType, "wallFT_rooof");
    EXPECT_FLOAT_EQ(alpha(t.wall), 0.5f);
    EXPECT_FLOAT_EQ(alpha(t.roof), 1);

    inHouse(false);
    frames(5);
    EXPECT_TRUE(t.roofState);
    EXPECT_EQ(t.currentType, "wallF_rooof");
    EXPECT_FLOAT_EQ(alpha(t.wall), 1);
}

TEST_F(HouseTest, TheSameListTwiceDrawsNothing) {
    HouseBuilder& t = tile("floor_door_");
    t.door.get()->setActive(false);  // something else hid it
    house("floor_door_");
    EXPECT_FALSE(shown(t.door));
    house("floor_door_wallF_");
    EXPECT_TRUE(shown(t.door));
}

TEST_F(HouseTest, RecordsBeforeTheTemplateLoadedCreateNothing) {
    engine->assets().registerAddress(build.houseBuildingAddress,
                                     std::string(game::kHouseTileTemplate), 3);
    house("floor_");
    EXPECT_EQ(engine->find(std::string(game::kHouseTileTemplate)), nullptr);
    frames(1);
    house("floor_");
    EXPECT_EQ(engine->find(std::string(game::kHouseTileTemplate)), nullptr);
    frames(4);
    house("floor_");
    GameObject* v = engine->find(std::string(game::kHouseTileTemplate));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->get<HouseBuilder>()->floor.get()->activeSelf());
    EXPECT_EQ(v->childCount(), 18u);  // the highlight and seventeen parts
}

TEST_F(HouseTest, TheSnapshotKeySetsInHouse) {
    auto& m = module<activities::HouseModule>();
    inHouse(true);
    EXPECT_TRUE(m.getInHouse());
    serverSends("HUD", Json{{"house", Json::array()}});
    EXPECT_TRUE(m.isInHouse);  // any value
    inHouse(false);
    EXPECT_FALSE(m.isInHouse);
}

}  // namespace
}  // namespace rot::test
