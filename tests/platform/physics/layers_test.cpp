/*
 * Checks the lookup between layer names and indices, and the masks built from them, without an
 * engine or a world. Names match exactly, case and trailing space included. An unknown name gives
 * -1, and an index out of range gives an empty name or an empty mask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/physics/layers.h"

namespace rot {
namespace {

TEST(Layers, NamesMapToTheirIndices) {
    const std::vector<std::pair<std::string_view, int>> table = {{"Default", 0},
                                                                 {"TransparentFX", 1},
                                                                 {"Ignore Raycast", 2},
                                                                 {"Water", 4},
                                                                 {"UI", 5},
                                                                 {"Hidden", 8},
                                                                 {"Barrier", 13},
                                                                 {"Barrier2", 14},
                                                                 {"objCol", 15},
                                                                 {"barrier", -1},
                                                                 {"", -1},
                                                                 {"Barrier ", -1}};
    for (const auto& [name, index] : table) EXPECT_EQ(layerFromName(name), index) << name;
    EXPECT_EQ(layerName(14), "Barrier2");
    EXPECT_EQ(layerName(40), "");
}

TEST(Layers, MaskSkipsUnknownNamesWithALogLine) {
    std::vector<std::string> lines;
    log::setStderr(false);
    // The sink holds a reference to the local vector, so it must be taken out before the test
    // returns.
    log::setSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(layerMask({"Barrier", "Barrier2"}), (1u << 13) | (1u << 14));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(layerMask({"Barrier", "buildCol"}), 1u << 13);
    // Restored ahead of the ASSERT below, which leaves the test on failure and would otherwise
    // keep a sink pointing at a dead vector.
    log::setSink(nullptr);
    log::setStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("buildCol"), std::string::npos);
    EXPECT_EQ(layerMask({}), 0u);
    // Shifting a 32-bit value by -1 or 32 is undefined in C++, so both must yield an empty mask,
    // with 31 as the last usable bit.
    EXPECT_EQ(layerBit(-1), 0u);
    EXPECT_EQ(layerBit(32), 0u);
    EXPECT_EQ(layerBit(31), 1u << 31);
}

}  // namespace
}  // namespace rot
