// The player registry in the game scene: admission and its limit, the pool, the own-avatar
// hand-off, classic mode, "bounds", and the envelopes over socket.io and UDP.
#include <cmath>
#include <string>

#include "game/udp/datagram_dispatch.h"
#include "game/udp/udp_module.h"
#include "platform/base/random.h"
#include "platform/draw/camera.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/game_scene_fixture.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

using game::isShown;
using game::show;
using game::textOf;

// A compact position record: mask "1" (id, x, y).
Json at(int64_t id, float x, float y) {
    return Json::array({"1", id, x, y});
}

// Drives the registry in a running scene. Most tests call admitted first, feed records through
// nearby (a list) or one (a single record), and then look at the result with avatar and control.
// Both record helpers call the registry directly and run no frame, so what a test sees next is the
// work of that call alone; tests of the socket or UDP path use serverSends or dispatchDatagram
// instead.
class PlayerRegistryTest : public rot::test::GameSceneTest {
  protected:
    // The scene started and admitted with the own id `ownId`.
    void admitted(int ownId = 1, Json extra = Json::object()) {
        // The order matters: the scene has to be started and welcomed before "playerAdded" can
        // give it the own id.
        bootAndStart();
        welcome();
        Json added = {{"unit_id", ownId}};
        // Fields in extra are merged last, so a "unit_id" there would replace ownId.
        added.update(extra);
        serverSends("playerAdded", added);
    }
    // Records straight to the registry, with no frame after them (a frame would let the
    // avatars' own steps move the camera).
    void nearby(Json records) {
        const Json body{{"l", std::move(records)}};
        registry().PlayersNearbyL(&body);
    }
    void one(const Json& record) { registry().PlayersNearby(&record); }

    game::TestSocketIO& c() const { return *ctl(); }
    // Null has two meanings here: the id is not listed, or it is listed but its handle no longer
    // yields an object. Tests that must tell them apart look at playersList itself.
    GameObject* avatar(int64_t id) const {
        auto it = registry().playersList.find(id);
        return it == registry().playersList.end() ? nullptr : it->second.get();
    }
    Player_control3* control(int64_t id) const {
        GameObject* a = avatar(id);
        return a ? a->getInChildren<Player_control3>(true) : nullptr;
    }
    // Counts bodies on o itself as well as below it; the hand-off test relies on this, since the
    // own avatar's body sits on its root.
    int rigidBodies(GameObject& o) const {
        int n = 0;
        std::vector<Rigidbody2D*> all;
        o.getAllInChildren(all, true);
        for (auto* r : all) n += r ? 1 : 0;
        return n;
    }
    PlayerRegistry& registry() const { return c().module<WorldModule>()->players(); }
    // Puts a listed avatar into the pool, as a removal message does.
    void pool(int64_t id) {
        // The avatar is looked up before its entry is erased, as the list is the way to it from an
        // id. A failed ASSERT leaves only this helper, not the calling test.
        GameObject* a = avatar(id);
        ASSERT_NE(a, nullptr);
        a->setActive(false);
        registry().playersPool.push_back(a->handle());
        registry().playersList.erase(id);
    }
};

TEST_F(PlayerRegistryTest, ThirtySixAreListedAndTheOwnAvatarIsAdmittedAsTheThirtySeventh) {
    admitted(500);
    Json list = Json::array();
    // The own id 500 is not among these, so 36 remote players fill the list. One more remote is
    // refused, while the own avatar still gets in and makes 37.
    for (int id = 1; id <= 36; ++id) list.push_back(at(id, static_cast<float>(id), 3));
    nearby(list);
    ASSERT_EQ(registry().playersList.size(), 36u);
    nearby(Json::array({at(37, 1, 1)}));
    EXPECT_EQ(avatar(37), nullptr);
    EXPECT_EQ(registry().playersList.size(), 36u);
    one(at(500, 60, 40));
    EXPECT_EQ(registry().playersList.size(), 37u);
    EXPECT_EQ(c().ownAvatar().userPlayer.get(), avatar(500));
    // A dropped record is not queued: once there is room (the own avatar counts too), the next
    // one is tried again.
    registry().playersList.erase(1);
    // The list now holds 35 remote players and the own avatar, 36 in all, so it is still full for
    // a remote. Only the second erase, down to 35, makes room.
    nearby(Json::array({at(37, 1, 1)}));
    EXPECT_EQ(avatar(37), nullptr);
    registry().playersList.erase(2);
    nearby(Json::array({at(37, 1, 1)}));
    EXPECT_NE(avatar(37), nullptr);
}

TEST_F(PlayerRegistryTest, TheFirstOwnRecordHandsTheAvatarOver) {
    admitted(7);
    // The panel is opened, the camera moved away and the opacity set to 0, so that each change
    // checked below must come from the hand-off.
    show(c().objects().SectorsPanel, true);
    Camera* camera = c().mainCamera();
    ASSERT_NE(camera, nullptr);
    camera->gameObject().setWorldPosition({0, 0, -10});
    c().timers.cameraOpacity = 0;
    one(Json::array({"91", 7, 12.75f, 7.5f}));

    GameObject* own = avatar(7);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(c().ownAvatar().userPlayer.get(), own);
    // The camera takes x and y from the record but keeps its own z of -10.
    EXPECT_EQ(camera->gameObject().worldPosition(), (Vec3{12.75f, 7.5f, -10}));
    EXPECT_FLOAT_EQ(own->worldPosition().x, 12.75f);
    EXPECT_FLOAT_EQ(own->worldPosition().y, 7.5f);
    EXPECT_FALSE(isShown(c().objects().SectorsPanel));
    // Coordinates are cut, not rounded: 12.75 shows as 12 and 7.5 as 7.
    EXPECT_EQ(textOf(c().objects().coordinatesText), "X: 12 Y: 7");
    EXPECT_EQ(textOf(c().objects().coords2), "X: 12 Y: 7");
    EXPECT_FLOAT_EQ(c().timers.cameraOpacity, 1.0f);

    Player_control3* pc = control(7);
    ASSERT_NE(pc, nullptr);
    EXPECT_TRUE(pc->isClient);
    EXPECT_EQ(c().ownAvatar()._thisPlayerScript.get(), pc);
    // The hand-off gives the avatar a dynamic body that cannot rotate and switches its collision
    // from the box to the circle.
    Rigidbody2D* body = own->get<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_EQ(c().ownAvatar()._actualRigid.get(), body);
    ASSERT_NE(own->get<CircleCollider2D>(), nullptr);
    EXPECT_TRUE(own->get<CircleCollider2D>()->enabled());
    BoxCollider2D* box = own->getInChildren<BoxCollider2D>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());

    // A later own record corrects, it does not hand over again.
    one(at(7, 13, 8));
    // A repeated hand-off would show as a second body or as another pointer in _actualRigid.
    EXPECT_EQ(rigidBodies(*own), 1);
    EXPECT_EQ(c().ownAvatar()._actualRigid.get(), body);
    EXPECT_EQ(registry().playersList.size(), 1u);
}

TEST_F(PlayerRegistryTest, OwnIdentityFieldsAndTheWindowsTheyClose) {
    admitted(7);
    const game::SceneObjects& o = c().objects();
    // In clanID, -1 means that the stored clan is not compared, which also holds for the case
    // whose record carries clan -1. The field has 64 bits because 9999999999 must arrive
    // unshortened.
    struct Case {
        const char* what;
        std::string windowType;
        Json record;
        bool nameWindowOpen, clanPanelOpen;
        int64_t clanID;
    } cases[] = {
        // "1001": id, x, y and "sk", "msg", "name"; "10003": id, x, y and "clan"
        {"a blank name keeps the name window", "nickname",
         Json::array({"1001", 7, 1, 1, 3, "", " "}), true, true, -1},
        {"a real name closes it", "nickname", Json::array({"1001", 7, 1, 1, 3, "", "Ann"}), false,
         true, -1},
        {"clan -1 closes the clan panel", "nickname", Json::array({"10003", 7, 1, 1, -1}), true,
         false, -1},
        {"joining a clan closes the clan name window", "clan",
         Json::array({"10003", 7, 1, 1, 23456789}), false, true, 23456789},
        {"a clan id beyond 32 bits", "clan", Json::array({"10003", 7, 1, 1, 9999999999LL}), false,
         true, 9999999999LL},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c().panels.saveWindowType = k.windowType;
        // This record comes before the windows are opened, so whatever it closes does not count.
        // It also gives every case the same clan to start from, as the cases share one scene.
        one(Json::array({"10003", 7, 1, 1, 5}));  // in clan 5 before
        // Both windows are opened for each case, so the record under test must close the right one
        // and leave the other. Which record closes the name window depends on saveWindowType: a
        // real name for "nickname", a joined clan for "clan".
        show(o.saveNicknamePanel, true);
        show(c().panels.ClanPanel, true);
        one(k.record);
        EXPECT_EQ(isShown(o.saveNicknamePanel), k.nameWindowOpen);
        EXPECT_EQ(isShown(c().panels.ClanPanel), k.clanPanelOpen);
        if (k.clanID != -1) {
            EXPECT_EQ(c().ownAvatar().clanID, k.clanID);
        }
    }
    // "hp", "r" and "isS": health, rank, and the camera put on the record's position.
    c().mainCamera()->gameObject().setWorldPosition({0, 0, -10});
    c().timers.cameraOpacity = 0;
    // mask: id, x, y; "r" (triple 6, first); "isS" (triple 9, third); "hp", "h" (triple 10)
    one(Json::array({"1000020045", 7, 30, 20, 9, 1, 0.5f, 40}));
    // The values follow the mask's order: id 7, x 30, y 20, "r" 9, "isS" 1, "hp" 0.5 and "h" 40.
    EXPECT_EQ(c().ownAvatar()._rank, 9);
    EXPECT_FLOAT_EQ(c().ownAvatar().playerHP, 0.5f);
    EXPECT_FLOAT_EQ(c().timers.cameraOpacity, 1.0f);
    EXPECT_FLOAT_EQ(c().mainCamera()->gameObject().worldPosition().x, 30);
}

// The name window is for the nickname from the start, so the first own record with a real name
// closes it without anyone having set the kind.
TEST_F(PlayerRegistryTest, AFreshSceneClosesTheNameWindowOnTheOwnName) {
    admitted(7);
    // Checked before any record arrives, since the closing below depends on this starting value.
    EXPECT_EQ(c().panels.saveWindowType, "nickname");
    show(c().objects().saveNicknamePanel, true);
    one(Json::array({"1001", 7, 1, 1, 3, "", "Ann"}));
    EXPECT_FALSE(isShown(c().objects().saveNicknamePanel));
}

TEST_F(PlayerRegistryTest, TheServerMarkerFollowsTheOwnRecordsWhileShown) {
    admitted(7);
    GameObject* marker = c().objects().testPlayer.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());  // hidden at the start
    one(at(7, 4, 5));
    EXPECT_FLOAT_EQ(marker->worldPosition().x, 0);  // hidden, it stays
    marker->setActive(true);
    // The same position is sent again on purpose: the marker must move because it is now shown,
    // not because the record differs.
    one(at(7, 4, 5));
    EXPECT_FLOAT_EQ(marker->worldPosition().x, 4);
    EXPECT_FLOAT_EQ(marker->worldPosition().y, 5);
    one(Json::array({"2", 7}));  // no position: the marker stays
    EXPECT_FLOAT_EQ(marker->worldPosition().x, 4);
}

TEST_F(PlayerRegistryTest, IdsAboveSevenDigitsStayApartAndTheOwnOneIsRecognised) {
    admitted(12345679);
    // Written with seven significant digits, all three ids would read 1.234568e7. They must stay
    // three entries, and the own avatar must be the one with the exact id.
    nearby(Json::array({at(12345678, 1, 1), at(12345679, 2, 2), at(12345677, 3, 3)}));
    EXPECT_EQ(registry().playersList.size(), 3u);
    ASSERT_NE(c().ownAvatar().userPlayer.get(), nullptr);
    EXPECT_EQ(c().ownAvatar().userPlayer.get(), avatar(12345679));
}

// "unit_id" and the records' "id" follow one rule, over socket.io and in UDP text alike, so the
// own avatar is found whatever its id.
TEST_F(PlayerRegistryTest, PlayerAddedAndBothRecordPathsReadTheOwnIdAlike) {
    // The ids probe the edges of the reading. Fractions are cut, so 42.9 gives 42; 16777217 is the
    // first whole number a float cannot hold; 9223372036854775808 is one past the largest int64_t.
    // Numbers out of range and quoted text give no id at all.
    const struct {
        const char* id;
        std::optional<int64_t> want;
    } cases[] = {
        {"0", 0},
        {"42.9", 42},
        {"16777217", 16777217},
        {"9999999999", 9999999999LL},
        {"-3", -3},
        {"1e300", std::nullopt},
        {"\"12\"", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"18446744073709551616", std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        const std::string id = k.id;
        // Each case boots again, because a refused id expects playerID to be -1 and the list to be
        // empty, which an earlier accepted case would have changed.
        bootAndStart();
        welcome();
        // The id is pasted into the JSON text as it stands, so the parser meets the literal
        // itself, such as 1e300, and not a value already converted by C++.
        serverSends("playerAdded", *parseJson(R"({"unit_id":)" + id + "}"));
        serverSends("playersNearbyL", *parseJson(R"({"l":[["1",)" + id + ",5,6]]}"));
        if (!k.want) {
            EXPECT_EQ(c().mode.playerID, -1);
            EXPECT_TRUE(registry().playersList.empty());
            EXPECT_FALSE(c().ownAvatar().userPlayer);
            continue;
        }
        EXPECT_EQ(c().mode.playerID, *k.want);
        ASSERT_NE(avatar(*k.want), nullptr);
        EXPECT_EQ(c().ownAvatar().userPlayer.get(), avatar(*k.want));
        // The UDP "p" text reaches the same avatar.
        game::dispatchDatagram(R"({"m":"1","i":)" + id + R"(,"x":7,"y":8,"T":"p"})",
                               c().bindings());
        // A different reading of the id on the UDP path would have listed a second avatar here.
        EXPECT_EQ(registry().playersList.size(), 1u);
        EXPECT_FLOAT_EQ(control(*k.want)->serverX, 7);
    }
}

TEST_F(PlayerRegistryTest, AnOwnRecordBeforePlayerAddedIsHandedOverWhenTheIdArrives) {
    bootAndStart();
    welcome();
    // With no own id known yet, the record lists avatar 9 like a remote one. "playerAdded" then
    // has to find it in the list and hand it over, without a second record and without a second
    // entry.
    one(at(9, 5, 5));
    ASSERT_NE(avatar(9), nullptr);
    EXPECT_FALSE(c().ownAvatar().userPlayer);
    serverSends("playerAdded", Json{{"unit_id", 9}});
    EXPECT_EQ(c().ownAvatar().userPlayer.get(), avatar(9));
    ASSERT_NE(control(9), nullptr);
    EXPECT_TRUE(control(9)->isClient);
    EXPECT_NE(avatar(9)->get<Rigidbody2D>(), nullptr);
    EXPECT_EQ(registry().playersList.size(), 1u);
}

TEST_F(PlayerRegistryTest, ThePoolGivesBackItsLastAvatarPlacedBeforeItsFirstRecord) {
    admitted(1);
    nearby(Json::array({at(2, 1, 1), at(3, 2, 2)}));
    GameObject* first = avatar(2);
    GameObject* second = avatar(3);
    // Pooled in the order 2, 3, so the avatar of 3 lies at the back and is taken first.
    pool(2);
    pool(3);
    one(at(4, 10, 50));
    EXPECT_EQ(avatar(4), second);  // last in, first out
    EXPECT_TRUE(second->activeSelf());
    // The depth is already right with no frame run: 1000.5 is 1000 plus a hundredth of the y of
    // 50.
    EXPECT_FLOAT_EQ(second->worldPosition().z, 1000.5f);
    EXPECT_FLOAT_EQ(control(4)->serverX, 10);
    EXPECT_FLOAT_EQ(control(4)->serverY, 50);
    one(at(5, 1, 1));
    EXPECT_EQ(avatar(5), first);
    EXPECT_TRUE(registry().playersPool.empty());
}

// Records go to the avatar listed under their id now, also when the avatar that id had before
// went to the pool and came back under another id.
TEST_F(PlayerRegistryTest, UpdatesFollowTheIdThroughThePool) {
    admitted(1);
    nearby(Json::array({at(2, 1, 1)}));
    one(at(2, 3, 3));
    GameObject* first = avatar(2);
    pool(2);
    one(at(4, 10, 50));
    ASSERT_EQ(avatar(4), first);
    // The pool is empty and the former avatar of 2 now serves 4, so id 2 needs another one. From
    // here on, a control remembered for id 2 from its first life would send its records to player
    // 4.
    one(at(2, 20, 20));
    ASSERT_NE(avatar(2), first);
    one(at(2, 30, 30));
    one(at(4, 11, 51));
    EXPECT_FLOAT_EQ(control(2)->serverX, 30);
    EXPECT_FLOAT_EQ(control(4)->serverX, 11);
    EXPECT_FLOAT_EQ(control(4)->serverY, 51);
}

TEST_F(PlayerRegistryTest, ADestroyedListedAvatarIgnoresItsRecords) {
    admitted(7);
    one(Json::array({"10003", 7, 1, 1, 3}));
    engine->destroy(*avatar(7));
    // The clan stays 3 instead of becoming -1, which shows that the record was not applied. The
    // entry stays listed as well, so the record does not bring in a replacement avatar.
    one(Json::array({"10003", 7, 1, 1, -1}));
    EXPECT_EQ(c().ownAvatar().clanID, 3);
    EXPECT_EQ(registry().playersList.count(7), 1u);
}

TEST_F(PlayerRegistryTest, ClassicModeWaitsForItsTemplateButReusesPooledAvatars) {
    admitted(1);
    nearby(Json::array({at(2, 1, 1)}));
    pool(2);
    // Classic mode from now on, with the template's load pending.
    engine->assets().registerAddress(std::string(kClassicPlayerAddress), "classicPlayer", 5);
    serverSends("playerAdded", Json{{"unit_id", 1}, {"classic", 1}});
    EXPECT_TRUE(c().mode.isClassic);
    EXPECT_TRUE(registry().classicPlayer.empty());
    // Player 3 takes the only pooled avatar, which needs no template. Player 4 finds the pool
    // empty and classicPlayer still unset, so its record is dropped and has to be sent again after
    // the load.
    nearby(Json::array({at(3, 1, 1), at(4, 1, 1)}));
    EXPECT_NE(avatar(3), nullptr);  // the pooled one
    EXPECT_EQ(avatar(4), nullptr);  // dropped while the template loads
    frames(6);
    EXPECT_EQ(registry().classicPlayer, "classicPlayer");
    nearby(Json::array({at(4, 1, 1)}));
    EXPECT_NE(avatar(4), nullptr);
}

TEST_F(PlayerRegistryTest, AFailedClassicLoadKeepsNewPlayersOut) {
    admitted(1);
    engine->assets().registerAddress(std::string(kClassicPlayerAddress), "classicPlayer", 1);
    engine->assets().setFailing(kClassicPlayerAddress, true);
    serverSends("playerAdded", Json{{"unit_id", 1}, {"classic", 1}});
    frames(3);
    EXPECT_TRUE(registry().classicPlayer.empty());
    // Nothing was pooled in this test, so with classicPlayer empty there is no source for an
    // avatar.
    nearby(Json::array({at(3, 1, 1)}));
    EXPECT_EQ(avatar(3), nullptr);
    EXPECT_TRUE(logged("classic avatar"));
}

TEST_F(PlayerRegistryTest, BadRecordsChangeNothingAndNeverStopTheOthers) {
    admitted(1);
    module<game::UdpModule>().currentSecondTimestamp = 4242;
    // The two valid records stand first and last, so the last one shows that the bad ones between
    // them do not end the list. An id of 2.5 is cut to 2 and therefore adds no third entry.
    nearby(Json::array({at(2, 1, 1), 17, Json::array({""}), Json::array({"9"}),
                        Json::array({"99999999999999999", 3}), Json::array({"1", "x", 1, 1}),
                        Json::array({"1", 2.5, 1, 1}), at(3, 1, 1)}));
    EXPECT_EQ(registry().playersList.size(), 2u);
    EXPECT_NE(avatar(3), nullptr);
    // The time of reception is taken from currentSecondTimestamp even though the list holds bad
    // records.
    EXPECT_EQ(module<game::UdpModule>().lastTimePlayersDataReceived, 4242);
}

TEST_F(PlayerRegistryTest, TheSocketEventsReachTheRegistry) {
    admitted(1);
    serverSends("playersNearby", at(2, 1, 1));
    serverSends("playersNearbyL", Json{{"l", Json::array({at(3, 1, 1), at(4, 1, 1)})}});
    EXPECT_EQ(registry().playersList.size(), 3u);
    // Events without data or without "l" change nothing.
    socket().injectNoData("playersNearbyL");
    socket().injectNoData("playersNearby");
    serverSends("playersNearbyL", Json{{"x", 1}});
    serverSends("playersNearbyL", Json{{"l", "none"}});
    EXPECT_EQ(registry().playersList.size(), 3u);
}

TEST_F(PlayerRegistryTest, UdpDatagramsReachTheRegistryWithAndWithoutATree) {
    admitted(1);
    const game::EventBinder& t = c().bindings();
    // The returned type only says how the datagram was routed. The two calls after this one also
    // return "p" although their records list nobody.
    EXPECT_EQ(game::dispatchDatagram(R"({"m":"1","i":2,"x":3.5,"y":4,"T":"p"})", t), "p");
    EXPECT_EQ(game::dispatchDatagram(R"({"T":"p","m":"1","i":3,"x":1,"y":1})", t), "p");
    // The tree path: the type first makes it the mask, which is no mask.
    EXPECT_EQ(avatar(3), nullptr);
    EXPECT_EQ(game::dispatchDatagram(R"({"title":"p","m":"1","i":4,"x":1,"y":1})", t), "p");
    EXPECT_EQ(avatar(4), nullptr);
    // List elements may be arrays or objects. An object's values count by their place and not by
    // key, so "a" to "d" give mask, id, x and y for player 6. The bare ["1"] has no id and is
    // passed over.
    EXPECT_EQ(game::dispatchDatagram(
                  R"({"T":"pl","l":[["1",5,1,1],{"a":"1","b":6,"c":2,"d":2},["1"]]})", t),
              "pl");
    ASSERT_NE(avatar(2), nullptr);
    EXPECT_FLOAT_EQ(control(2)->serverX, 3.5f);
    EXPECT_NE(avatar(5), nullptr);
    EXPECT_NE(avatar(6), nullptr);
    EXPECT_EQ(game::dispatchDatagram(R"({"m":"1","i":"bad","x":1,"y":1 , "T" : "p" })", t), "p");
    // Players 2, 5 and 6 are listed. The datagram with the id "bad" was still recognised as "p",
    // despite the spaces around its type, but added nobody.
    EXPECT_EQ(registry().playersList.size(), 3u);
}

// Ten thousand levels wherever a datagram can carry a value: dropped with a log line, no crash,
// and the datagrams behind still apply.
TEST_F(PlayerRegistryTest, DeeplyNestedDatagramsAreDroppedWithALogLine) {
    admitted(1);
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const std::string where[] = {
        R"({"m":DEEP,"i":2,"x":1,"y":1,"T":"p"})",
        R"({"m":"1","i":DEEP,"x":1,"y":1,"T":"p"})",
        R"({"m":"1","i":2,"x":1,"y":1,"T":"p","z":DEEP})",
        R"({"T":"pl","l":[["1",2,1,1],DEEP]})",
        R"({"T":"pl","l":[["1",2,DEEP,1]]})",
        R"({"T":"pl","l":DEEP})",
        R"({"T":"o","m":DEEP})",
        R"({"T":"ol","l":[DEEP]})",
        R"({"T":"pd","sp":DEEP})",
        R"({"T":"c","status":DEEP})",
        R"({"T":"i","p":DEEP})",
        R"({"T":"d","o":DEEP})",
        R"({"T":"bc","p":DEEP})",
        R"({"T":DEEP})",
        R"({"title":"ping","x":DEEP})",
        "DEEP",
    };
    // Each text is copied, because the marker in it is replaced by the 20000 brackets.
    for (std::string text : where) {
        text.replace(text.find("DEEP"), 4, deep);
        logLines.clear();
        // The captured lines and the log's limits are both reset, so the line looked for has to
        // come from this datagram and cannot be held back because of an earlier one.
        log::resetLimits();
        // Going through the queue and a frame uses the module's own path, so a datagram that broke
        // the step would show here.
        module<game::UdpModule>().queueData.push(text);
        frames(1);
        EXPECT_TRUE(logged("nested too deeply")) << text.substr(0, 40);
    }
    // Two of the "pl" texts hold a well-formed record or part of one beside the deep value. Since
    // nobody is listed, such a datagram is dropped as a whole and not applied up to the bad
    // element.
    EXPECT_TRUE(registry().playersList.empty());
    module<game::UdpModule>().queueData.push(R"({"m":"1","i":2,"x":1,"y":1,"T":"p"})");
    frames(1);
    EXPECT_NE(avatar(2), nullptr);
}

TEST_F(PlayerRegistryTest, BoundsTakeWhatTheEventCarries) {
    admitted(1);
    serverSends("bounds", Json{{"minX", 10.9}, {"maxY", 5000}});
    // 10.9 is cut to 10. The event leaves out minY and maxX, which keep their values of 50 and
    // 10000.
    EXPECT_EQ(c().mode.minX, 10);
    EXPECT_EQ(c().mode.minY, 50);
    EXPECT_EQ(c().mode.maxX, 10000);
    EXPECT_EQ(c().mode.maxY, 5000);
    serverSends("bounds", Json{{"maxX", "far"}, {"minY", 1e30}});
    EXPECT_EQ(c().mode.maxX, 10000);
    // Text leaves a bound as it was, while a number too large for an int is held at the largest
    // one, 2147483647.
    EXPECT_EQ(c().mode.minY, 2147483647);
    socket().injectNoData("bounds");
    frames(1);
    EXPECT_EQ(c().mode.minX, 10);
}

TEST_F(PlayerRegistryTest, TheRankSightFlagIsCopiedBeforeEveryRecord) {
    admitted(1);
    c().display.chatSeeRank = true;
    one(at(2, 1, 1));
    EXPECT_TRUE(control(2)->chatSeeRank);
    c().display.chatSeeRank = false;
    // The flag changes between two records of the same listed player, so copying it only when the
    // avatar is made would fail here.
    one(at(2, 1, 2));
    EXPECT_FALSE(control(2)->chatSeeRank);
}

// Hostile servers: seeded random records of every shape, over both channels, with the scene
// stepping between them. Nothing may crash, the list never passes 37, and every avatar stays at
// a finite place.
TEST_F(PlayerRegistryTest, RandomRecordsNeverBreakTheWorld) {
    admitted(3);
    // The fixed seed makes every run produce the same records, so a failure can be repeated.
    SeededRandom rng(7);
    const Json oddValues[] = {nullptr,
                              true,
                              "AK47",
                              "",
                              1e300,
                              -1e300,
                              3.4e38,
                              -0.0,
                              123456789012345.0,
                              Json::array({1, 2}),
                              Json{{"x", 1}},
                              0.5};
    auto value = [&]() -> Json {
        // The upper end of rangeInt is exclusive, so this draws 0 to 3: a quarter odd values, a
        // quarter floats and half whole numbers from -3 to 11. The small numbers make ids repeat,
        // so records also hit listed avatars, including the own one with id 3.
        switch (rng.rangeInt(0, 4)) {
            case 0:
                return oddValues[rng.rangeInt(0, static_cast<int>(std::size(oddValues)))];
            case 1:
                return rng.range(-2e4f, 2e4f);
            default:
                return rng.rangeInt(-3, 12);  // small ids, ways, flags
        }
    };
    auto record = [&]() {
        Json r = Json::array();
        // A third of the masks start with "9", followed by up to 11 random digits. The number of
        // values is drawn separately, so records come out too short as well as too long for their
        // mask.
        std::string mask = rng.rangeInt(0, 3) == 0 ? "9" : "";
        for (int n = rng.rangeInt(0, 12); n > 0; --n) mask += char('0' + rng.rangeInt(0, 10));
        r.push_back(rng.rangeInt(0, 10) == 0 ? value() : Json(mask));
        for (int n = rng.rangeInt(0, 32); n > 0; --n) r.push_back(value());
        return r;
    };
    for (int round = 0; round < 300; ++round) {
        Json list = Json::array();
        for (int n = rng.rangeInt(0, 8); n > 0; --n) list.push_back(record());
        nearby(list);
        Json object = Json::object();
        const Json one = record();
        // The record is sent as an object whose keys are its places, with the type added, which
        // makes it a UDP position datagram.
        for (size_t k = 0; k < one.size(); ++k) object[std::to_string(k)] = one[k];
        object["T"] = "p";
        game::dispatchDatagram(dumpJson(object), c().bindings());
        // Frames run only in every tenth round, so avatars both pile up several records between
        // steps and get to move on what they were given.
        if (round % 10 == 0) frames(2);
    }
    frames(20);
    // The one above kMaxListedPlayers is the own avatar, which is let in when the list is full.
    EXPECT_LE(registry().playersList.size(), kMaxListedPlayers + 1);
    // Without this, a registry that dropped everything would pass, as the loop below would have
    // nothing to check.
    EXPECT_GT(registry().playersList.size(), 0u);
    for (const auto& [id, handle] : registry().playersList) {
        SCOPED_TRACE(id);
        GameObject* a = handle.get();
        ASSERT_NE(a, nullptr);
        const Vec3 p = a->worldPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

// "91002": a full record with id, x, y and "sk".
Json withSkin(int64_t id, int skin) {
    // After the leading 9, the digit 1 asks for id, x and y, and the 2 in fourth place for the
    // first field of the group "sk", "msg", "name".
    return Json::array({"91002", id, 1, 1, skin});
}

TEST_F(PlayerRegistryTest, NewRemoteSkinsAreMadeOncePerFifthOfASecondButNeverTheOwn) {
    admitted(500);
    frames(50);  // the throttle opens one second into the scene
    // Both new skins arrive in one call. The first uses up the turn, so the second player keeps
    // slot -1 and shows the placeholder.
    nearby(Json::array({withSkin(10, 3), withSkin(11, 4)}));
    Player_control3* first = control(10);
    Player_control3* second = control(11);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->current_skin_slotID, 3);
    EXPECT_EQ(second->current_skin_slotID, -1);
    EXPECT_TRUE(second->noSkinChar->activeSelf()) << "the placeholder until its skin is made";
    one(withSkin(500, 5));
    EXPECT_EQ(control(500)->current_skin_slotID, 5) << "the own avatar is never held back";
    // Fifty frames make a second, so a fifth of a second is ten frames. After 9 the second skin
    // must still wait; after 15 it has been made, with no further record sent for player 11.
    frames(9);
    EXPECT_EQ(second->current_skin_slotID, -1);
    frames(6);
    EXPECT_EQ(second->current_skin_slotID, 4);
    EXPECT_FALSE(second->noSkinChar->activeSelf());
}

}  // namespace
}  // namespace rot::world::test
