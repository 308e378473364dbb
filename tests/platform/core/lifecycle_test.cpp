/*
 * Pins the order in which the engine calls component steps, within a frame and across activation,
 * disabling, spawning and destruction. Recording components append "id.step" to one shared list,
 * and tests compare it with the expected sequence after driving the engine by hand with chosen
 * frame times. A frame time of 0.02 gives exactly one fixed step and 0.01 gives one every second
 * frame, so the times decide which steps appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace rot {
namespace {

// Shared by all recorders. It lives outside the engine, so it can still be read after the engine
// and its components are gone.
std::vector<std::string> events;

// Logs every lifecycle call under its id, so a missing, repeated or misplaced call changes the
// list.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void awake() override { events.push_back(id + ".awake"); }
    void onEnable() override { events.push_back(id + ".enable"); }
    void start() override { events.push_back(id + ".start"); }
    void fixedUpdate() override { events.push_back(id + ".fixed"); }
    void update() override { events.push_back(id + ".update"); }
    void lateUpdate() override { events.push_back(id + ".late"); }
    void onDisable() override { events.push_back(id + ".disable"); }
    void onDestroy() override { events.push_back(id + ".destroy"); }
};

class Lifecycle : public ::testing::Test {
  protected:
    // An engine destroyed at the end of the previous test may have added its own disable and
    // destroy entries.
    void SetUp() override { events.clear(); }
};

TEST_F(Lifecycle, OrderInsideOneFrame) {
    Engine engine;
    GameObject& o = engine.create("o");
    o.add<Recorder>("a");
    // One fixed step's worth of time, so "fixed" appears once, ahead of "update".
    engine.frame(0.02);
    const std::vector<std::string> want = {"a.awake", "a.enable", "a.start",
                                           "a.fixed", "a.update", "a.late"};
    EXPECT_EQ(events, want);

    events.clear();
    engine.destroy(o);
    engine.frame(0.02);
    // Once destroyed, the object gets no further step: the second frame adds only the two closing
    // calls.
    const std::vector<std::string> gone = {"a.disable", "a.destroy"};
    EXPECT_EQ(events, gone);
}

TEST_F(Lifecycle, AwakeWaitsForActivationAndInactiveObjectsDoNotTick) {
    Engine engine;
    GameObject& holder = engine.create("holder");
    // The child is created active, but an inactive parent keeps it inactive in the hierarchy, so
    // not even awake runs.
    holder.setActive(false);
    GameObject& o = engine.create("o", &holder);
    o.add<Recorder>("a");
    engine.frame(0.02);
    EXPECT_TRUE(events.empty());
    holder.setActive(true);
    engine.frame(0.02);
    const std::vector<std::string> want = {"a.awake", "a.enable", "a.start",
                                           "a.fixed", "a.update", "a.late"};
    EXPECT_EQ(events, want);
}

TEST_F(Lifecycle, DisabledComponentDoesNotTickButWakes) {
    Engine engine;
    GameObject& o = engine.create("o");
    Recorder& r = o.add<Recorder>("a");
    // Adding to an active object wakes and enables the component at once, so this call adds
    // "disable" before the first frame. Start is held back until the component is enabled.
    r.setEnabled(false);
    engine.frame(0.02);
    const std::vector<std::string> want = {"a.awake", "a.enable", "a.disable"};
    EXPECT_EQ(events, want);
    events.clear();
    r.setEnabled(true);
    engine.frame(0.02);
    // Awake is not repeated. The start that was held back comes now, before the first fixed step.
    const std::vector<std::string> back = {"a.enable", "a.start", "a.fixed", "a.update", "a.late"};
    EXPECT_EQ(events, back);
}

struct StepCounter : Component {
    int steps = 0;
    float seenDelta = 0;
    void fixedUpdate() override {
        ++steps;
        seenDelta = engine().deltaTime();
    }
};

TEST_F(Lifecycle, FixedStepsForFrameTimes) {
    struct Case {
        std::vector<double> frames;
        int steps;
    };
    // Unused time carries over to the next frame. Three frames of 1/60 add up to 0.05, which gives
    // two steps and leaves 0.01. A frame of 1.0 is cut to 0.333, giving 16 steps with 0.013 left;
    // another 0.02 makes 0.033, enough for the 17th.
    const std::vector<Case> cases = {
        {{0.02}, 1},
        {{0.01, 0.01}, 1},
        {{1.0 / 60, 1.0 / 60, 1.0 / 60}, 2},
        {{1.0 / 30, 1.0 / 30, 1.0 / 30}, 5},
        {{0.04}, 2},
        {{0.005}, 0},
        {{1.0}, 16},  // a long frame counts as a third of a second
        {{5.0, 0.02}, 17},
        {{-1.0, 0.0}, 0},  // clock going backwards
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no leftover time reaches the next one.
        Engine engine;
        StepCounter& s = engine.create("o").add<StepCounter>();
        for (double f : c.frames) engine.frame(f);
        EXPECT_EQ(s.steps, c.steps) << "first frame " << c.frames.front();
        // Without a step seenDelta keeps its initial 0, so there is nothing to compare.
        if (s.steps) {
            EXPECT_FLOAT_EQ(s.seenDelta, 0.02f);
        }
    }
}

struct Spawner : Component {
    // Doubles as the guard that limits spawning to the first update.
    GameObject* made = nullptr;
    void update() override {
        if (!made) {
            made = &engine().create("spawned");
            made->add<Recorder>("s");
        }
    }
};

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstStep) {
    Engine engine;
    engine.create("spawner").add<Spawner>();
    engine.frame(0.01);  // no fixed step this frame
    // Adding the component wakes and enables it within the running update, but start waits for the
    // next frame, and so does the late update.
    const std::vector<std::string> first = {"s.awake", "s.enable"};
    EXPECT_EQ(events, first);
    events.clear();
    // The two halves add up to 0.02, so this frame has a fixed step, and start has to come before
    // it.
    engine.frame(0.01);
    const std::vector<std::string> second = {"s.start", "s.fixed", "s.update", "s.late"};
    EXPECT_EQ(events, second);
}

// Destroys its object while its own update is still running, so the memory must outlast that call.
struct SelfDestroyer : Component {
    void update() override { engine().destroy(gameObject()); }
    void onDestroy() override { events.push_back("self.destroy"); }
};

TEST_F(Lifecycle, DestroyFromOwnUpdateFreesAtEndOfFrame) {
    Engine engine;
    GameObject& parent = engine.create("p");
    GameObject& child = engine.create("c", &parent);
    child.add<SelfDestroyer>();
    child.add<Recorder>("r");
    engine.frame(0.01);
    EXPECT_EQ(parent.childCount(), 0u);
    // Only presence is checked, which leaves the order of the two components' destroy calls open.
    EXPECT_NE(std::find(events.begin(), events.end(), "self.destroy"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "r.destroy"), events.end());
    // Late update did not run for the destroyed object.
    EXPECT_EQ(std::find(events.begin(), events.end(), "r.late"), events.end());
}

// Each pass skips the components whose class has no step of its kind; the others keep their
// creation order, also after a component that has none left its pass and one came mid-pass.
struct OnlyUpdates : Component {
    std::string id;
    explicit OnlyUpdates(std::string i) : id(std::move(i)) {}
    void update() override { events.push_back(id + ".update"); }
};
struct Silent : Component {};
struct StepsViaBase : Recorder {  // its steps come from the class it derives from
    using Recorder::Recorder;
};
// Adds a component to its own object in the middle of the fixed pass, once only; later steps just
// record themselves.
struct FixedSpawner : Component {
    void fixedUpdate() override {
        events.push_back("s.fixed");
        if (!made) gameObject().add<OnlyUpdates>("late-comer");
        made = true;
    }
    bool made = false;
};

TEST_F(Lifecycle, PassesSkipClassesWithoutThatStepAndKeepTheOrder) {
    Engine engine;
    GameObject& o = engine.create("o");
    o.add<Silent>();
    o.add<OnlyUpdates>("u");
    o.add<StepsViaBase>("r");
    o.add<FixedSpawner>();
    // A first frame gets the awake and start calls and the late-comer's creation out of the way,
    // so the frames after it are all alike.
    engine.frame(0.02);
    events.clear();
    for (int frame = 0; frame < 3; ++frame) {
        engine.frame(0.02);
        // Within each pass the order is that of creation. "u" has no fixed step and "s" no update,
        // and "late-comer" follows "r" because it was added last. Silent leaves no trace in any
        // pass.
        const std::vector<std::string> want = {"r.fixed",  "s.fixed",           "u.update",
                                               "r.update", "late-comer.update", "r.late"};
        EXPECT_EQ(events, want) << "frame " << frame;
        events.clear();
    }
    // Switched off and on again, a component is back in its passes.
    auto* r = o.get<StepsViaBase>();
    r->setEnabled(false);
    // A whole frame passes while it is off, so the passes run without it before it returns.
    engine.frame(0.02);
    r->setEnabled(true);
    events.clear();
    engine.frame(0.02);
    EXPECT_NE(std::find(events.begin(), events.end(), "r.fixed"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "r.late"), events.end());
}

TEST_F(Lifecycle, EngineShutdownRunsDestroyCallbacks) {
    {
        Engine engine;
        engine.create("o").add<Recorder>("a");
        engine.frame(0.02);
        // Only what the engine's destructor causes at the closing brace should remain in the list.
        events.clear();
    }
    // No frame runs after the clear, so the destructor itself has to disable and then destroy the
    // component.
    const std::vector<std::string> want = {"a.disable", "a.destroy"};
    EXPECT_EQ(events, want);
}

}  // namespace
}  // namespace rot
