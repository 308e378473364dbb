/*
 * Builds the test engine from parts the harness owns or keeps a pointer to, then drives it. The
 * constructor hands over backend, audio and socket factory, and lends settings, clock and random
 * source by address. After that a test loads a scene, queues input or socket events, and runs
 * frames that consume them.
 */
#include "tests/support/harness.h"

#include <cmath>

#include "platform/runtime/engine_setup.h"

namespace rot::test {

Harness::Harness(HarnessOptions options)
    : unixClock_(options.unixStartMillis),
      random_(options.seed),
      engine_(std::make_unique<Engine>()) {
    EngineParts parts;
    std::unique_ptr<gfx::RenderBackend> backend;
    if (options.makeBackend) {
        backend = options.makeBackend(options.width, options.height);
    } else {
        auto null = std::make_unique<gfx::NullBackend>(options.width, options.height);
        // The raw pointer is kept before ownership moves on; with makeBackend it stays null.
        backend_ = null.get();
        backend = std::move(null);
    }
    auto audio = std::make_unique<RecordingAudioBackend>();
    audio_ = audio.get();
    parts.backend = std::move(backend);
    parts.audio = std::move(audio);
    parts.assetsRoot = options.assetsRoot.empty()
                           ? std::filesystem::path(ROTLAN_SOURCE_DIR "/assets")
                           : options.assetsRoot;
    parts.sockets = [this] {
        auto socket = std::make_unique<ScriptedSocketIo>();
        // Sockets go with their scene, so their emits are also copied into the harness's own
        // journal.
        socket->journal = &journal_;
        return socket;
    };
    parts.settings = &settings_;
    parts.unixClock = &unixClock_;
    parts.random = &random_;
    assembleEngine(*engine_, std::move(parts));
}

Harness::~Harness() {
    // The engine holds pointers to the harness's members, so it must go before they do.
    engine_.reset();
}

Input& Harness::input() {
    return *engine_->service<Input>();
}
ui::UiSystem& Harness::ui() {
    return *engine_->service<ui::UiSystem>();
}
PhysicsSystem& Harness::physics() {
    return *engine_->service<PhysicsSystem>();
}
SocketIoFactory& Harness::sockets() {
    return *engine_->service<SocketIoFactory>();
}

ScriptedSocketIo* Harness::socket(size_t index) {
    const auto& clients = sockets().clients();
    if (clients.empty()) return nullptr;
    // The default index is the largest size_t, so it clamps to the newest client; with two
    // clients, index 5 gives client 1.
    if (index >= clients.size()) index = clients.size() - 1;
    return static_cast<ScriptedSocketIo*>(clients[index].get());
}

bool Harness::loadScene(std::string_view name) {
    return engine_->loadSceneNow(name);
}

void Harness::frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) {
        // Rounded to whole milliseconds: 0.02 s adds 20, and 1/60 s adds 17.
        unixClock_.advance(static_cast<int64_t>(std::llround(seconds * 1000.0)));
        engine_->frame(seconds);
    }
}

void Harness::click(const GameObject& target) {
    ui().rebuildLayout();
    const Vec2 at = ui().centerOnScreen(target);
    input().injectPointerDown(-1, at.x, at.y);
    input().injectPointerUp(-1, at.x, at.y);
}

}  // namespace rot::test
