/*
 * Checks how the redirect to a game server becomes a URL and a stored address. The state in
 * "proxyStep" picks the route: the domain route builds a wss URL from "host", the direct one a ws
 * URL from "ip" and "port". applyRedirect validates everything first and then writes "urlSrv",
 * "ip" and "port" together, so refused data leaves the earlier values in place. The tables list
 * accepted and refused data, and the last test covers the rewriting of the host in test mode.
 */
#include <gtest/gtest.h>

#include "game/redirect.h"
#include "menu/routes.h"
#include "platform/settings/memory_settings_store.h"

namespace rot::menu {
namespace {

// Follows the server part of every URL, so the tables name only scheme, host and port.
const std::string kPath = "/socket.io/?EIO=4&transport=websocket";

// A null argument leaves its field out, so the cases test a missing field and not a JSON null.
Json ready(Json ip, Json port, Json host) {
    Json j = Json::object();
    if (!ip.is_null()) j["ip"] = ip;
    if (!port.is_null()) j["port"] = port;
    if (!host.is_null()) j["host"] = host;
    return j;
}

TEST(ServerReady, BuildsTheUrlOfTheRouteAndStoresTheAddress) {
    struct Case {
        const char* proxyStep;
        Json data;
        // The URL without its path, which the check adds.
        const char* url;
        // The address and port are stored on the domain route too, although its URL does not
        // contain them: the UDP channel needs them.
        const char* ip;
        int port;
    };
    // The accepted forms differ by route. The direct one puts "ip" into the URL, so it must be a
    // numeric address; the domain one only stores it, so a name or an empty text passes. A port
    // with a fraction loses it before it is used: 3010.9 gives 3010.
    const Case cases[] = {
        {"justLaunched", ready("10.0.0.5", 3010, "eu1.example.net"), "wss://eu1.example.net",
         "10.0.0.5", 3010},
        {"failedDirectSoProxySet", ready("10.0.0.5", 3010, "eu1.example.net"), "ws://10.0.0.5:3010",
         "10.0.0.5", 3010},
        // The direct route needs no host.
        {"failedDirectSoProxySet", ready("10.0.0.5", 3010, nullptr), "ws://10.0.0.5:3010",
         "10.0.0.5", 3010},
        // A fractional port is truncated.
        {"failedDirectSoProxySet", ready("10.0.0.5", 3010.9, nullptr), "ws://10.0.0.5:3010",
         "10.0.0.5", 3010},
        {"justLaunched", ready("10.0.0.5", 3010.9, "h"), "wss://h", "10.0.0.5", 3010},
        // IPv6 goes in brackets in the URL, as sent in "ip".
        {"failedDirectSoProxySet", ready("2001:db8::7", 3010, nullptr), "ws://[2001:db8::7]:3010",
         "2001:db8::7", 3010},
        {"failedDirectSoProxySet", ready("127.0.0.1", 1, nullptr), "ws://127.0.0.1:1", "127.0.0.1",
         1},
        // The highest port whose UDP port (port + 10) exists.
        {"failedDirectSoProxySet", ready("127.0.0.1", 65525.7, nullptr), "ws://127.0.0.1:65525",
         "127.0.0.1", 65525},
        // A host with its port (a server off 443), an IPv6 host, and on the host route an "ip"
        // that is no address: it is kept, and the UDP channel answers it with status "no".
        {"justLaunched", ready("127.0.0.1", 3500, "127.0.0.1:3501"), "wss://127.0.0.1:3501",
         "127.0.0.1", 3500},
        {"justLaunched", ready("10.0.0.5", 3010, "eu1.example.net:8443"),
         "wss://eu1.example.net:8443", "10.0.0.5", 3010},
        {"justLaunched", ready("::1", 3010, "[::1]:8443"), "wss://[::1]:8443", "::1", 3010},
        {"justLaunched", ready("game.example", 3010, "eu1.example.net"), "wss://eu1.example.net",
         "game.example", 3010},
        {"justLaunched", ready("", 3010, "eu1.example.net"), "wss://eu1.example.net", "", 3010},
    };
    for (const Case& c : cases) {
        MemorySettingsStore s;
        s.setString("proxyStep", c.proxyStep);
        const auto got = game::applyRedirect(s, c.data, false, {});
        // Test mode is off here and the domain empty, so the host goes into the URL as sent.
        ASSERT_TRUE(got) << c.data.dump();
        EXPECT_EQ(s.getString("urlSrv"), std::string(c.url) + kPath);
        EXPECT_EQ(s.getString("ip"), c.ip);
        EXPECT_EQ(s.getInt("port"), c.port);
        // The caller gets the same URL that was stored, so connecting now and connecting after a
        // reload lead to the same place.
        EXPECT_EQ(got->url, s.getString("urlSrv"));
    }
}

TEST(ServerReady, RefusesUnusableDataAndWritesNothing) {
    struct Case {
        const char* proxyStep;
        Json data;
    };
    // A host is a name or usable address with an optional port from 1 to 65535, and nothing else:
    // no path, user, space or control character. The port must be a number, so "3010" and true are
    // refused, and port + 10 must fit as well: 65525 gives 65535 and passes, 65526 gives 65536 and
    // does not. The strings with an explicit length keep their NUL and what follows it; a plain
    // literal would end at the NUL and look valid.
    const Case cases[] = {
        {"justLaunched", ready(nullptr, 3010, "h.example")},
        {"justLaunched", ready("10.0.0.5", nullptr, "h.example")},
        {"justLaunched", ready("10.0.0.5", 3010, nullptr)},
        {"justLaunched", ready("10.0.0.5", 3010, "")},
        {"justLaunched", ready("10.0.0.5", 3010, "evil.example/path")},
        {"justLaunched", ready("10.0.0.5", 3010, "user@evil.example")},
        {"justLaunched", ready("10.0.0.5", 3010, "h.example:0")},
        {"justLaunched", ready("10.0.0.5", 3010, "h.example:65536")},
        {"justLaunched", ready("10.0.0.5", 3010, "h.example:99/x")},
        {"justLaunched", ready("10.0.0.5", 3010, "h.example: 99")},
        {"justLaunched", ready("10.0.0.5", 3010, "h.example\t")},
        {"justLaunched", ready("10.0.0.5", 3010, std::string("h.example\0x", 11))},
        {"justLaunched", ready("10.0.0.5", 3010, "0.0.0.0:3010")},
        {"justLaunched", ready("10.0.0.5", 3010, "[ff02::1]:3010")},
        {"justLaunched", ready("10.0.0.5", 3010, "-bad.example")},
        // Control characters, NUL and unusable addresses in "ip", on either route.
        {"justLaunched", ready(std::string("127.0.0.1\0evil", 14), 3010, "h.example")},
        {"justLaunched", ready("127.0.0.1\n", 3010, "h.example")},
        {"justLaunched", ready("game\x1b[31m", 3010, "h.example")},
        {"justLaunched", ready("0.0.0.0", 3010, "h.example")},
        {"justLaunched", ready("224.1.2.3", 3010, "h.example")},
        {"failedDirectSoProxySet", ready(std::string("127.0.0.1\0evil", 14), 3010, nullptr)},
        {"failedDirectSoProxySet", ready("0.0.0.0", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("::", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("255.255.255.255", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("239.0.0.1", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("ff05::2", 3010, nullptr)},
        // The UDP port would leave 1..65535.
        {"failedDirectSoProxySet", ready("10.0.0.5", 65526, nullptr)},
        {"justLaunched", ready("10.0.0.5", 65530, "h.example")},
        {"justLaunched", ready("10.0.0.5", 3010, 12)},
        {"failedDirectSoProxySet", ready("game.example", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5:80", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("[::1]", 3010, nullptr)},
        {"failedDirectSoProxySet", ready("", 3010, nullptr)},
        {"failedDirectSoProxySet", ready(7, 3010, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5", 0, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5", 65536, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5", -3010, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5", 1e30, nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5", "3010", nullptr)},
        {"failedDirectSoProxySet", ready("10.0.0.5", true, nullptr)},
    };
    for (const Case& c : cases) {
        MemorySettingsStore s;
        s.setString("proxyStep", c.proxyStep);
        // Values from an earlier redirect make a partial write visible: a new "ip" beside the old
        // URL would fail the checks below.
        s.setString("ip", "1.1.1.1");
        s.setInt("port", 2000);
        s.setString("urlSrv", "ws://1.1.1.1:2000" + kPath);
        // The reason is optional; the calls after the loop leave it out. When it is asked for,
        // each refusal must fill it.
        std::string why;
        EXPECT_FALSE(game::applyRedirect(s, c.data, false, {}, &why)) << c.data.dump();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(s.getString("ip"), "1.1.1.1");
        EXPECT_EQ(s.getInt("port"), 2000);
        EXPECT_EQ(s.getString("urlSrv"), "ws://1.1.1.1:2000" + kPath);
    }
    // A payload that is no object is refused as a whole, even an array with a usable address and
    // port. The store starts empty, so a missing key proves that nothing was written.
    MemorySettingsStore s;
    EXPECT_FALSE(game::applyRedirect(s, Json::array({"10.0.0.5", 3010}), false, {}));
    EXPECT_FALSE(game::applyRedirect(s, Json("text"), false, {}));
    EXPECT_FALSE(s.hasKey("urlSrv"));
}

// With the domain "rotlan.localhost", test mode puts "test" at the end of the label before it:
// eu1.rotlan.localhost becomes eu1test.rotlan.localhost.
TEST(ServerReady, TestModeRewritesTheHostOnTheDomainRouteOnly) {
    MemorySettingsStore s;
    s.setString("proxyStep", "justLaunched");
    ASSERT_TRUE(game::applyRedirect(s, ready("10.0.0.5", 3010, "eu1.rotlan.localhost"), true,
                                    "rotlan.localhost"));
    EXPECT_EQ(s.getString("urlSrv"), "wss://eu1test.rotlan.localhost" + kPath);
    // The same store and data are used again with only the route changed. The direct URL is built
    // from the address, so the rewritten host does not appear in it, and it replaces the URL
    // written above.
    s.setString("proxyStep", "failedDirectSoProxySet");
    ASSERT_TRUE(game::applyRedirect(s, ready("10.0.0.5", 3010, "eu1.rotlan.localhost"), true,
                                    "rotlan.localhost"));
    EXPECT_EQ(s.getString("urlSrv"), "ws://10.0.0.5:3010" + kPath);
}

}  // namespace
}  // namespace rot::menu
