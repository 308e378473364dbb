/*
 * Checks how access keys are made and recognised. CreateMD5 is held to known digests, and the seed
 * to a fixed shape whose random parts must change. The keys from randomHash are judged by
 * isAccessKey, so that test is only as strict as the last one proves it to be.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "menu/access_key.h"

namespace rot::menu {
namespace {

TEST(CreateMD5, MatchesTheStandardVectorsInUpperCase) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases) EXPECT_EQ(CreateMD5(c.text), c.digest) << '"' << c.text << '"';
}

TEST(RandomHash, MakesWellFormedKeysThatDoNotRepeat) {
    std::set<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
        const std::string key = randomHash();
        ASSERT_TRUE(isAccessKey(key)) << key;
        keys.insert(key);
    }
    // The set drops duplicates, so a full 1000 means no two keys were alike.
    EXPECT_EQ(keys.size(), 1000u);
}

TEST(RandomHash, SeedIsTwoGuidsAroundTenNumbersThenTheUsDate) {
    // The fixed 4 and the [89ab] are the version and variant digits of a random GUID. Ten numbers
    // without separators fill 10 to 40 digits.
    const std::regex shape(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"
        "[0-9]{10,40}"
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"
        "(1[0-2]|[1-9])/([1-9]|[12][0-9]|3[01])/[0-9]{4} (1[0-2]|[1-9]):[0-5][0-9]:[0-5][0-9] "
        "(AM|PM)");
    const std::string seed = randomKeySeed();
    EXPECT_TRUE(std::regex_match(seed, shape)) << seed;
    EXPECT_NE(randomKeySeed(), seed);
}

TEST(IsAccessKey, AcceptsOnlyThirtyTwoUpperCaseHexDigits) {
    EXPECT_TRUE(isAccessKey("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(isAccessKey("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(isAccessKey("0123456789ABCDEF0123456789ABCDE"));
    // G is the first letter past the hex digits.
    EXPECT_FALSE(isAccessKey("0123456789ABCDEF0123456789ABCDEG"));
    EXPECT_FALSE(isAccessKey(""));
}

}  // namespace
}  // namespace rot::menu
