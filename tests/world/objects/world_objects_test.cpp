// World objects in the game scene: the registry flow over both channels, type changes, the
// catalogue's set-ups at creation, the house tile's load, the draw depth, the selection highlight
// and the dark-tile block; bad records.
#include <cmath>
#include <string>
#include <vector>

#include "game/house_tile.h"
#include "game/udp/datagram_dispatch.h"
#include "platform/core/assets.h"
#include "platform/draw/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/object_records.h"
#include "world/objects/object_depth.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_script.h"
#include "world/pools/object_pools.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

using rot::test::objectRecord;
using Values = std::vector<std::pair<std::string, Json>>;

class WorldObjectsTest : public rot::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
        welcome();
    }
    WorldModule& world() const { return *ctl()->module<WorldModule>(); }
    WorldObjects& objects() const { return world().worldObjects(); }
    void send(const Values& values) { serverSends("objectsNearby", objectRecord(values)); }
    GameObject* container(int64_t id) const { return objects().listedObject(id); }
    objectScript* script(int64_t id) const {
        GameObject* c = container(id);
        return c ? c->get<objectScript>() : nullptr;
    }
    GameObject* visual(int64_t id) const {
        objectScript* s = script(id);
        return s ? s->visual.get() : nullptr;
    }
    std::size_t listed() const { return world().objects().objectsList.size(); }
    void udp(const Json& datagram) {
        game::dispatchDatagram(dumpJson(datagram), ctl()->bindings());
    }
};

TEST_F(WorldObjectsTest, CreatesAtItsDepthAndUpdatesByIdOverBothChannels) {
    send({{"id", 5}, {"x", 10}, {"y", 20}, {"type", "tile"}, {"hp", 7}, {"o", 3}});
    GameObject* c = container(5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->templateName(), "emptyObject");
    const Vec3 p = c->worldPosition();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
    EXPECT_FLOAT_EQ(p.z, 2000.21f);
    objectScript& s = *script(5);
    EXPECT_EQ(s.type, "tile");
    EXPECT_EQ(s.id, 5);
    EXPECT_EQ(s.creator, 3);
    EXPECT_FLOAT_EQ(s.hp, 7);
    EXPECT_FLOAT_EQ(s.x2, 10);
    EXPECT_EQ(s.visualPoolKey, "tile");
    ASSERT_NE(visual(5), nullptr);
    EXPECT_EQ(visual(5)->templateName(), "stoneTile");
    EXPECT_EQ(visual(5)->parent(), c);
    // The first step puts the visual onto its container.
    frames(1);
    EXPECT_FLOAT_EQ(visual(5)->worldPosition().x, 10);

    // Without "type", or with the stored type, the same container is updated.
    send({{"id", 5}, {"x", 11}});
    send({{"id", 5}, {"type", "tile"}, {"x", 12}, {"y", 1}});
    EXPECT_EQ(container(5), c);
    EXPECT_EQ(listed(), 1u);

    // UDP "o" (as text and as JSON) and "ol", and the socket.io list.
    Json o = objectRecord({{"id", 6}, {"x", 1}, {"y", 1}, {"type", "bag"}});
    udp(Json{{"a", o[0]}, {"b", o[1]}, {"c", o[2]}, {"d", o[3]}, {"e", o[4]}, {"T", "o"}});
    udp(Json{{"T", "ol"},
             {"l", Json::array({objectRecord({{"id", 7}, {"y", 1}, {"type", "bag"}})})}});
    serverSends(
        "objectsNearbyL",
        {{"l", Json::array({objectRecord({{"id", 8}, {"x", 1}, {"type", "dot"}}), Json("junk")})}});
    for (int64_t id : {6, 7, 8}) EXPECT_NE(container(id), nullptr) << id;
    // Only one of "x" and "y": not placed at creation; the update step then moves it from where
    // it was made towards the stored x and the record's y.
    EXPECT_FLOAT_EQ(script(7)->startPosition.y, ctl()->gameObject().worldPosition().y);
    EXPECT_FLOAT_EQ(script(7)->target.x, 0);
    EXPECT_FLOAT_EQ(script(7)->target.y, 1);
}

TEST_F(WorldObjectsTest, CreationNeedsATypeAndAPosition) {
    send({{"id", 5}, {"x", 1}, {"y", 1}});
    send({{"id", 6}, {"type", "tree1"}});
    send({{"id", 6}, {"type", "tree1"}, {"hp", 3}});
    EXPECT_EQ(listed(), 0u);
    // An id beyond 32 bits is dropped with a line; the rest stays.
    send({{"id", 1}, {"x", 1}, {"y", 1}, {"type", "bag"}});
    send({{"id", int64_t{1} << 33}, {"x", 1}, {"y", 1}, {"type", "bag"}});
    EXPECT_EQ(listed(), 1u);
    EXPECT_TRUE(logged("beyond 32 bits"));
}

TEST_F(WorldObjectsTest, TypeChangeRebuildsExceptTheHouseGround) {
    send({{"id", 5}, {"x", 3}, {"y", 4}, {"type", "tree1"}});
    GameObject* old = container(5);
    GameObject* tree = visual(5);
    ASSERT_TRUE(old && tree);
    ObjectHandle oldHandle = old->handle();
    // Without "x" and "y" the rebuilt object stands where the old one stood.
    send({{"id", 5}, {"type", "bag"}});
    ASSERT_NE(container(5), nullptr);
    EXPECT_NE(container(5), old);
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(visual(5)->templateName(), "bagSprite");
    EXPECT_FLOAT_EQ(container(5)->worldPosition().x, 3);
    EXPECT_FLOAT_EQ(container(5)->worldPosition().y, 4);
    EXPECT_EQ(world().pools().pooledCount("tree1"), 1u);
    EXPECT_EQ(tree->activeSelf(), false);
    frames(2);
    EXPECT_EQ(oldHandle.get(), nullptr);

    // "h_g" is renamed, never rebuilt: the visual stays.
    send({{"id", 9}, {"x", 1}, {"y", 1}, {"type", "h_g"}});
    GameObject* ground = visual(9);
    send({{"id", 9}, {"type", "h_gg"}});
    EXPECT_EQ(visual(9), ground);
    EXPECT_EQ(script(9)->type, "h_gg");

    // The next tree takes the visual that went back into its pool last.
    send({{"id", 11}, {"x", 1}, {"y", 1}, {"type", "tree1"}});
    EXPECT_EQ(visual(11), tree);
    EXPECT_TRUE(tree->activeSelf());
}

TEST_F(WorldObjectsTest, CatalogueSetUpsAtCreation) {
    // A name that differs only in case: the bag visual, the object keeps its own name.
    send({{"id", 1}, {"x", 1}, {"y", 1}, {"type", "Tree1"}, {"tL", 1500}, {"rad", 2}});
    EXPECT_EQ(visual(1)->templateName(), "bagSprite");
    EXPECT_EQ(script(1)->type, "Tree1");
    EXPECT_EQ(script(1)->visualPoolKey, "");
    EXPECT_FLOAT_EQ(script(1)->tL, 1.5f);
    const Vec3 scale = visual(1)->transform().localScale;
    EXPECT_FLOAT_EQ(scale.x, 3.04f);
    EXPECT_FLOAT_EQ(scale.y, 2.96f);
    EXPECT_FLOAT_EQ(scale.z, 1);

    // "g2": "ar" 0 hides the four areas, "ar" 2 shows the second.
    send({{"id", 2}, {"x", 1}, {"y", 1}, {"type", "g2"}, {"ar", 0}});
    send({{"id", 3}, {"x", 1}, {"y", 1}, {"type", "g2"}, {"ar", 2}});
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(visual(2)->child(1)->child(i)->activeSelf()) << i;
        EXPECT_EQ(visual(3)->child(1)->child(i)->activeSelf(), i == 1) << i;
    }
    // "nexus1" attaches its bar, walls fade, "floor1" takes the first floor sprite, creatures
    // and beasts show "r" as an integer.
    send({{"id", 4}, {"x", 1}, {"y", 1}, {"type", "nexus1"}});
    EXPECT_EQ(script(4)->hpBar2.get(), visual(4)->child(1)->child(0)->get<hpBarScript2>());
    send({{"id", 5}, {"x", 1}, {"y", 1}, {"type", "wallH"}});
    send({{"id", 6}, {"x", 1}, {"y", 1}, {"type", "wH1"}});
    EXPECT_TRUE(script(5)->isWall);
    EXPECT_FALSE(script(6)->isWall);
    send({{"id", 7}, {"x", 1}, {"y", 1}, {"type", "floor1"}});
    EXPECT_EQ(visual(7)->child(0)->get<SpriteRenderer>()->sprite, objects().floors[0]);
    send({{"id", 8}, {"x", 1}, {"y", 1}, {"type", "zombie"}, {"r", 12.7}});
    EXPECT_EQ(visual(8)->get<zombieScript>()->r->text, "12");
    send({{"id", 9}, {"x", 1}, {"y", 1}, {"type", "Bear"}, {"r", -3.5}});
    EXPECT_EQ(visual(9)->get<Wolf>()->r->text, "-3");
    send({{"id", 10}, {"x", 1}, {"y", 1}, {"type", "tree2"}, {"r", 5}});
    EXPECT_EQ(listed(), 10u);

    // A classic "Wolf" keeps the classic template.
    ctl()->mode.isClassic = true;
    send({{"id", 20}, {"x", 1}, {"y", 1}, {"type", "Wolf"}});
    EXPECT_EQ(visual(20)->templateName(), "wolfClassic");
    ctl()->mode.isClassic = false;
    send({{"id", 20}, {"x", 2}});
    EXPECT_EQ(visual(20)->templateName(), "wolfClassic");
}

TEST_F(WorldObjectsTest, HouseTileWaitsForItsTemplate) {
    engine->assets().registerAddress(build.houseBuildingAddress, "HouseBuilding", 3);
    const Values house = {{"id", 30}, {"x", 1}, {"y", 50}, {"type", "hb"}, {"sts", "a,b"}};
    send(house);
    EXPECT_EQ(container(30), nullptr);
    EXPECT_TRUE(objects().openHouseBuildingBool);
    frames(5);
    send(house);
    ASSERT_NE(container(30), nullptr);
    game::HouseTile& tile = *visual(30)->get<game::HouseTile>();
    EXPECT_EQ(tile.drawnParts(), "a,b");
    // Later records redraw it from their "sts"; one without "sts" leaves it.
    send({{"id", 30}, {"sts", "c"}});
    send({{"id", 30}, {"hp", 3}});
    EXPECT_EQ(tile.drawnParts(), "c");
    // Its depth follows the controller's y, not its own.
    const float cy = ctl()->gameObject().worldPosition().y;
    EXPECT_FLOAT_EQ(container(30)->worldPosition().z, std::max(1000 + 0.01f * (cy - 1.02f), 0.0f));
    const std::size_t released = engine->assets().releasedCount();
    h.loadScene("Lobby");
    EXPECT_EQ(engine->assets().releasedCount(), released + 1);
}

TEST_F(WorldObjectsTest, AFailedHouseLoadDropsEveryHouseTile) {
    engine->assets().registerAddress(build.houseBuildingAddress, "HouseBuilding", 1);
    engine->assets().setFailing(build.houseBuildingAddress, true);
    send({{"id", 30}, {"x", 1}, {"y", 1}, {"type", "hb"}});
    frames(3);
    send({{"id", 30}, {"x", 1}, {"y", 1}, {"type", "hb"}});
    EXPECT_EQ(listed(), 0u);
    EXPECT_TRUE(logged("house tile could not be loaded"));
}

TEST_F(WorldObjectsTest, BadValuesNeverReachATransform) {
    send({{"id", 1}, {"x", 3e38}, {"y", 3e38}, {"type", "tile"}, {"rad", 3e38}});
    ASSERT_NE(container(1), nullptr);
    const Vec3 p = container(1)->worldPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(visual(1)->transform().localScale.x));
    EXPECT_TRUE(logged("out of range"));
}

TEST(ObjectDepth, ByTypeAndPosition) {
    struct Case {
        const char* type;
        float x, y, controllerY, z;
    };
    const Case cases[] = {
        {"tile", 10, 20, 0, 2000.21f},          {"redTile", 0, 100, 0, 1901.0f},
        {"ShopHouse", 0, 10, 0, 1000.075f},     {"dot", 5, 7, 0, -5.0f},
        {"plain", 0, -200000, 0, 0.0f},         {"anomalyPit", 0, -90000, 0, 1000.0f},
        {"hb", 0, 999, 100, 1000.9898f},        {"BigHouse", 0, 0, 0, 999.973f},
        {"territoryBase", 0, 1.6f, 0, 1900.0f}, {"cDmg", 10, 0, 0, 1800.01f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(getZbyType(c.type, c.x, c.y, c.controllerY), c.z) << c.type;
}

TEST(DarkTiles, CellsAndPlacement) {
    const Vec3 p = darkTilePosition(1, -1);
    EXPECT_FLOAT_EQ(p.x, 10.22f);
    EXPECT_FLOAT_EQ(p.y, -6.8133335f);
    EXPECT_FLOAT_EQ(p.z, 1499.9216f);
    EXPECT_EQ(tileCell(2.5f * kTileX, kTileX), 2);
    EXPECT_EQ(tileCell(3.5f * kTileX, kTileX), 4);
    EXPECT_EQ(tileCell(-2.5f * kTileY, kTileY), -2);
    EXPECT_EQ(tileCell(NAN, kTileY), 0);
    EXPECT_EQ(tileCell(3e38f, kTileY), 0);
}

TEST_F(WorldObjectsTest, DarkTilesFollowTheCameraWhileTheSnapshotAsks) {
    Camera* camera = ctl()->mainCamera();
    ASSERT_NE(camera, nullptr);
    camera->gameObject().setWorldPosition({0, 0, -10});
    serverSends("HUD", Json{{"df", 1}});
    WorldObjects& w = objects();
    ASSERT_TRUE(w.darkTilesAdded);
    const Vec3 origin = ctl()->gameObject().worldPosition();
    EXPECT_FLOAT_EQ(w.darkTiles[0].get()->worldPosition().x, origin.x);
    // The step after they are made places them, whatever the cells.
    frames(1);
    EXPECT_FLOAT_EQ(w.darkTiles[10].get()->worldPosition().x, 0);
    EXPECT_FLOAT_EQ(w.darkTiles[0].get()->worldPosition().x, -2 * kTileX);
    EXPECT_FLOAT_EQ(w.darkTiles[2].get()->worldPosition().y, -2 * kTileY);
    EXPECT_FLOAT_EQ(w.darkTiles[24].get()->worldPosition().y, 2 * kTileY);
    // The camera moves one cell on: the block follows.
    camera->gameObject().setWorldPosition({kTileX * 1.2f, 0, -10});
    frames(1);
    EXPECT_FLOAT_EQ(w.darkTiles[10].get()->worldPosition().x, kTileX);
    ObjectHandle tile = w.darkTiles[3];
    serverSends("HUD", Json::object());
    frames(1);
    EXPECT_FALSE(w.darkTilesAdded);
    EXPECT_EQ(tile.get(), nullptr);
}

TEST_F(WorldObjectsTest, SelectionHighlightFollowsTheSnapshot) {
    send({{"id", 5}, {"x", 1}, {"y", 1}, {"type", "tree3"}});
    send({{"id", 6}, {"x", 1}, {"y", 1}, {"type", "bag"}});
    GameObject* first = visual(5)->child(0);
    GameObject* second = visual(6)->child(0);
    serverSends("HUD", Json{{"sO", 5}});
    EXPECT_TRUE(first->activeSelf());
    // An id that is not listed keeps the highlight; a new id moves it; none hides it.
    serverSends("HUD", Json{{"sO", 77}});
    EXPECT_TRUE(first->activeSelf());
    serverSends("HUD", Json{{"sO", 6.9}});
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    serverSends("HUD", Json{{"sO", "6"}});
    EXPECT_TRUE(second->activeSelf());
    serverSends("HUD", Json::object());
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
}  // namespace rot::world::test
