/*
 * Checks that parseOptions turns a list of command-line words into an Options value, or sets an
 * error that the caller must look at before using the options. Repeated --set words are collected
 * in the order given.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace rot::app {
namespace {

TEST(Options, ReadsEveryOption) {
    const ParseResult r =
        parseOptions({"--headless", "--data-dir", "/tmp/d", "--set", "port=3500", "--set",
                      "userToken=AB", "--scene", "scene11", "--screenshot", "s.png", "--frames",
                      "12", "--quit-after", "2.5", "--ca-file", "ca.pem"});
    ASSERT_FALSE(r.error) << *r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settings, (std::vector<std::string>{"port=3500", "userToken=AB"}));
    EXPECT_EQ(o.scene, "scene11");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_DOUBLE_EQ(o.quitAfterSeconds, 2.5);
    EXPECT_EQ(o.caFile, "ca.pem");
}

TEST(Options, RefusesBadCommandLines) {
    // Covers unknown options, missing values, a --set without a key or an equals sign, and numbers
    // out of range: 99999999999 does not fit a 32-bit int, and nan would slip past a plain "less
    // than 0" test.
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},           {"--data-dir"},         {"--set"},
        {"--set", "novalue"}, {"--set", "=x"},        {"--frames", "0"},
        {"--frames", "x"},    {"--quit-after", "-1"}, {"--quit-after", "nan"},
        {"--scene"},          {"--screenshot"},       {"--frames", "99999999999"},
    };
    for (const auto& args : bad) EXPECT_TRUE(parseOptions(args).error) << args.front();
}

}  // namespace
}  // namespace rot::app
