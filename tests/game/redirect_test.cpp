// The host and address rules of the redirect.
#include <gtest/gtest.h>

#include "game/redirect.h"

namespace rot::game {
namespace {

TEST(Redirect, AddressesAndHostNames) {
    for (const char* ok : {"127.0.0.1", "10.0.0.255", "::1", "2001:db8::7"})
        EXPECT_TRUE(isIpAddress(ok)) << ok;
    for (const char* bad :
         {"", "256.1.1.1", "1.2.3", "localhost", "[::1]", "1.2.3.4:80", "1.2.3.4 ", "fe80::1%eth0"})
        EXPECT_FALSE(isIpAddress(bad)) << bad;
    for (const char* ok : {"localhost", "eu1.game.example", "a-b.c9", "127.0.0.1"})
        EXPECT_TRUE(isPlainHostName(ok)) << ok;
    for (const char* bad :
         {"", "a..b", ".a", "a.", "-a.b", "a-.b", "a b", "a:443", "a/b", "a@b", "a?b", "a_b"})
        EXPECT_FALSE(isPlainHostName(bad)) << bad;
    EXPECT_FALSE(isPlainHostName(std::string(64, 'a')));
    EXPECT_TRUE(isPlainHostName(std::string(63, 'a')));
}

TEST(Redirect, TestModeRewritesEveryLabelBeforeTheDomain) {
    EXPECT_EQ(testModeHost("eu1.game.example", "game.example"), "eu1test.game.example");
    EXPECT_EQ(testModeHost("a.game.example.b.game.example", "game.example"),
              "atest.game.example.btest.game.example");
    EXPECT_EQ(testModeHost("game.example", "game.example"), "game.example");
    EXPECT_EQ(testModeHost("eu1.other.example", "game.example"), "eu1.other.example");
    EXPECT_EQ(testModeHost("eu1.game.example", ""), "eu1.game.example");
}

}  // namespace
}  // namespace rot::game
