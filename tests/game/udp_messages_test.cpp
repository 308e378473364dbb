// What the UDP channel writes and how it reads and drains datagrams, without a scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/datagram_dispatch.h"
#include "game/udp_messages.h"
#include "platform/base/log.h"

namespace rot::game {
namespace {

TEST(UdpMessages, HandshakeIsCompactJsonEvenForAKeyWithQuotes) {
    EXPECT_EQ(handshakeDatagram("abc123"), R"({"token":"abc123"})");
    const std::string odd = handshakeDatagram(R"(a"b\c)");
    EXPECT_EQ(odd, R"({"token":"a\"b\\c"})");
    auto back = parseJson(odd);
    ASSERT_TRUE(back);
    EXPECT_EQ(getString(*back, "token"), R"(a"b\c)");
}

TEST(UdpMessages, PositionTextsUseSevenSignificantDigitsEnUs) {
    struct Case {
        float x, y;
        int r;
        const char* datagram;
        const char* pos;
    } cases[] = {
        {120.5f, 80.0f * 1.5f, 1, "120.5;120;1", R"({"x":120.5,"y":120.0,"r":1})"},
        {0.1f, 80.1f * 1.5f, 0, "0.1;120.15;0", R"({"x":0.1,"y":120.149994,"r":0})"},
        {12345678.0f, -3.25f, 0, "1.234568E+07;-3.25;0", R"({"x":12345678.0,"y":-3.25,"r":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datagram);
        EXPECT_EQ(positionDatagram(c.x, c.y, c.r), c.datagram);
        EXPECT_EQ(dumpJson(positionMessage(c.x, c.y, c.r)), c.pos);
    }
}

// Records which target got what.
struct Recorder {
    std::vector<std::string> calls;
    DatagramTargets targets() {
        auto rec = [this](const char* name) {
            return [this, name](const Json& d) { calls.push_back(name + (":" + dumpJson(d))); };
        };
        DatagramTargets t;
        t.PlayersNearbyProcessor = rec("player");
        t.ObjectsNearbyProcessor = rec("object");
        t.CheckIDs = rec("keep");
        t.CheckDeleteIDs = rec("delete");
        t.speedAndAmmo = rec("pd");
        t.bcProcessor = rec("bc");
        t.ConnectionProcessor = rec("c");
        t.udpPing = [this] { calls.push_back("ping"); };
        return t;
    }
};

TEST(DatagramDispatch, EnvelopeTable) {
    log::setStderr(false);
    struct Case {
        const char* text;
        const char* type;
        std::vector<std::string> calls;
    } cases[] = {
        {R"({"T":"p","id":1})", "p", {R"(player:{"T":"p","id":1})"}},
        {R"({"T":"o","id":2})", "o", {R"(object:{"T":"o","id":2})"}},
        {R"({"T":"pl","l":[{"id":1},{"id":2}]})",
         "pl",
         {R"(player:{"id":1})", R"(player:{"id":2})"}},
        {R"({"T":"ol","l":[{"id":3}]})", "ol", {R"(object:{"id":3})"}},
        {R"({"T":"pl","l":[]})", "pl", {}},
        {R"({"T":"pl","l":{"id":1}})", "pl", {}},
        {R"({"T":"ol"})", "ol", {}},
        {R"({"T":"i","p":"1,2","o":""})", "i", {R"(keep:{"T":"i","p":"1,2","o":""})"}},
        {R"({"T":"d","p":"3"})", "d", {R"(delete:{"T":"d","p":"3"})"}},
        {R"({"T":"pd","sp":1})", "pd", {R"(pd:{"T":"pd","sp":1})"}},
        {R"({"T":"bc","p":1})", "bc", {R"(bc:{"T":"bc","p":1})"}},
        {R"({"T":"ping"})", "ping", {"ping"}},
        {R"({"title":"c","status":"ok"})", "c", {R"(c:{"title":"c","status":"ok"})"}},
        {R"({"T":"c"})", "c", {}},
        {R"({"T":"p","title":"o"})", "p", {R"(player:{"T":"p","title":"o"})"}},
        {R"({"T":5,"title":"p"})", "", {}},
        {R"({"title":7})", "", {}},
        {R"({"T":"zz"})", "", {}},
        {R"({"id":1})", "", {}},
        {"not json", "", {}},
        {R"(["T","p"])", "", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Recorder r;
        EXPECT_EQ(dispatchDatagram(c.text, r.targets()), c.type);
        EXPECT_EQ(r.calls, c.calls);
    }
}

TEST(DatagramDispatch, EmptyWorldSeamsDropTheirTypes) {
    DatagramTargets none;
    EXPECT_EQ(dispatchDatagram(R"({"T":"pl","l":[{"id":1}]})", none), "pl");
    EXPECT_EQ(dispatchDatagram(R"({"T":"ping"})", none), "ping");
}

TEST(UdpDrain, StepCountsFollowTheBacklog) {
    struct Case {
        size_t waiting, handled;
    } cases[] = {{0, 0},    {10, 10},  {16, 16},  {17, 16},  {500, 16}, {501, 16},
                 {516, 17}, {520, 21}, {535, 36}, {600, 36}, {800, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        UdpQueue q;
        for (size_t i = 0; i < c.waiting; ++i) q.push(R"({"T":"ping"})");
        int pings = 0;
        DatagramTargets t;
        t.udpPing = [&] { ++pings; };
        EXPECT_EQ(drainUdpQueue(q, t), c.handled);
        EXPECT_EQ(pings, static_cast<int>(c.handled));
        EXPECT_EQ(q.size(), c.waiting - c.handled);
    }
}

TEST(UdpDrain, ABadDatagramIsRemovedAndTheNextOnesAreHandled) {
    log::setStderr(false);
    UdpQueue q;
    q.push("{broken");
    q.push(R"({"T":"p","id":"x"})");  // the seam throws on it
    q.push(R"({"T":7})");
    q.push(R"({"T":"p","id":4})");
    std::vector<int> ids;
    DatagramTargets t;
    t.PlayersNearbyProcessor = [&](const Json& d) {
        auto id = getInt(d, "id");
        if (!id) throw std::runtime_error("bad id");
        ids.push_back(*id);
    };
    std::string type;
    EXPECT_EQ(drainUdpQueue(q, t, &type), 4u);
    EXPECT_EQ(ids, std::vector<int>{4});
    EXPECT_EQ(type, "p");
    EXPECT_EQ(q.size(), 0u);
}

}  // namespace
}  // namespace rot::game
