// The removal messages in the game scene: players and objects leave by the three socket.io
// events and the two UDP datagram types; avatars go to the avatar pool, visuals to their type's
// pool or away, containers 0.01 s later; the own avatar and the selection rules; bad bodies.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/udp/datagram_dispatch.h"
#include "tests/support/game_scene_fixture.h"
#include "world/avatar/player_control3.h"
#include "world/objects/object_script.h"
#include "world/pools/removal_messages.h"
#include "world/pools/udp_ids.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

// The text lists of the datagrams below spell this id out as "1" ("5, 9,1", "1,5,7,9"), so
// changing it here means changing those strings too.
constexpr int64_t kOwn = 1;

class RemovalTest : public rot::test::GameSceneTest {
  protected:
    // Admitted as kOwn, with the own avatar and the players 5, 7 and 9 listed.
    void SetUp() override {
        GameSceneTest::SetUp();
        bootAndStart();
        welcome();
        serverSends("playerAdded", {{"unit_id", kOwn}});
        nearby({kOwn, 5, 7, 9});
    }
    WorldModule& world() const { return *ctl()->module<WorldModule>(); }
    PlayerRegistry& players() const { return world().players(); }
    // Each entry is a compact record: mask "91" marks a full record carrying id, x and y, so 5
    // becomes ["91", 5, 10, 10]. The list only adds here: a call with 5, 7 and 9 leaves the own
    // avatar listed, which is how the tests refill what an earlier case removed.
    void nearby(std::vector<int64_t> ids) {
        Json list = Json::array();
        for (int64_t id : ids) list.push_back(Json::array({"91", id, 10, 10}));
        const Json body{{"l", list}};
        players().PlayersNearbyL(&body);
    }
    // Ids come in the iteration order of the list. The expected vectors are written in ascending
    // order and compared whole, so they rely on that order being ascending.
    std::vector<int64_t> listed() const {
        std::vector<int64_t> ids;
        for (const auto& [id, avatar] : players().playersList) ids.push_back(id);
        return ids;
    }
    std::vector<int64_t> objectIds() const {
        std::vector<int64_t> ids;
        for (const auto& [id, container] : world().objects().objectsList) ids.push_back(id);
        return ids;
    }
    // Looks up with find, so asking for an unlisted id gives nullptr and adds no entry that would
    // spoil the next check of the list.
    GameObject* avatar(int64_t id) const {
        auto it = players().playersList.find(id);
        return it == players().playersList.end() ? nullptr : it->second.get();
    }
    // A listed object container of `type` whose visual was made for `madeFor`.
    GameObject& object(int64_t id, std::string type, std::string madeFor) {
        GameObject& container = engine->create("object");
        objectScript& s = container.add<objectScript>();
        s.id = id;
        s.type = std::move(type);
        GameObject& visual = engine->create(madeFor, &container);
        // The visual is recorded under `madeFor`, apart from the container's `type`. Passing two
        // different names lets a test tell which of them decides the pool.
        s.setVisual(visual, madeFor);
        world().objects().objectsList[id] = container.handle();
        return container;
    }

  public:
    using GameSceneTest::serverSends;
    // A datagram through the real dispatch, as the UDP drain hands it over.
    void udp(const Json& datagram) {
        game::dispatchDatagram(dumpJson(datagram), ctl()->bindings());
    }
};

using Send = std::function<void(RemovalTest&)>;

// Nothing is sent here: the lambda keeps copies of name and body and sends when the case loop
// calls it, after the scene has been refilled. It stands outside the fixture, which is why the
// fixture makes serverSends public.
Send event(std::string name, Json body) {
    return [name, body](RemovalTest& t) { t.serverSends(name, body); };
}
Send datagram(Json body) {
    return [body](RemovalTest& t) { t.udp(body); };
}

// Runs every message against the same four listed players and compares the whole list afterwards,
// so a case fails both when a named player stays and when an unnamed one goes. The "i" datagram
// works the other way round from the rest: it names who stays.
TEST_F(RemovalTest, EveryMessageRemovesItsPlayersButNeverTheOwnAvatar) {
    // Builds the deletePlayers form, a list of objects with an id. The other messages differ: dPO
    // carries bare numbers and the datagrams one comma-separated text.
    const auto ids = [](std::vector<int64_t> v) {
        Json list = Json::array();
        for (int64_t id : v) list.push_back(Json{{"id", id}});
        return list;
    };
    struct Case {
        const char* what;
        Send send;
        std::vector<int64_t> left;
    };
    // An absent list and an empty one differ for "i": an empty p keeps nobody but the own avatar,
    // while no p at all leaves every player. In dPO a fraction is cut, so 7.9 removes player 7.
    const Case cases[] = {
        {"deletePlayers", event("deletePlayers", {{"p", ids({5, 9})}}), {kOwn, 7}},
        {"deletePlayers: the own id",
         event("deletePlayers", {{"p", ids({kOwn})}}),
         {kOwn, 5, 7, 9}},
        {"deletePlayers: unlisted and twice",
         event("deletePlayers", {{"p", ids({44, 7, 7})}}),
         {kOwn, 5, 9}},
        {"deletePlayers: an entry without id",
         event("deletePlayers", {{"p", Json::array({Json{{"x", 5}}, Json{{"id", 9}}})}}),
         {kOwn, 5, 7}},
        {"deletePlayers: no p", event("deletePlayers", {{"o", ids({5})}}), {kOwn, 5, 7, 9}},
        {"dPO", event("dPO", {{"p", {5, kOwn, 7.9}}}), {kOwn, 9}},
        {"dPO: no p", event("dPO", {{"o", {5}}}), {kOwn, 5, 7, 9}},
        {"d", datagram({{"T", "d"}, {"p", "5, 9,1"}}), {kOwn, 7}},
        {"d: no p", datagram({{"T", "d"}, {"o", "5"}}), {kOwn, 5, 7, 9}},
        {"d: twice", datagram({{"T", "d"}, {"p", "7,7,44"}}), {kOwn, 5, 9}},
        {"i: keep 5 and 7", datagram({{"T", "i"}, {"p", "5, 7"}}), {kOwn, 5, 7}},
        {"i: a part of letters names nothing", datagram({{"T", "i"}, {"p", "5,abc"}}), {kOwn, 5}},
        {"i: keep none", datagram({{"T", "i"}, {"p", ""}}), {kOwn}},
        {"i: no p keeps all", datagram({{"T", "i"}, {"o", ""}}), {kOwn, 5, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lists again whoever the previous case removed, so each case starts from four players
        // whatever ran before it.
        nearby({5, 7, 9});
        // Counted after the refill, because listing a player takes an avatar out of the pool.
        const std::size_t pooled = players().playersPool.size();
        std::vector<ObjectHandle> before;
        // The handles are taken before the message goes out, since a removed id can no longer be
        // looked up.
        for (int64_t id : {5, 7, 9}) before.push_back(avatar(id)->handle());
        c.send(*this);
        EXPECT_EQ(listed(), c.left);
        // Four players were listed, so 4 minus those left is the number pooled: "i: keep none"
        // leaves 1 and adds 3. For the ids 44, 7, 7 it is 1, which shows that an id named twice is
        // pooled once and an unlisted one not at all.
        EXPECT_EQ(players().playersPool.size(), pooled + (4 - c.left.size()));
        for (const ObjectHandle& a : before) {
            const bool gone = std::find(players().playersPool.begin(), players().playersPool.end(),
                                        a) != players().playersPool.end();
            ASSERT_TRUE(a);
            EXPECT_EQ(a->activeSelf(), !gone) << "pooled avatars wait inactive";
        }
        EXPECT_TRUE(ctl()->ownAvatar().userPlayer);
    }
    // A message without data does nothing.
    for (const char* name : {"deletePlayers", "deleteObjects", "dPO"}) serverSendsNoData(name);
    // Four are expected because the last case above keeps everyone; a case that removes players
    // must not be put after it.
    EXPECT_EQ(listed().size(), 4u);
}

TEST_F(RemovalTest, ARemovedAvatarComesBackLastInFirstOutWithItsParts) {
    frames(80);  // the throttle lets a new remote skin be made once per 0.2 s, from 1 s on
    udp({{"T", "d"}, {"p", "5,7"}});
    // The ids are pooled in the order of the text, 5 and then 7, so the back of the pool is the
    // avatar of 7.
    GameObject* seven = players().playersPool.back().get();
    ASSERT_NE(seven, nullptr);
    Player_control3* pc = seven->getInChildren<Player_control3>(true);
    const ObjectHandle skin = pc->current_skin_slot;
    ASSERT_TRUE(skin);
    // Counted once both avatars are pooled, so an equal count after the next arrival proves that
    // the pooled avatar was reused whole.
    const std::size_t objects = engine->objectCount();
    nearby({12});
    EXPECT_EQ(avatar(12), seven) << "the last one pooled";
    EXPECT_EQ(pc->current_skin_slot, skin) << "it keeps its parts";
    EXPECT_EQ(pc->playerID, 12);
    EXPECT_TRUE(seven->activeSelf());
    EXPECT_EQ(engine->objectCount(), objects) << "nothing was made";
    // The second arrival takes the avatar left by 5, which empties the pool.
    nearby({13});
    EXPECT_NE(avatar(13), nullptr);
    EXPECT_TRUE(players().playersPool.empty());
}

// A removed avatar lives on in its pool, so a selection handle to it would still resolve. The
// selection must therefore be reset by the removal itself, both the handle and the id, which goes
// to -1.
TEST_F(RemovalTest, ARemovalClearsTheSelectionOfWhatItRemoves) {
    game::TestSocketIO::Selection& s = ctl()->selection;
    struct Case {
        const char* what;
        int64_t selected;
        Send send;
        bool cleared;
    };
    // Naming the own avatar clears its selection although the avatar stays listed. In the keep
    // list case 9 is selected and "1,5,7" does not name it, so it leaves and the selection goes
    // with it.
    const Case cases[] = {
        {"the selected player", 5, event("dPO", {{"p", {5}}}), true},
        {"another player", 5, event("dPO", {{"p", {7}}}), false},
        {"the own avatar, which stays", kOwn,
         event("deletePlayers", {{"p", Json::array({Json{{"id", kOwn}}})}}), true},
        {"by a keep list", 9, datagram({{"T", "i"}, {"p", "1,5,7"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nearby({5, 7, 9});
        s.selectedTarget = avatar(c.selected)->handle();
        s.selectedTargetID = c.selected;
        c.send(*this);
        EXPECT_EQ(s.selectedTarget.isNull(), c.cleared);
        EXPECT_EQ(s.selectedTargetID, c.cleared ? -1 : c.selected);
    }
    EXPECT_NE(avatar(kOwn), nullptr);

    GameObject& tree = object(900, "tree1", "tree1");
    s.selectedTarget = tree.handle();
    s.selectedTargetID = 900;
    serverSends("deleteObjects", {{"o", Json::array({Json{{"id", 900}}})}});
    EXPECT_TRUE(s.selectedTarget.isNull());
    EXPECT_EQ(s.selectedTargetID, -1);
}

TEST_F(RemovalTest, ObjectsLeaveTheirVisualsToThePoolOfTheirKind) {
    ObjectPools& pools = world().pools();
    struct Case {
        const char* what;
        std::string type, madeFor;
        Send send;
        const char* pool;  // "" when the visual is destroyed
    };
    // The pool follows what the visual was made for, not the current type: the "h_g" visual under
    // type "tree1" is destroyed, while the "tree1" visual under type "bag" still returns to the
    // tree1 pool.
    const Case cases[] = {
        {"a tree", "tree1", "tree1",
         event("deleteObjects", {{"o", Json::array({Json{{"id", 900}}})}}), "tree1"},
        {"a bag", "bag", "bag", event("dPO", {{"o", {900}}}), ""},
        {"ground renamed a tree", "tree1", "h_g", datagram({{"T", "d"}, {"o", "900"}}), ""},
        {"a tree renamed a bag", "bag", "tree1", datagram({{"T", "i"}, {"o", ""}}), "tree1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& container = object(900, c.type, c.madeFor);
        // This reference is read again after the message, which works only while the container is
        // alive. The checks on it must stay before frames(1), which destroys the container.
        objectScript& script = *container.get<objectScript>();
        // Copied out first, because the removal clears the script's own handle and the visual's
        // fate could not be followed otherwise.
        const ObjectHandle visual = script.visual;
        const ObjectHandle held = container.handle();
        const std::size_t pooled = pools.pooledCount(c.pool);
        c.send(*this);
        EXPECT_TRUE(objectIds().empty()) << "the entry goes at once";
        EXPECT_TRUE(script.visual.isNull()) << "the container lets its visual go";
        if (*c.pool) {
            EXPECT_EQ(pools.pooledCount(c.pool), pooled + 1);
            ASSERT_TRUE(visual);
            // The visual has been moved out from under its container, which is destroyed a frame
            // later.
            EXPECT_EQ(visual->parent(), &pools.poolingListOfDisabled());
        } else {
            EXPECT_FALSE(visual) << "destroyed at once";
        }
        EXPECT_TRUE(held) << "the container outlives its entry";
        // One frame is enough to pass the 0.01 s delay.
        frames(1);
        EXPECT_FALSE(held) << "and is gone 0.01 s later";
        EXPECT_EQ(pools.pooledCount("h_g") + pools.pooledCount("bag"), 0u);
    }
    // Objects of a keep list stay.
    object(901, "tree2", "tree2");
    object(902, "tree2", "tree2");
    // Only 902 is named in o, so 901 goes although both have the same type. The p list names all
    // four players, so none of them leaves.
    udp({{"T", "i"}, {"o", "902"}, {"p", "1,5,7,9"}});
    EXPECT_EQ(objectIds(), (std::vector<int64_t>{902}));
    EXPECT_EQ(listed().size(), 4u);
}

TEST_F(RemovalTest, MalformedBodiesAreLoggedAndChangeNothing) {
    object(900, "tree1", "tree1");
    struct Case {
        const char* what;
        Send send;
    };
    // Several bodies would do harm if read loosely. 4294967301 is 2^32 + 5 and would become player
    // 5 if cut to 32 bits, "9e2" would be object 900 if read as a float, and the empty array in
    // "i" would remove every other player if taken for an empty keep list.
    const Case cases[] = {
        {"deletePlayers: p no list", event("deletePlayers", {{"p", 5}})},
        {"deletePlayers: entries no objects", event("deletePlayers", {{"p", {5, "7"}}})},
        {"deletePlayers: an id that is text",
         event("deletePlayers", {{"p", Json::array({Json{{"id", "5"}}})}})},
        {"deleteObjects: o an object", event("deleteObjects", {{"o", Json{{"id", 900}}}})},
        {"dPO: a text of ids", event("dPO", {{"p", "5,7"}, {"o", "900"}})},
        {"dPO: numbers beyond any id", event("dPO", {{"p", {1e300, -1e300}}, {"o", {"900"}}})},
        {"d: p no text", datagram({{"T", "d"}, {"p", 5}, {"o", {900}}})},
        {"d: beyond 32 bits", datagram({{"T", "d"}, {"p", "4294967301,+-5,5.0"}, {"o", "9e2"}})},
        {"i: p no text", datagram({{"T", "i"}, {"p", Json::array()}, {"o", nullptr}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // Without the reset, the limit on repeated log lines could swallow the line of a later
        // case.
        log::resetLimits();
        c.send(*this);
        EXPECT_EQ(listed(), (std::vector<int64_t>{kOwn, 5, 7, 9}));
        EXPECT_EQ(objectIds(), (std::vector<int64_t>{900}));
        EXPECT_TRUE(logged("[world]"));
    }
}

// White space around a part is dropped, but none may stand inside it or after the sign. The range
// ends are exact: 2147483647 is accepted and 2147483648 gives no id, rather than wrapping to a
// negative one.
TEST(UdpIds, PartsAreThirtyTwoBitDecimalIntegers) {
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"5", 5},
        {" 7 ", 7},
        {"+12", 12},
        {"-3", -3},
        {"\t42\n", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", {}},
        {"99999999999", {}},
        {"", {}},
        {" ", {}},
        {"abc", {}},
        {"5.0", {}},
        {"1e3", {}},
        {"+-5", {}},
        {"- 5", {}},
        {"0x10", {}},
        {"5 5", {}},
    };
    for (auto [text, id] : cases) EXPECT_EQ(parseUdpId(text), id) << '"' << text << '"';
    // A bad or empty part is skipped without ending the list, so the 9 after "abc" and the empty
    // part is still read.
    EXPECT_EQ(parseUdpIdList("5, 7,abc,,9"), (std::vector<int64_t>{5, 7, 9}));
    EXPECT_TRUE(parseUdpIdList("").empty());
}

}  // namespace
}  // namespace rot::world::test
