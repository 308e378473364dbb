// What the UDP channel writes and how it reads and drains datagrams, without a scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/udp/datagram_dispatch.h"
#include "game/udp/udp_messages.h"
#include "platform/base/log.h"

namespace rot::game {
namespace {

// Checks the channel's text and queue functions with plain inputs. The first tests fix the exact
// bytes of the handshake and of both position forms. The dispatch tests then feed datagram texts
// to an `EventBinder` and watch which handler is called and which type comes back. The drain tests
// put a `UdpQueue` in front of the same dispatch and count how many entries one call removes. No
// thread or socket is involved, so each result depends on the input alone.
TEST(UdpMessages, HandshakeIsCompactJsonEvenForAKeyWithQuotes) {
    EXPECT_EQ(handshakeDatagram("abc123"), R"({"token":"abc123"})");
    const std::string odd = handshakeDatagram(R"(a"b\c)");
    EXPECT_EQ(odd, R"({"token":"a\"b\\c"})");
    auto back = parseJson(odd);
    ASSERT_TRUE(back);
    EXPECT_EQ(getString(*back, "token"), R"(a"b\c)");
}

// The two forms round differently. The datagram has seven significant digits and turns to an
// exponent for large values, so 12345678 becomes 1.234568E+07. The JSON keeps the digits of the
// float itself: 80.1 * 1.5 reads 120.15 in the datagram but 120.149994 in the JSON.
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

// Binds the datagram types of the game scene to recorders of which handler got what, the way
// the world, movement, UDP and control modules bind them.
struct Recorder {
    std::vector<std::string> calls;
    EventBinder binder;
    // The bound handlers capture `this`, so a recorder has to stay where it was built; a copy's
    // handlers would still write to the first one's `calls`.
    Recorder() {
        auto rec = [this](const char* name) {
            // Each call is stored as handler name, colon and the compact JSON, so one string shows
            // both who was called and with what.
            return [this, name](const Json& d) { calls.push_back(name + (":" + dumpJson(d))); };
        };
        binder.beginModule("world");
        binder.datagram("p", rec("player"));
        binder.datagram("o", rec("object"));
        binder.datagram("pl", rec("players"));
        binder.datagram("ol", rec("objects"));
        binder.datagram("i", rec("keep"));
        binder.datagram("d", rec("delete"));
        binder.beginModule("movement");
        binder.datagram("pd", rec("pd"));
        binder.beginModule("control");
        binder.datagram("bc", rec("bc"));
        binder.beginModule("udp");
        binder.datagram("c", rec("c"));
        binder.datagram("ping", [this](const Json&) { calls.push_back("ping"); });
    }
};

// "T" decides the type and "title" is used only when "T" is absent: with both present "T" wins,
// and a "T" that is a number gives no type even beside a valid "title". An unbound type, a missing
// type, broken JSON, an array and an empty text all return an empty type and call nobody.
TEST(DatagramDispatch, EnvelopeTable) {
    log::setStderr(false);
    struct Case {
        const char* text;
        const char* type;
        std::vector<std::string> calls;
    } cases[] = {
        {R"({"T":"p","id":1})", "p", {R"(player:{"T":"p","id":1})"}},
        {R"({"T":"o","id":2})", "o", {R"(object:{"T":"o","id":2})"}},
        {R"({"T":"pl","l":[]})", "pl", {R"(players:{"T":"pl","l":[]})"}},
        {R"({"T":"i","p":"1,2","o":""})", "i", {R"(keep:{"T":"i","p":"1,2","o":""})"}},
        {R"({"T":"d","p":"3"})", "d", {R"(delete:{"T":"d","p":"3"})"}},
        {R"({"T":"pd","sp":1})", "pd", {R"(pd:{"T":"pd","sp":1})"}},
        {R"({"T":"bc","p":1})", "bc", {R"(bc:{"T":"bc","p":1})"}},
        {R"({"T":"ping"})", "ping", {"ping"}},
        {R"({"title":"c","status":"ok"})", "c", {R"(c:{"title":"c","status":"ok"})"}},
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
        // A new recorder for each case keeps earlier calls out of the comparison.
        Recorder r;
        std::string packetType = "stale";
        EXPECT_EQ(dispatchDatagram(c.text, r.binder, &packetType), c.type);
        EXPECT_EQ(r.calls, c.calls);
    }
}

// The exception of the first handler is caught inside the dispatch, so the second handler still
// runs and the type is returned as handled.
TEST(DatagramDispatch, EveryHandlerOfATypeRunsInBindOrderAndAThrowStopsOnlyItself) {
    log::setStderr(false);
    EventBinder b;
    std::vector<std::string> calls;
    b.beginModule("first");
    b.datagram("x", [&](const Json&) {
        calls.push_back("first");
        throw std::runtime_error("broken");
    });
    b.beginModule("second");
    b.datagram("x", [&](const Json&) { calls.push_back("second"); });
    b.ignoreDatagram("quiet");
    EXPECT_EQ(dispatchDatagram(R"({"T":"x"})", b), "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // An ignored type is taken and does nothing.
    EXPECT_EQ(dispatchDatagram(R"({"T":"quiet"})", b), "quiet");
}

// When "T" is the last member, the text handler gets the datagram unparsed, down to the blank
// after the brace. With "T" in front, the same type goes through the parser to the tree handler.
// Only one of the two runs for a datagram.
TEST(DatagramDispatch, ARecordTypeStandingLastGoesAsTextToItsTextHandler) {
    EventBinder b;
    std::vector<std::string> texts, trees;
    b.beginModule("world");
    b.datagramText("p", [&](std::string_view t) { texts.emplace_back(t); });
    b.datagram("p", [&](const Json& d) { trees.push_back(dumpJson(d)); });
    std::string packetType;
    EXPECT_EQ(dispatchDatagram(R"({"0":"1","1":5,"T":"p"} )", b, &packetType), "p");
    EXPECT_EQ(packetType, "p");
    EXPECT_EQ(dispatchDatagram(R"({"T":"p","0":"1","1":6})", b), "p");
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"0":"1","1":5,"T":"p"} )"}));
    EXPECT_EQ(trees, (std::vector<std::string>{R"({"T":"p","0":"1","1":6})"}));
}

// Blanks around the last member are accepted, but a "T" with no member before it, an escape in the
// value, a blank before the brace, a lower-case key or an array is not. An empty type string still
// counts as found, which is different from no result.
TEST(DatagramDispatch, TrailingTypeReadsOnlyAPlainLastTypeMember) {
    struct Case {
        const char* text;
        const char* type;  // nullptr: not of that shape
    } cases[] = {
        {R"({"a":1,"T":"p"})", "p"},
        {R"({"a":1 , "T" : "ol" } )", "ol"},
        {R"({"a":1,"T":""})", ""},
        {R"({"T":"p"})", nullptr},
        {R"({"a":1,"T":"p\"x"})", nullptr},
        {R"( {"a":1,"T":"p"})", nullptr},
        {R"({"a":1,"t":"p"})", nullptr},
        {R"(["a","T":"p"])", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string_view> got = trailingType(c.text);
        // A mismatch ends the test here, before an empty optional could be read or a null `type`
        // compared.
        ASSERT_EQ(got.has_value(), c.type != nullptr);
        if (got) {
            EXPECT_EQ(*got, c.type);
        }
    }
}

// A step takes up to 16, then up to 20 more as long as at least 500 are still waiting. From 516,
// the first 16 leave 500, so one more goes and makes 17. From 520 they leave 504, so five more
// make 21. From 535 on the cap of 16 + 20 = 36 holds.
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
        EventBinder t;
        t.datagram("ping", [&](const Json&) { ++pings; });
        EXPECT_EQ(drainUdpQueue(q, t), c.handled);
        EXPECT_EQ(pings, static_cast<int>(c.handled));
        // What the step did not reach stays queued for the next one.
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
    EventBinder t;
    t.datagram("p", [&](const Json& d) {
        auto id = getInt(d, "id");
        if (!id) throw std::runtime_error("bad id");
        ids.push_back(*id);
    });
    std::string type;
    // The count is of datagrams removed, not of those that succeeded: the broken text, the
    // throwing handler and the numeric type count as well, or a bad entry would block the queue.
    EXPECT_EQ(drainUdpQueue(q, t, &type), 4u);
    EXPECT_EQ(ids, std::vector<int>{4});
    EXPECT_EQ(type, "p");
    EXPECT_EQ(q.size(), 0u);
}

}  // namespace
}  // namespace rot::game
