// A headless menu scene: the engine with in-memory settings, a manual clock, a scripted lobby
// socket, recording audio, a fixed device language, a link recorder and a scripted sign-in and
// saved-games service. Frames are 0.02 s, one fixed step each.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/build_settings.h"
#include "menu/device_services.h"
#include "menu/menu_scene.h"
#include "menu/menu_socket_io.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/net/socket_io_factory.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_field.h"
#include "tests/support/fake_ping.h"
#include "tests/support/scripted_saved_games.h"
#include "tests/support/scripted_socket_io.h"
#include "world/avatar/menu_preview.h"

namespace rot::menu::testing {

// Wires an engine to services the test can set and inspect, then lets the test run the menu step
// by step. The constructor only provides services and registers scenes, so a derived constructor
// or test body can still change the store, device language or build settings until startMenu()
// loads the lobby. From then on, lookups go from the object tagged "TestSocket" to its controller,
// then to the canvas and a named element below it. Server events enter through the newest scripted
// socket, and a frame follows each one before the test looks at the result.
class MenuSceneTest : public ::testing::Test {
  protected:
    static constexpr int64_t kStartMillis = 1'800'000'000'000;

    MenuSceneTest() {
        log::setStderr(false);
        engine.provide<SettingsStore>(store);
        engine.provide<UnixClock>(clock);
        engine.provide<DeviceLanguage>(device);
        engine.provide<LinkOpener>(links);
        engine.provide<BuildSettings>(build);
        engine.provide<PingService>(pings);
        world::registerMenuPreviewTemplate(engine);
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, because Audio owns the backend afterwards. The pointer is only
        // for reading what was played.
        audioBackend = backend.get();
        engine.addSystem(std::make_unique<Audio>(std::move(backend)));
        // Runs for each socket the menu asks for. The raw pointer is noted before ownership leaves
        // with the return, which is how socket() finds the latest one.
        engine.addSystem(std::make_unique<SocketIoFactory>([this] {
            auto s = std::make_unique<test::ScriptedSocketIo>();
            sockets.push_back(s.get());
            return s;
        }));
        auto saves = std::make_unique<test::ScriptedSavedGames>();
        savedGames = saves.get();
        // addSystem() takes ownership and its result goes straight to provide(), so the menu and
        // savedGames refer to the same object.
        engine.provide<cloud::SavedGames>(engine.addSystem(std::move(saves)));
        registerMenuScene(engine);
        engine.registerScene("scene11", [](Engine& e) { e.create("GameScene"); });
    }
    // The log's secrets are reached through free functions rather than the engine, so they are
    // cleared by hand to keep one test's keys out of the next.
    ~MenuSceneTest() override { log::clearSecrets(); }

    // Loads "Lobby" and runs its first frame (the controller's start-up).
    void startMenu() {
        engine.loadSceneNow("Lobby");
        frame();
    }
    void frame(int n = 1) {
        // At 0.02 s a step, frame(50) advances the menu by one second.
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    // The lobby socket of the current menu load.
    test::ScriptedSocketIo& socket() { return *sockets.back(); }
    // Looked up afresh on every call, so it follows the controller across scene reloads. Call it
    // only once a menu is loaded.
    MenuSocketIO& menu() {
        GameObject* o = engine.findWithTag("TestSocket");
        EXPECT_NE(o, nullptr);
        return *o->get<MenuSocketIO>();
    }
    GameObject* obj(std::string_view name) {
        GameObject* canvas = menu().objects().canvas.get();
        return canvas ? canvas->findDeep(name) : nullptr;
    }
    bool shown(std::string_view name) {
        // A missing object also reads as not shown, so a false result alone does not prove that
        // the name exists.
        GameObject* o = obj(name);
        return o && o->activeSelf();
    }
    std::string text(std::string_view name) {
        GameObject* o = obj(name);
        // Marker strings make a comparison fail with a readable message where a null pointer would
        // end the run.
        if (!o) return "<missing>";
        auto* l = o->get<ui::Label>();
        return l ? l->text() : "<no label>";
    }
    // What the "Play!" button shows.
    std::string playCaption() {
        GameObject* b = obj("searchButton");
        GameObject* c = b ? b->find("Caption") : nullptr;
        return c && c->get<ui::Label>() ? c->get<ui::Label>()->text() : "<missing>";
    }
    void click(std::string_view name) {
        GameObject* o = obj(name);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->get<ui::Button>(), nullptr) << name;
        o->get<ui::Button>()->click();
    }
    ui::InputField* field(std::string_view name) {
        GameObject* o = obj(name);
        return o ? o->get<ui::InputField>() : nullptr;
    }
    void type(std::string_view name, std::string text) {
        ui::InputField* f = field(name);
        ASSERT_NE(f, nullptr) << name;
        f->setText(std::move(text));
    }
    std::string typed(std::string_view name) {
        ui::InputField* f = field(name);
        return f ? f->text() : "<missing>";
    }
    // The popup's title and text while it shows, else nothing.
    std::optional<std::pair<std::string, std::string>> popup() {
        if (!shown("popupPanel")) return std::nullopt;
        return std::make_pair(text("popupTitle"), text("popupText"));
    }
    void deliver(const std::string& event, Json data) {
        socket().inject(event, std::move(data));
        frame();
    }
    void deliverNoData(const std::string& event) {
        socket().injectNoData(event);
        frame();
    }
    void welcome(Json data = Json::object()) {
        // Connected comes first, so handlers of "welcome" and later clicks find a live connection.
        socket().setConnected(true);
        deliver("welcome", std::move(data));
    }
    size_t emitted(std::string_view event) { return socket().emitsNamed(event).size(); }

    MemorySettingsStore store;
    ManualUnixClock clock{kStartMillis};
    FixedDeviceLanguage device{"ru-RU"};
    RecordingLinkOpener links;
    test::FakePingService pings;
    BuildSettings build;
    RecordingAudioBackend* audioBackend = nullptr;
    test::ScriptedSavedGames* savedGames = nullptr;
    std::vector<test::ScriptedSocketIo*> sockets;  // only the last is alive after a scene load
    // Declared last and so destroyed first, while the store, clock and other members given to
    // provide() still exist.
    Engine engine;
};

}  // namespace rot::menu::testing
