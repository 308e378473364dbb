// The scene tests' fake must deliver like the real client: only inside poll(), in order, and an
// event injected by a handler waits for the next poll.
#include "tests/support/scripted_socket_io.h"

#include <gtest/gtest.h>

namespace rot::test {
namespace {

TEST(ScriptedSocketIo, DeliversInjectedEventsInOrderOnPollAndRecordsEmits) {
    ScriptedSocketIo io;
    std::vector<std::string> seen;
    io.on("welcome", [&](const Json* data) {
        seen.push_back(data ? "welcome " + dumpJson(*data) : "welcome -");
        io.emit("newPlayer", Json{{"token", "k"}});
        io.injectNoData("later");
    });
    io.on("later", [&](const Json* data) { seen.push_back(data ? "later data" : "later -"); });
    io.inject("welcome", Json{{"b", 1}, {"a", 2}});
    io.injectNoData("welcome");
    io.inject("unhandled", Json::object());
    EXPECT_TRUE(seen.empty());
    io.poll();
    EXPECT_EQ(seen, (std::vector<std::string>{R"(welcome {"b":1,"a":2})", "welcome -"}));
    io.poll();
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2], "later -");
    ASSERT_EQ(io.emitsNamed("newPlayer").size(), 2u);
    EXPECT_EQ(dumpJson(io.emits()[0].data), R"({"token":"k"})");
    io.clearEmits();
    EXPECT_TRUE(io.emits().empty());
}

}  // namespace
}  // namespace rot::test
