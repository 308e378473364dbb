// The one binder: several modules on one event, datagram type or confirm type run in module
// order, the controller's first; a handler that must be alone refuses the others at start-up.
#include <string>
#include <vector>

#include "game/udp/datagram_dispatch.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/test_module.h"
#include "world/world_module.h"

namespace rot::test {
namespace {

using namespace game;

// Checks how handlers are bound, first on a bare EventBinder and then in a booted scene. A binding
// belongs to the module named by the last beginModule, and handlers of one event, datagram type or
// confirm type run in the order they were bound. When a handler must be alone, the module that
// came first keeps the name; the later binding is dropped, counted in conflicts() and logged. The
// scene tests then send real events, datagrams and a confirm through the controller's bindings to
// show that the same rules hold there.
TEST(EventBinder, SharedHandlersRunInBindOrderAndExclusiveOnesRefuseTheOthers) {
    std::vector<std::string> lines;
    log::setStderr(false);
    log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    EventBinder b;
    std::vector<std::string> ran;
    // The returned handler keeps its own copy of the name, since it runs long after this call has
    // ended, but writes to the shared list.
    auto record = [&](std::string what) {
        return [&ran, what](const Json*) { ran.push_back(what); };
    };

    b.beginModule("a");
    b.bind("e", record("a"));
    b.bind("solo", record("a solo"), Share::Exclusive);
    b.bind("solo", record("a solo again"));  // its own module may add more
    b.beginModule("b");
    b.bind("e", record("b"));
    b.bind("solo", record("b solo"));                  // refused: "a" is alone on it
    b.bind("e", record("b alone"), Share::Exclusive);  // refused: "a" is on it already
    b.ignore("quiet");

    // Runs all of "e" before "solo", which gives the order expected below. The handlers made by
    // record ignore their argument, so null will do.
    for (const char* event : {"e", "solo"})
        for (const EventHandler& h : b.event(event)->handlers) h(nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a solo", "a solo again"}));
    // The two refusals are "b solo" and "b alone". The second binding of "a" on its own event is
    // not counted.
    EXPECT_EQ(b.conflicts(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "[game] event \"solo\": module \"a\" must be its only handler, but module \"b\" "
              "binds it too; \"b\"'s binding is refused");
    // Here the refused module is the one that asked to be alone, so the message names "b" first,
    // unlike the line before.
    EXPECT_EQ(lines[1],
              "[game] event \"e\": module \"b\" must be its only handler, but module \"a\" binds "
              "it too; \"b\"'s binding is refused");
    // An ignored event is known and has no handler; an unknown one is absent.
    ASSERT_NE(b.event("quiet"), nullptr);
    EXPECT_TRUE(b.event("quiet")->handlers.empty());
    EXPECT_EQ(b.event("nobody"), nullptr);
    // The sink refers to the local list of lines, so it must not stay set after the test.
    log::setSink(nullptr);
}

TEST(EventBinder, ATextHandlerKeepsItsDatagramTypeToItsModule) {
    log::setStderr(false);
    EventBinder b;
    b.beginModule("world");
    b.datagram("p", [](const Json&) {});
    // A module may have both a JSON handler and a text handler on one type; only other modules are
    // kept out.
    b.datagramText("p", [](std::string_view) {});
    b.beginModule("other");
    b.datagram("p", [](const Json&) {});
    b.datagramText("o", [](std::string_view) {});
    b.beginModule("late");
    b.datagram("o", [](const Json&) {});
    // One refusal is "other" on "p", the second is "late" on "o". The rule holds whether or not
    // the text handler's module also has a JSON handler there.
    EXPECT_EQ(b.conflicts(), 2u);
    EXPECT_EQ(b.datagramType("p")->handlers.size(), 1u);
    EXPECT_TRUE(b.datagramType("o")->handlers.empty());
    EXPECT_NE(b.datagramTextHandler("o"), nullptr);
}

// The whole text has to be a number that fits an int: "4 x" gives nothing although it starts with
// 4, and 99999999999 is too large. "0" is a real value, so a caller must test for presence and not
// for zero.
TEST(ConfirmAction, TheValueIsAWholeNumberOrNothing) {
    log::setStderr(false);
    struct Case {
        const char* value;
        std::optional<int> id;
    } cases[] = {{"12", 12},
                 {"-42", -42},
                 {"0", 0},
                 {"", std::nullopt},
                 {"4 x", std::nullopt},
                 {"1.5", std::nullopt},
                 {"99999999999", std::nullopt}};
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    for (const Case& c : cases) EXPECT_EQ((ConfirmAction{"t", c.value}.id()), c.id) << c.value;
}

class BindingsInTheSceneTest : public GameSceneTest {};

TEST_F(BindingsInTheSceneTest, TwoModulesOnOneEventBothRunAfterTheController) {
    std::vector<std::string> ran;
    // Builds the bind function for one test module, which puts a handler on an event, a datagram
    // type and a confirm type. Each handler writes the module's name, so the list shows who ran
    // and in what order.
    auto recorder = [&](const char* name) {
        return [this, &ran, name](EventBinder& b) {
            b.bind("playerAdded", [this, &ran, name](const Json*) {
                // The controller's own handler has run by now.
                ran.push_back(std::string(name) +
                              (ctl()->mode.isPlayerAdded ? " after" : " first"));
            });
            b.datagram("x", [&ran, name](const Json&) { ran.push_back(std::string(name) + " x"); });
            b.confirm("both", [&ran, name](const ConfirmAction& a) {
                ran.push_back(std::string(name) + " " + std::string(a.value));
            });
        };
    };
    boot();
    // Modules are added after boot but before the first frame, and the order of adding is the
    // order in which their handlers run.
    ctl()->addModule(std::make_unique<TestModule>(*ctl(), "one", recorder("one")));
    ctl()->addModule(std::make_unique<TestModule>(*ctl(), "two", recorder("two")));
    frames(1);
    welcome();
    serverSends("playerAdded", Json{{"unit_id", 3}});
    EXPECT_EQ(ran, (std::vector<std::string>{"one after", "two after"}));
    ran.clear();
    dispatchDatagram(R"({"T":"x"})", ctl()->bindings());
    EXPECT_EQ(ran, (std::vector<std::string>{"one x", "two x"}));
    ran.clear();
    // The value "7" and the type "both" come back to the handlers as a ConfirmAction once the
    // window is accepted, giving "one 7" and "two 7".
    ctl()->dialogs().CreateConfirmWindow("T", "D", "7", "both");
    frames(16);
    ctl()->dialogs().AcceptConfirmWindow();
    EXPECT_EQ(ran, (std::vector<std::string>{"one 7", "two 7"}));
    // A confirm type with handlers is theirs alone: no event of its name goes out.
    EXPECT_TRUE(socket().emitsNamed("both").empty());
    EXPECT_FALSE(logged("must be its only handler"));
}

TEST_F(BindingsInTheSceneTest, AnExclusiveConflictIsReportedAtStartUpAndTheFirstKeepsTheEvent) {
    int late = 0;
    bootWith<TestModule>("late", [&](EventBinder& b) {
        // Conflicts are tried from both sides: here the late module asks to be alone on a taken
        // event, and below it adds a plain handler to a type that "world" keeps for itself.
        b.bind(
            "playersNearbyL", [&](const Json*) { ++late; }, Share::Exclusive);
        b.datagram("p", [&](const Json&) { ++late; });
    });
    EXPECT_TRUE(
        logged("[game] event \"playersNearbyL\": module \"late\" must be its only handler, "
               "but module \"world\" binds it too"));
    EXPECT_TRUE(
        logged("[game] datagram type \"p\": module \"world\" must be its only handler, "
               "but module \"late\" binds it too"));
    EXPECT_EQ(ctl()->bindings().conflicts(), 2u);
    welcome();
    // The second item of the row, 5, is the number the player is listed under. In the datagram
    // below, the key "1" holds it, there 6.
    serverSends("playersNearbyL", Json{{"l", Json::array({Json::array({"1", 5, 1, 1})})}});
    dispatchDatagram(R"({"0":"1","1":6,"2":1,"3":1,"T":"p"})", ctl()->bindings());
    // Either refused handler would have raised the count.
    EXPECT_EQ(late, 0);
    // The world's handlers still run.
    const auto& listed = module<world::WorldModule>().players().playersList;
    EXPECT_EQ(listed.count(5), 1u);
    EXPECT_EQ(listed.count(6), 1u);
}

}  // namespace
}  // namespace rot::test
