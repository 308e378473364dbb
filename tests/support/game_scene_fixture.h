// The game scene "scene11" in the headless harness: the engine assembled as the program does it
// (UI routing, physics, the null renderer, recording audio), manual clocks, in-memory settings,
// the scripted socket, and a stub "Lobby" to return to.
//
// A test sets settings and build settings, boots, injects server events (serverSends) and
// datagrams, taps buttons through the real event system (tap) or clicks them from code (click),
// steps frames, and asserts on what the server receives (socket(), journal()) and what the scene
// shows. frames() steps one fixed step each and leaves the Unix clock where it is; the test moves
// it with clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/build_settings.h"
#include "game/own_avatar.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "scenes/game_scene.h"
#include "tests/support/harness.h"

namespace rot::test {

class GameSceneTest : public ::testing::Test {
  protected:
    static constexpr int64_t kStart = 1'700'000'000'000;

    GameSceneTest() : h(HarnessOptions{1280, 720, kStart, 1}) {}

    void SetUp() override {
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
        h.engine().provide<BuildSettings>(build);
        scenes::registerGameScene(h.engine());
        h.engine().registerScene("Lobby", [](Engine&) {});
    }
    void TearDown() override {
        h.loadScene("Lobby");
        log::setSink(nullptr);
        log::clearSecrets();
    }

    // Loads "scene11" (again); start-up runs with the first frame.
    void boot() { h.loadScene("scene11"); }
    // boot() and one frame, so start-up has run.
    void bootAndStart() {
        boot();
        frames(1);
    }

    // Frames of exactly one fixed step each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(engine->fixedStep());
    }

    game::TestSocketIO* ctl() const {
        GameObject* o = engine->find("TestSocketIO");
        return o ? o->get<game::TestSocketIO>() : nullptr;
    }
    template <class Module>
    Module& module() const {
        Module* m = ctl()->module<Module>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The socket of the current scene load.
    ScriptedSocketIo& socket() const { return *const_cast<Harness&>(h).socket(); }
    // The payloads of the emits of one event since the scene loaded (or the emits were cleared).
    std::vector<Json> sent(std::string_view event) const {
        std::vector<Json> out;
        for (const auto& e : socket().emitsNamed(event)) out.push_back(e.data);
        return out;
    }
    // The task messages sent, in order, but the own record's requests ("gd"), which every task
    // tick sends until the own avatar exists.
    std::vector<std::string> tasks() const {
        std::vector<std::string> out;
        for (const Json& t : sent("t"))
            if (t.value("t", "") != "gd") out.push_back(t.value("t", ""));
        return out;
    }
    // Delivers an event on the next frame, then runs that frame.
    void serverSends(const std::string& event, Json data) {
        socket().inject(event, std::move(data));
        frames(1);
    }
    void serverSendsNoData(const std::string& event) {
        socket().injectNoData(event);
        frames(1);
    }
    void welcome() { serverSends("welcome", Json::object()); }
    // A tap at the object's centre through the input and UI systems, handled in the next frame.
    void tap(const ObjectHandle& object) {
        GameObject* o = object.get();
        ASSERT_NE(o, nullptr);
        h.click(*o);
        frames(1);
    }
    // The own-avatar view the controller reads, in place of the player registry's: a test places
    // its own stand-in avatar in it.
    game::OwnAvatarView& standInOwnAvatar() {
        ctl()->provide<const game::OwnAvatarView>(ownView);
        return ownView;
    }
    // Loads the scene with one more module at the end (bound and started with the others).
    template <class Module, class... Args>
    Module& bootWith(Args&&... args) {
        boot();
        auto& added =
            ctl()->addModule(std::make_unique<Module>(*ctl(), std::forward<Args>(args)...));
        frames(1);
        return static_cast<Module&>(added);
    }

    // Every emit of every scene load, in order.
    const std::vector<ScriptedSocketIo::Emit>& journal() const { return h.journal(); }

    bool logged(std::string_view text) const {
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    Harness h;
    MemorySettingsStore& settings = h.settings();
    ManualUnixClock& clock = h.unixClock();
    Engine* engine = &h.engine();
    BuildSettings build;
    std::vector<std::string> logLines;
    game::OwnAvatarView ownView;
};

}  // namespace rot::test
