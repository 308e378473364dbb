// The host and address rules of the redirect.
#include <gtest/gtest.h>

#include "game/redirect.h"

namespace rot::game {
namespace {

TEST(Redirect, AddressesAndHostNames) {
    // Only the bare address in text form counts, for both IPv4 and IPv6.
    for (const char* ok : {"127.0.0.1", "10.0.0.255", "::1", "2001:db8::7"})
        EXPECT_TRUE(isIpAddress(ok)) << ok;
    // A number above 255, a missing part, brackets, a port, a trailing space and a zone suffix
    // each spoil the address: nothing is trimmed or cut off.
    for (const char* bad :
         {"", "256.1.1.1", "1.2.3", "localhost", "[::1]", "1.2.3.4:80", "1.2.3.4 ", "fe80::1%eth0"})
        EXPECT_FALSE(isIpAddress(bad)) << bad;
    // A dotted IPv4 address passes here as well, since its parts are labels made of digits.
    for (const char* ok : {"localhost", "eu1.game.example", "a-b.c9", "127.0.0.1"})
        EXPECT_TRUE(isPlainHostName(ok)) << ok;
    // Labels may not be empty, nor begin or end with a hyphen, and only letters, digits and inner
    // hyphens may appear in them. The underscore is therefore refused, as are the signs that would
    // split a URL.
    for (const char* bad :
         {"", "a..b", ".a", "a.", "-a.b", "a-.b", "a b", "a:443", "a/b", "a@b", "a?b", "a_b"})
        EXPECT_FALSE(isPlainHostName(bad)) << bad;
    // The limit for one label is 63 characters; the pair tests both sides of it.
    EXPECT_FALSE(isPlainHostName(std::string(64, 'a')));
    EXPECT_TRUE(isPlainHostName(std::string(63, 'a')));
}

TEST(Redirect, UnusableAddressesAreUnspecifiedBroadcastAndMulticast) {
    for (const char* bad :
         {"0.0.0.0", "255.255.255.255", "224.0.0.1", "239.255.255.255", "::", "0:0:0:0:0:0:0:0",
          "ff02::1", "ff00::", "::ffff:224.1.2.3", "::ffff:0.0.0.0"})
        EXPECT_TRUE(isUnusableAddress(bad)) << bad;
    for (const char* ok :
         {"127.0.0.1", "10.0.0.5", "223.255.255.255", "240.0.0.1", "255.255.255.254", "::1",
          "2001:db8::7", "fe80::1", "::ffff:10.0.0.5", "game.example", ""})
        EXPECT_FALSE(isUnusableAddress(ok)) << ok;
}

TEST(Redirect, ServerHostsAreHostNamesOrBracketedIpv6WithAnOptionalPort) {
    // Brackets are what separates an IPv6 address from its port; without them the last colon could
    // mean either.
    for (const char* ok : {"eu1.game.example", "eu1.game.example:443", "127.0.0.1:3500", "h:1",
                           "h:65535", "[::1]", "[::1]:3500", "[2001:db8::7]:443", "localhost"})
        EXPECT_TRUE(isServerHost(ok)) << ok;
    for (const char* bad : {"",
                            "h:",
                            "h:0",
                            "h:65536",
                            "h:+443",
                            "h:4a",
                            "h:000443",
                            "h:443:1",
                            "::1",
                            "[::1",
                            "[::1]x",
                            "[::1]:",
                            "[10.0.0.1]",
                            "[::]:3500",
                            "[ff02::1]",
                            "0.0.0.0:3500",
                            "255.255.255.255",
                            "224.0.0.1:80",
                            "user@h",
                            "h/path",
                            "h?x",
                            "h#x",
                            "h x",
                            "h%20",
                            "a..b",
                            "-h"})
        EXPECT_FALSE(isServerHost(bad)) << bad;
}

TEST(Redirect, TestModeRewritesEveryLabelBeforeTheDomain) {
    // "test" goes in right before each ".game.example", so it ends the label in front: "eu1"
    // becomes "eu1test".
    EXPECT_EQ(testModeHost("eu1.game.example", "game.example"), "eu1test.game.example");
    EXPECT_EQ(testModeHost("a.game.example.b.game.example", "game.example"),
              "atest.game.example.btest.game.example");
    // The bare domain has no label in front of it, so there is nothing to rewrite.
    EXPECT_EQ(testModeHost("game.example", "game.example"), "game.example");
    EXPECT_EQ(testModeHost("eu1.other.example", "game.example"), "eu1.other.example");
    // An empty domain leaves the host as it is; it must not match at every dot.
    EXPECT_EQ(testModeHost("eu1.game.example", ""), "eu1.game.example");
    // The port after the domain does not hinder the match and is kept.
    EXPECT_EQ(testModeHost("eu1.game.example:443", "game.example"), "eu1test.game.example:443");
}

}  // namespace
}  // namespace rot::game
