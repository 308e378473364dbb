// The parts of the socket.io client that need no peer: packets, URLs and the reconnect delay.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/reconnect_backoff.h"
#include "platform/net/socket_io_packet.h"
#include "platform/net/socket_io_url.h"

namespace rot::net {
namespace {

using Kind = Packet::Kind;

// Checks the text-level parts of the client without opening a socket: packets through decodePacket
// and encodeEvent, nesting through jsonDepthWithin, addresses through parseWebSocketUrl and
// waiting times through ReconnectBackoff. The packet and URL tests walk a table with one loop, so
// a new input needs just a new row. The nesting limit is tested through whole packets and then on
// the depth check itself. The backoff test is one sequence on one object, so an expected delay
// depends on the calls made before it.
struct PacketCase {
    std::string text;
    Kind kind;
    std::string name;
    std::string dataJson;  // "" when no data is expected
};

TEST(SocketIoPacket, DecodesEveryKindAndRefusesMalformedInput) {
    // The first digit is the transport's packet type; after a 4, a second digit gives the
    // socket.io type. So 42 starts an event whose array holds the name, then the data; a further
    // element such as "extra" is ignored. In "4212[" the 12 is an ack id, and "/," spells out the
    // default namespace. Another namespace, "/chat,", is refused.
    const PacketCase cases[] = {
        {R"(0{"sid":"a","pingInterval":300,"pingTimeout":200})", Kind::Open, "",
         R"({"sid":"a","pingInterval":300,"pingTimeout":200})"},
        {"1", Kind::Close, "", ""},
        {"2", Kind::Ping, "", ""},
        {"3", Kind::Pong, "", ""},
        {"6", Kind::Noop, "", ""},
        {R"(40{"sid":"x"})", Kind::Connect, "", R"({"sid":"x"})"},
        {"40", Kind::Connect, "", ""},
        {"41", Kind::Disconnect, "", ""},
        {R"(44{"message":"no"})", Kind::ConnectError, "", R"({"message":"no"})"},
        {R"(42["welcome"])", Kind::Event, "welcome", ""},
        {R"(42["pos",{"x":1,"a":2}])", Kind::Event, "pos", R"({"x":1,"a":2})"},
        {R"(42["list",[1,2],"extra"])", Kind::Event, "list", "[1,2]"},
        {R"(4212["acked",{}])", Kind::Event, "acked", "{}"},
        {R"(42/,["slash",{}])", Kind::Event, "slash", "{}"},
        {R"(43[1])", Kind::Ack, "", ""},
        {R"(451-["b",{"_placeholder":true,"num":0}])", Kind::Binary, "", ""},
        // Malformed: every one must be refused without throwing.
        {"", Kind::Invalid, "", ""},
        {"9", Kind::Invalid, "", ""},
        {"garbage", Kind::Invalid, "", ""},
        {"0", Kind::Invalid, "", ""},
        {"0{bad", Kind::Invalid, "", ""},
        {"0[1]", Kind::Invalid, "", ""},
        {"4", Kind::Invalid, "", ""},
        {"49", Kind::Invalid, "", ""},
        {"42", Kind::Invalid, "", ""},
        {"42[", Kind::Invalid, "", ""},
        {"42{}", Kind::Invalid, "", ""},
        {"42[]", Kind::Invalid, "", ""},
        {"42[1,{}]", Kind::Invalid, "", ""},
        {R"(42/chat,["x",{}])", Kind::Invalid, "", ""},
        {"40[1]", Kind::Invalid, "", ""},
        {"42[\"x\",\"\xff\xfe\"]", Kind::Invalid, "", ""},
        {"42[\"deep\"," + std::string(200, '[') + std::string(200, ']') + "]", Kind::Invalid, "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Packet p = decodePacket(c.text);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.name, c.name);
        // An empty dataJson means that data must be absent, not merely null: an event with a name
        // alone, like "welcome", carries no value.
        if (c.dataJson.empty()) {
            EXPECT_FALSE(p.data.has_value());
        } else {
            // Stops before an empty optional is dereferenced below. It leaves the whole test, so
            // later rows do not run after this failure.
            ASSERT_TRUE(p.data.has_value());
            // The comparison is on dumped text, so it also checks that keys keep their order of
            // arrival: "pos" sends x before a and must give them back that way.
            EXPECT_EQ(dumpJson(*p.data), c.dataJson);
        }
        // A refused packet must also say why.
        if (c.kind == Kind::Invalid) {
            EXPECT_FALSE(p.error.empty());
        }
    }
}

TEST(SocketIoPacket, EncodesEventsCompactlyWithOrderAndEscapes) {
    Json data = Json::object();
    data["z"] = "quote \" backslash \\ newline \n tab \t ctrl \x01";
    data["a"] = "Привет 😀";
    data["m"] = 1.5;
    EXPECT_EQ(encodeEvent("chat \"x\"", data),
              R"(42["chat \"x\"",{"z":"quote \" backslash \\ newline \n tab \t ctrl \u0001",)"
              R"("a":"Привет 😀","m":1.5}])");
    // Invalid UTF-8 from typed text never throws; it is replaced.
    EXPECT_EQ(encodeEvent("t", Json{{"s", "\xff"}}), "42[\"t\",{\"s\":\"\xEF\xBF\xBD\"}]");
}

// Ten thousand levels in any event's payload: refused before a tree is built.
TEST(SocketIoPacket, DeeplyNestedPayloadsAreRefused) {
    // The brackets balance, so this is well-formed JSON and its depth is the one reason to refuse
    // it.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // The same depth built from objects, {"a":{"a":...1...}}, so a check that counts square
    // brackets alone would not pass.
    const std::string objects = [] {
        std::string t;
        for (int i = 0; i < 10000; ++i) t += R"({"a":)";
        return t + "1" + std::string(10000, '}');
    }();
    // The deep value sits in different places: inside a field, as the event's data, where the name
    // belongs, and straight after the connect (40) and open (0) prefixes.
    for (const std::string& text :
         {"42[\"playersNearbyL\",{\"l\":[" + deep + "]}]", "42[\"playersNearby\"," + deep + "]",
          "42[\"playerAdded\"," + objects + "]", "42[\"srvRdy\",{\"ip\":" + deep + "}]",
          "42[" + deep + "]", "40" + objects, "0" + objects}) {
        const Packet p = decodePacket(text);
        EXPECT_EQ(p.kind, Kind::Invalid) << text.substr(0, 30);
        // Invalid alone would prove little: "42[" followed by a nested array is also wrong because
        // its name is not a string. The message shows that the depth check was the one that
        // refused.
        EXPECT_NE(p.error.find("nested too deeply"), std::string::npos) << p.error;
    }
}

TEST(SocketIoPacket, DepthCheckSkipsBracketsInsideStrings) {
    // The array itself is one level deep. The second string starts with an escaped quote; a scan
    // that took it for the end of the string would count the four brackets after it and reach
    // depth 5.
    EXPECT_TRUE(jsonDepthWithin(R"(["[[[[[[", "\"[[[["])", 2));
    // The limit is inclusive: three levels pass a limit of 3, four do not.
    EXPECT_TRUE(jsonDepthWithin("[[[]]]", 3));
    EXPECT_FALSE(jsonDepthWithin("[[[[]]]]", 3));
}

struct UrlCase {
    std::string url;
    bool ok;
    bool tls;
    // host is the bare form, hostHeader the form with port and brackets: "[::1]:3003" gives "::1"
    // and "[::1]:3003".
    std::string host, port, target, hostHeader;
};

TEST(WebSocketUrl, ParsesTheGameUrlFormsAndRefusesOthers) {
    const std::string q = "/socket.io/?EIO=4&transport=websocket";
    // A missing port becomes 80 for ws and 443 for wss, and a missing path becomes "/", also in
    // front of a bare query. Ports outside 1 to 65535 or with trailing letters are refused, and so
    // are user names, spaces and line breaks; a line break in the target would end the request
    // line early.
    const UrlCase cases[] = {
        {"ws://10.0.0.5:3500" + q, true, false, "10.0.0.5", "3500", q, "10.0.0.5:3500"},
        {"wss://play.example.org" + q, true, true, "play.example.org", "443", q,
         "play.example.org:443"},
        {"ws://localhost", true, false, "localhost", "80", "/", "localhost:80"},
        {"ws://[::1]:3003" + q, true, false, "::1", "3003", q, "[::1]:3003"},
        {"ws://h:99?x=1", true, false, "h", "99", "/?x=1", "h:99"},
        {"http://h" + q, false, false, "", "", "", ""},
        {"ws://", false, false, "", "", "", ""},
        {"ws://:80/", false, false, "", "", "", ""},
        {"ws://h:0/", false, false, "", "", "", ""},
        {"ws://h:65536/", false, false, "", "", "", ""},
        {"ws://h:12x/", false, false, "", "", "", ""},
        {"ws://user@h/", false, false, "", "", "", ""},
        {"ws://h /x", false, false, "", "", "", ""},
        {"ws://h/x\r\nHost: evil", false, false, "", "", "", ""},
        {"", false, false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto u = parseWebSocketUrl(c.url);
        ASSERT_EQ(u.has_value(), c.ok);
        if (!u) continue;
        EXPECT_EQ(u->tls, c.tls);
        EXPECT_EQ(u->host, c.host);
        EXPECT_EQ(u->port, c.port);
        EXPECT_EQ(u->target, c.target);
        EXPECT_EQ(u->hostHeader, c.hostHeader);
    }
}

TEST(ReconnectBackoff, DoublesFromOneSecondToFiveWithJitterAndResets) {
    using std::chrono::milliseconds;
    ReconnectBackoff b(milliseconds(1000), milliseconds(5000));
    // The random value's first decimal digit picks the direction (even: shorter), the value
    // itself how far, up to half the delay.
    EXPECT_EQ(b.next(0.0), milliseconds(1000));   // attempt 0
    // The jitter is delay times random divided by two: 2000 * 0.15 / 2 = 150. The first decimal
    // digit, 1, is odd, so it is added.
    EXPECT_EQ(b.next(0.15), milliseconds(2150));  // attempt 1: 2000 + 150
    EXPECT_EQ(b.next(0.85), milliseconds(2300));  // attempt 2: 4000 - 1700
    EXPECT_EQ(b.next(0.0), milliseconds(5000));   // attempt 3: 8000, capped
    // The delay before capping is 16000 and the digit 9 lengthens it. Capping first and adding
    // jitter afterwards would give 5000 + 2375 = 7375.
    EXPECT_EQ(b.next(0.95), milliseconds(5000));  // capped after jitter too
    // Plain doubling over this many attempts would run far past 64 bits, so the growth has to stop
    // at the cap.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(b.next(0.0), milliseconds(5000));  // no overflow
    b.reset();
    // After reset() the count is back at attempt 0; the digit 2 is even, so the jitter is taken
    // off.
    EXPECT_EQ(b.next(0.25), milliseconds(875));   // 1000 - 125
    EXPECT_EQ(b.next(-1.0), milliseconds(2000));  // out-of-range random reads as 0
}

}  // namespace
}  // namespace rot::net
