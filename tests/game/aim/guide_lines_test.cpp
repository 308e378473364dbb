// The every-frame step (the key B and the two guide lines), the quest target of "qD", and other
// players' shots ("bc" over socket.io and UDP).
#include <string>

#include "activities/quests/quest_list_panel.h"
#include "game/udp/udp_module.h"
#include "game/widgets.h"
#include "platform/draw/line_renderer.h"
#include "tests/game/aim/aim_fixture.h"
#include "world/objects/projectiles.h"

namespace rot::test {
namespace {

using game::isShown;

// Drives the whole scene from outside, with injected keys, selection fields and server events,
// runs frames, and then reads what came out: emits on the socket, the points and visibility of the
// two lines, and the bullet objects. Server positions arrive with y scaled by 1.5, so the expected
// world values are the sent y divided by that, with x unchanged. Several checks depend on state
// left by the step before, so the order of the steps within a test matters.
class LinesTest : public AimTest {
  protected:
    const LineRenderer& line(const ObjectHandle& o) const { return *o->get<LineRenderer>(); }
    // Runs one frame with the key down and one with it up, so the next call is again a fresh
    // press.
    void pressB() {
        h.input().injectKey(Key::B, true);
        frames(1);
        h.input().injectKey(Key::B, false);
        frames(1);
    }
    // Counts from the start of the scene, so the tests compare running totals, not the emits of
    // one step.
    std::size_t buildDots() const { return socket().emitsNamed("buildDot").size(); }
};

TEST_F(LinesTest, KeyBSendsBuildDotOncePerPressWhileConnected) {
    pressB();
    ASSERT_EQ(buildDots(), 1u);
    EXPECT_EQ(dumpJson(socket().emitsNamed("buildDot")[0].data), "{}");
    // Held down, it is one press.
    h.input().injectKey(Key::B, true);
    // Three frames with the key down raise the total by one, from 1 to 2.
    frames(3);
    EXPECT_EQ(buildDots(), 2u);
    // The key is released before the next press, so the unchanged total is due to the lost
    // connection and not to a key that was still held.
    ctl()->connection.isConnected = false;
    h.input().injectKey(Key::B, false);
    frames(1);
    pressB();
    EXPECT_EQ(buildDots(), 2u);
}

TEST_F(LinesTest, TheTargetLineFollowsTheSelectionAtDepth1500) {
    GameObject& target = engine->create("wolf");
    target.setWorldPosition({104, 98, 0});
    ctl()->selection.selectedTarget = target.handle();
    ctl()->selection.selectedTargetID = 5;
    frames(1);
    const ObjectHandle& l = ctl()->objects().targetLine;
    ASSERT_TRUE(isShown(l));
    EXPECT_TRUE(aim().targetLineEnabled);
    const Vec3 own = ownPosition();
    EXPECT_EQ(line(l).points, (std::vector<Vec2>{{own.x, own.y}, {104, 98}}));
    EXPECT_FLOAT_EQ(line(l).z, 1500);
    // Switched once per change: a line shown by someone else stays until the selection changes.
    ownView.playerHP = 0;
    // No health hides the line although the target is still selected.
    frames(1);
    EXPECT_FALSE(isShown(l));
    game::show(l, true);
    frames(1);
    EXPECT_TRUE(isShown(l));
    ownView.playerHP = 100;
    // Health is back but the selection is gone, so the line is still unwanted, as it was at 0
    // health. Nothing has changed for the step to act on, and the line shown by hand stays.
    ctl()->selection.selectedTargetID = -1;
    frames(1);
    EXPECT_TRUE(isShown(l));
}

TEST_F(LinesTest, TheQuestLineShowsWhileATargetIsSetAndTheListUnfolded) {
    serverSends("qD", Json{{"qt", {{"x", 120}, {"y", 15}}}, {"l", Json::array()}});
    EXPECT_TRUE(aim().targetLine2Activate);
    // The sent y of 15 becomes 15 / 1.5 = 10, while x stays 120.
    EXPECT_FLOAT_EQ(aim().targetLine2_y, 10);
    const ObjectHandle& l = ctl()->objects().targetLine2;
    ASSERT_TRUE(isShown(l));
    EXPECT_EQ(line(l).points.back(), (Vec2{120, 10}));
    EXPECT_FLOAT_EQ(line(l).z, 1500);

    // Folding the list hides the line.
    auto& quests = module<activities::QuestListPanel>();
    quests.setQuestListShown(false);
    frames(1);
    EXPECT_FALSE(isShown(l));
    quests.setQuestListShown(true);
    frames(1);
    EXPECT_TRUE(isShown(l));

    // Without "qt" the point stays but the line goes.
    serverSends("qD", Json{{"l", Json::array()}});
    EXPECT_FALSE(aim().targetLine2Activate);
    EXPECT_FLOAT_EQ(aim().targetLine2_x, 120);
    EXPECT_FALSE(isShown(l));
}

TEST_F(LinesTest, ABadQuestTargetIsLoggedAndSwitchesTheLineOff) {
    // In turn: text for a number, a missing y, an array in place of the object, and 1e39, which is
    // beyond the largest float.
    const char* bodies[] = {R"({"qt":{"x":"1","y":2}})", R"({"qt":{"x":1}})", R"({"qt":[1,2]})",
                            R"({"qt":{"x":1,"y":1e39}})"};
    for (const char* body : bodies) {
        // A good target first, so that each bad body has a line to switch off.
        serverSends("qD", Json{{"qt", {{"x", 1}, {"y", 3}}}});
        ASSERT_TRUE(aim().targetLine2Activate);
        logLines.clear();
        serverSends("qD", *parseJson(body));
        EXPECT_FALSE(aim().targetLine2Activate) << body;
        EXPECT_TRUE(logged("\"qD\"")) << body;
        EXPECT_FLOAT_EQ(aim().targetLine2_x, 1) << body;
    }
    // No check follows: the handler just has to get through an event without data.
    serverSendsNoData("qD");
}

// Finds the bullet by its object name and gives null when there is none. The pointer is good only
// while the bullet lives, so look it up again after running frames.
const world::Bullet* lastBullet(Engine& e) {
    GameObject* o = e.find("newBullet");
    return o ? o->get<world::Bullet>() : nullptr;
}

TEST_F(LinesTest, RemoteShotsFlyFromTheirStartInServerUnits) {
    StubAvatar& shooter = player(8, 90, 90);
    (void)shooter;
    struct Channel {
        const char* name;
        bool udp;
    };
    for (const Channel& ch : {Channel{"socket.io", false}, Channel{"UDP", true}}) {
        SCOPED_TRACE(ch.name);
        const Json body{{"p", 8}, {"x", 10}, {"y", 3}, {"x1", 16}, {"y1", 6}};
        if (ch.udp) {
            Json d = body;
            d["T"] = "bc";
            // UDP messages name their event in "T" and wait in a queue until a frame takes them
            // out, hence the frame that follows.
            module<game::UdpModule>().queueData.push(dumpJson(d));
            frames(1);
        } else {
            serverSends("bc", body);
        }
        const world::Bullet* b = lastBullet(*engine);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->startPos.y, 2);
        // Depth follows the world y, not the sent one: 2 gives 999.995 and 4 gives 1000.015.
        EXPECT_NEAR(b->startPos.z, 999.995f, 1e-4f);
        EXPECT_FLOAT_EQ(b->endPos.y, 4);
        EXPECT_NEAR(b->endPos.z, 1000.015f, 1e-4f);
        EXPECT_FLOAT_EQ(b->endPos.x, 16);
        // Twelve frames outlast the flight, so the second channel cannot pass on the first one's
        // bullet.
        frames(12);
        EXPECT_EQ(lastBullet(*engine), nullptr);
    }
}

TEST_F(LinesTest, ARemoteShotMissingACoordinateDrawsNothing) {
    const char* bodies[] = {R"({"p":1,"x":1,"y":2,"x1":3})", R"({"x":1,"y":"2","x1":3,"y1":4})",
                            R"({"x":1,"y":2,"x1":3e39,"y1":4})", R"([1,2,3,4])"};
    for (const char* body : bodies) {
        logLines.clear();
        serverSends("bc", *parseJson(body));
        EXPECT_EQ(engine->find("newBullet"), nullptr) << body;
        EXPECT_TRUE(logged("\"bc\" without")) << body;
    }
    // An unlisted shooter still gets its bullet; an event without data nothing.
    serverSends("bc", Json{{"p", 12345}, {"x", 1}, {"y", 2}, {"x1", 3}, {"y1", 4}});
    EXPECT_NE(engine->find("newBullet"), nullptr);
    serverSendsNoData("bc");
}

}  // namespace
}  // namespace rot::test
