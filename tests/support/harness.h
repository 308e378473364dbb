// The headless test harness: an engine assembled like the program's, with test parts.
//
// Null renderer, manual clocks (the frame clock and the Unix clock advance together), in-memory
// settings, seeded random numbers, recording audio, input from injected events only, and a socket
// factory that makes scripted socket.io fakes. Scene tests inject server events into socket(),
// step frames, and assert on emits and scene objects.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/recording_audio_backend.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/net/socket_io_factory.h"
#include "platform/physics/physics_system.h"
#include "platform/render/null_backend.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scripted_socket_io.h"

namespace rot::test {

struct HarnessOptions {
    int width = 1280;
    int height = 720;
    int64_t unixStartMillis = 1'700'000'000'000;
    uint64_t seed = 1;
    // For benchmarks that draw for real: another backend (backend() is then unavailable) and
    // another assets folder (empty: the repository's).
    std::function<std::unique_ptr<gfx::RenderBackend>(int w, int h)> makeBackend;
    std::filesystem::path assetsRoot;
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    MemorySettingsStore& settings() { return settings_; }
    ManualUnixClock& unixClock() { return unixClock_; }
    SeededRandom& random() { return random_; }
    RecordingAudioBackend& audio() { return *audio_; }
    gfx::NullBackend& backend() { return *backend_; }  // with the null backend only
    Input& input();
    ui::UiSystem& ui();
    PhysicsSystem& physics();
    SocketIoFactory& sockets();

    // The socket.io client the scene opened last (index: the n-th of the scene), or nullptr.
    ScriptedSocketIo* socket(size_t index = static_cast<size_t>(-1));
    // Every emit of every socket the harness made, in order, across scene loads.
    const std::vector<ScriptedSocketIo::Emit>& journal() const { return journal_; }

    // Loads a scene at once, as the program does at start.
    bool loadScene(std::string_view name);
    // Runs frames of `seconds` each; both clocks advance by that much before each frame.
    void frames(int n, double seconds = 0.02);
    // Runs n frames of exactly one fixed step each.
    void fixedSteps(int n) { frames(n, 0.02); }
    // A tap on a UI element through the real event system: down and up at its centre, delivered
    // in the next frame.
    void click(const GameObject& target);

  private:
    MemorySettingsStore settings_;
    ManualUnixClock unixClock_;
    SeededRandom random_;
    gfx::NullBackend* backend_ = nullptr;
    RecordingAudioBackend* audio_ = nullptr;
    std::vector<ScriptedSocketIo::Emit> journal_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rot::test
