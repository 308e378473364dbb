#include "platform/net/handover.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

namespace rot::net {
namespace {

// A producer publishing batches of random sizes while the consumer takes: every value arrives
// once, in order, whatever the interleaving.
TEST(Handover, EveryValueOnceAndInOrderAcrossThreads) {
    Handover<std::string> handover;
    constexpr int kCount = 200000;
    std::thread producer([&] {
        std::mt19937 random(5);
        for (int i = 0; i < kCount;) {
            const int batch = 1 + static_cast<int>(random() % 300);
            for (int k = 0; k < batch && i < kCount; ++k, ++i) {
                handover.add("value number " + std::to_string(i));
            }
            handover.publish();
        }
    });
    std::vector<std::string> taken;
    int next = 0;
    while (next < kCount) {
        // Leftovers stay in front of what is taken next.
        handover.take(taken);
        std::size_t use = taken.size() / 2 + (taken.size() % 2);
        for (std::size_t k = 0; k < use; ++k) {
            ASSERT_EQ(taken[k], "value number " + std::to_string(next)) << next;
            ++next;
        }
        taken.erase(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(use));
        if (taken.empty()) Handover<std::string>::recycle(taken);
    }
    producer.join();
    handover.take(taken);
    EXPECT_TRUE(taken.empty());
}

}  // namespace
}  // namespace rot::net
