// A headless game scene for tests: the engine with an in-memory settings store, a manual clock
// and a scripted socket, the scene "scene11" loaded, and a stub "Lobby" to return to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/build_settings.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/net/socket_io_factory.h"
#include "platform/settings/memory_settings_store.h"
#include "scenes/game_scene.h"
#include "tests/support/scripted_socket_io.h"

namespace rot::game::test {

// Also records the order in which handlers were registered.
class RecordingSocket : public rot::test::ScriptedSocketIo {
  public:
    void on(std::string event, Handler handler) override {
        registered.push_back(event);
        ScriptedSocketIo::on(std::move(event), std::move(handler));
    }
    void emit(std::string_view event, const Json& data) override {
        if (journal) journal->push_back(Emit{std::string(event), data});
        ScriptedSocketIo::emit(event, data);
    }
    std::vector<std::string> registered;
    // Outlives the socket, which goes with its scene.
    std::vector<Emit>* journal = nullptr;
};

class GameSceneTest : public ::testing::Test {
  protected:
    static constexpr int64_t kStart = 1'700'000'000'000;

    void SetUp() override {
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        engine.reset();
        log::setSink(nullptr);
        log::clearSecrets();
    }

    // Makes the engine and loads "scene11"; start-up runs with the first frame.
    void boot() {
        engine = std::make_unique<Engine>();
        engine->provide<SettingsStore>(settings);
        engine->provide<UnixClock>(clock);
        engine->provide<BuildSettings>(build);
        engine->addSystem(std::make_unique<SocketIoFactory>([this] {
            auto s = std::make_unique<RecordingSocket>();
            s->journal = &journal;
            sockets.push_back(s.get());
            return s;
        }));
        scenes::registerGameScene(*engine);
        engine->registerScene("Lobby", [](Engine&) {});
        engine->loadSceneNow("scene11");
    }
    // boot() and one frame, so start-up has run.
    void bootAndStart() {
        boot();
        frames(1);
    }

    // Frames of exactly one fixed step each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(engine->fixedStep());
    }

    TestSocketIO* ctl() const {
        GameObject* o = engine->find("TestSocketIO");
        return o ? o->get<TestSocketIO>() : nullptr;
    }
    RecordingSocket& socket() const { return *sockets.back(); }
    // Delivers an event on the next frame, then runs that frame.
    void serverSends(const std::string& event, Json data) {
        socket().inject(event, std::move(data));
        frames(1);
    }
    void welcome() { serverSends("welcome", Json::object()); }

    bool logged(std::string_view text) const {
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    MemorySettingsStore settings;
    ManualUnixClock clock{kStart};
    BuildSettings build;
    std::unique_ptr<Engine> engine;
    std::vector<RecordingSocket*> sockets;                   // only the last one is alive
    std::vector<rot::test::ScriptedSocketIo::Emit> journal;  // every emit of every scene load
    std::vector<std::string> logLines;
};

}  // namespace rot::game::test
