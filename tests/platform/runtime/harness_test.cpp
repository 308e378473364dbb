#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/camera.h"
#include "platform/draw/render_system.h"
#include "platform/draw/sprite_renderer.h"
#include "tests/support/harness.h"

namespace rot::test {
namespace {

// A scene controller that opens a connection and records what it sees, step by step.
struct Controller : Component {
    SocketIoClient* socket = nullptr;
    std::vector<std::string> seen;
    int fixedSteps = 0;
    void start() override {
        socket = &engine().service<SocketIoFactory>()->open();
        socket->on("welcome", [this](const Json* d) {
            seen.push_back("welcome@" + std::to_string(fixedSteps) + (d ? "+data" : ""));
        });
        socket->connect();
    }
    void fixedUpdate() override { ++fixedSteps; }
};

TEST(Harness, InjectedEventsRunBeforeTheFixedStepsOfTheFrame) {
    Harness h;
    h.engine().registerScene("s", [](Engine& e) { e.create("ctl").add<Controller>(); });
    ASSERT_TRUE(h.loadScene("s"));
    h.frames(1);
    Controller* c = h.engine().find("ctl")->get<Controller>();
    ASSERT_NE(h.socket(), nullptr);
    EXPECT_EQ(h.socket()->connectCount(), 1);
    h.socket()->inject("welcome", Json::object());
    h.socket()->injectNoData("welcome");
    h.frames(1);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"welcome@1+data", "welcome@1"}));
}

TEST(Harness, ClocksAdvanceTogetherAndSceneChangesDropTheSockets) {
    Harness h;
    h.engine().registerScene("s", [](Engine& e) { e.create("ctl").add<Controller>(); });
    h.engine().registerScene("t", [](Engine& e) { e.create("other"); });
    h.loadScene("s");
    const int64_t t0 = h.unixClock().nowMillis();
    h.fixedSteps(5);
    EXPECT_EQ(h.unixClock().nowMillis() - t0, 100);
    EXPECT_EQ(h.engine().find("ctl")->get<Controller>()->fixedSteps, 5);
    EXPECT_EQ(h.sockets().clients().size(), 1u);
    h.engine().loadScene("t");
    h.frames(1);
    EXPECT_TRUE(h.sockets().clients().empty());
    EXPECT_EQ(h.socket(), nullptr);
}

TEST(Harness, DrawsThroughTheNullBackendWithTheCameraCullingMask) {
    Harness h;
    h.engine().registerScene("s", [](Engine& e) {
        e.create("cam").add<Camera>().cullingMask = ~(1u << 8);
        for (int layer : {0, 8, 0}) {
            GameObject& o = e.create("sprite");
            o.setLayer(layer);
            o.add<SpriteRenderer>().sprite = "tree";
        }
    });
    h.loadScene("s");
    h.frames(1);
    const RenderSystem* r = h.engine().service<RenderSystem>();
    EXPECT_EQ(r->drawnItemCount(), 3u);  // listed; the camera skips layer 8 when drawing
    EXPECT_EQ(h.backend().counts().textureDraws, 2);
}

// Headless, only the frames a screenshot takes are drawn; the others still list their items.
TEST(Harness, DrawingOnlyForScreenshotsSkipsTheOtherFrames) {
    Harness h;
    h.engine().registerScene("s", [](Engine& e) {
        e.create("cam").add<Camera>();
        for (int i = 0; i < 3; ++i) e.create("sprite").add<SpriteRenderer>().sprite = "tree";
    });
    h.loadScene("s");
    RenderSystem* r = h.engine().service<RenderSystem>();
    r->setDrawOnlyForScreenshots(true);
    h.frames(5);
    EXPECT_EQ(r->drawnItemCount(), 3u);
    EXPECT_EQ(h.backend().counts().frames, 0);
    EXPECT_EQ(h.backend().counts().textureDraws, 0);
    int taken = 0;
    r->requestScreenshot("unused.png", [&](bool) { ++taken; });
    h.frames(3);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(h.backend().counts().frames, 1);
    EXPECT_EQ(h.backend().counts().presents, 1);
    EXPECT_EQ(h.backend().counts().textureDraws, 3);
}

// Hiding, showing again and destroying drawables between frames lists each shown one once.
TEST(Harness, DrawablesHiddenShownAndDestroyedAreListedOnce) {
    Harness h;
    std::vector<ObjectHandle> sprites;
    h.engine().registerScene("s", [&](Engine& e) {
        e.create("cam").add<Camera>();
        for (int i = 0; i < 6; ++i) {
            GameObject& o = e.create("sprite");
            o.add<SpriteRenderer>().sprite = "tree";
            sprites.push_back(o.handle());
        }
    });
    h.loadScene("s");
    h.frames(1);
    const RenderSystem* r = h.engine().service<RenderSystem>();
    EXPECT_EQ(r->drawnItemCount(), 6u);
    sprites[1]->setActive(false);
    sprites[4]->setActive(false);
    sprites[1]->setActive(true);
    sprites[1]->setActive(false);
    sprites[1]->setActive(true);
    h.engine().destroy(*sprites[0].get());
    h.frames(1);
    EXPECT_EQ(r->drawnItemCount(), 4u);
    sprites[4]->setActive(true);
    sprites[5]->setActive(false);
    h.frames(1);
    EXPECT_EQ(r->drawnItemCount(), 4u);
    EXPECT_EQ(h.backend().counts().textureDraws, 6 + 4 + 4);
}

}  // namespace
}  // namespace rot::test
