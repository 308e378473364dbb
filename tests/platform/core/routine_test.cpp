/*
 * Checks when coroutines started on a component resume and when they end. Routines note the frame
 * number or the resumption itself in a list, and the tests step the engine frame by frame and
 * compare. A routine waits for the next frame, for game time or for an asset load, and it ends by
 * finishing, by throwing, or when its object is destroyed or deactivated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace rot {
namespace {

struct Owner : Component {
    std::vector<long long> resumedAt;
};

// Keeps a reference to the owner across suspensions, so it must not be resumed once that component
// is gone.
Routine everyFrame(Owner& o, int times) {
    for (int i = 0; i < times; ++i) {
        co_await nextFrame();
        o.resumedAt.push_back(o.engine().frameCount());
    }
}

Routine afterSeconds(Owner& o, float s) {
    co_await seconds(s);
    o.resumedAt.push_back(o.engine().frameCount());
}

TEST(Routines, ResumeOnTheNextFrame) {
    Engine engine;
    Owner& o = engine.create("o").add<Owner>();
    engine.frame(0.02);  // frame 1
    o.startRoutine(everyFrame(o, 3));
    // Starting it records nothing; the first entry comes with the next frame.
    EXPECT_TRUE(o.resumedAt.empty());
    engine.frame(0.02);
    engine.frame(0.02);
    engine.frame(0.02);
    // One frame more than the routine needs, to show that it is not resumed again and no longer
    // counted.
    engine.frame(0.02);
    EXPECT_EQ(o.resumedAt, (std::vector<long long>{2, 3, 4}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routines, ResumeAfterSecondsOfGameTime) {
    Engine engine;
    Owner& o = engine.create("o").add<Owner>();
    o.startRoutine(afterSeconds(o, 0.1f));
    // Four frames bring game time to 0.08, short of the 0.1 asked for; the fifth reaches it.
    for (int i = 0; i < 4; ++i) engine.frame(0.02);
    EXPECT_TRUE(o.resumedAt.empty());
    engine.frame(0.02);  // time reaches 0.1
    EXPECT_EQ(o.resumedAt, (std::vector<long long>{5}));
}

TEST(Routines, NeverResumedAfterTheObjectIsDestroyed) {
    Engine engine;
    GameObject& obj = engine.create("o");
    Owner& o = obj.add<Owner>();
    auto* log = new std::vector<long long>();  // outlives the component
    // The lambda captures nothing and takes its state as parameters. Those are kept in the
    // coroutine's own frame, while captures would belong to the lambda object.
    auto routine = [](std::vector<long long>* out, Engine& e) -> Routine {
        while (true) {
            co_await nextFrame();
            out->push_back(e.frameCount());
        }
    };
    o.startRoutine(routine(log, engine));
    engine.frame(0.02);
    engine.frame(0.02);
    // Compared with the size after two more frames: an endless routine would keep adding entries
    // if destruction did not stop it.
    const size_t before = log->size();
    engine.destroy(obj);
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_EQ(log->size(), before);
    EXPECT_EQ(engine.routines().count(), 0u);
    delete log;
}

TEST(Routines, EndWhenTheObjectIsDeactivated) {
    Engine engine;
    GameObject& obj = engine.create("o");
    Owner& o = obj.add<Owner>();
    o.startRoutine(everyFrame(o, 10));
    engine.frame(0.02);
    obj.setActive(false);
    engine.frame(0.02);
    // Reactivating does not bring the routine back: the single entry is from the first frame,
    // though the loop had nine rounds left.
    obj.setActive(true);
    engine.frame(0.02);
    EXPECT_EQ(o.resumedAt.size(), 1u);
}

TEST(Routines, WaitForAnAssetLoad) {
    Engine engine;
    engine.registerTemplate("thing", [](Engine& e) -> GameObject& { return e.create("thing"); });
    // Registered with 3, the load keeps the routine waiting through two frames, and it resumes in
    // the third.
    engine.assets().registerAddress("Assets/thing", "thing", 3);
    Owner& o = engine.create("o").add<Owner>();
    const AssetHandle h = engine.assets().load("Assets/thing");
    auto routine = [](Owner& ow, AssetHandle a) -> Routine {
        co_await loaded(a);
        ow.resumedAt.push_back(ow.engine().frameCount());
    };
    o.startRoutine(routine(o, h));
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_TRUE(o.resumedAt.empty());
    engine.frame(0.02);
    EXPECT_EQ(o.resumedAt.size(), 1u);
    EXPECT_EQ(engine.assets().templateName(h), "thing");
}

TEST(Routines, ExceptionEndsOnlyThatRoutine) {
    Engine engine;
    Owner& o = engine.create("o").add<Owner>();
    auto thrower = []() -> Routine {
        co_await nextFrame();
        // Thrown on the first resumption. The frame must go on, so the routine started after this
        // one still gets both of its turns.
        throw std::runtime_error("boom");
    };
    o.startRoutine(thrower());
    o.startRoutine(everyFrame(o, 2));
    engine.frame(0.02);
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_EQ(o.resumedAt.size(), 2u);
}

}  // namespace
}  // namespace rot
