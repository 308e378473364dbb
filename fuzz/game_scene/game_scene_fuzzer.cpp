// The game scene "scene11" driven by a script of server events, UDP datagrams and accepted confirm
// windows between frames (the input format is in fuzz/support/scene_input.h). The events, datagram
// types and confirm types come from what the scene bound at start-up, so every module's handlers
// are reached as soon as it binds them.
//
// Checked after every frame, beyond scene_rig.h's checks: each fixed step of the frame ran the
// controller's step from its first piece, and one that stopped before its last pieces had asked
// for a scene reload.
#include <memory>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/scene_rig.h"
#include "game/build_settings.h"
#include "game/game_module.h"
#include "game/test_socket_io.h"
#include "game/udp/udp_module.h"
#include "platform/core/engine.h"
#include "scenes/game_scene.h"

namespace {

using rot::fuzz::kAccessKey;
using rot::game::Hook;

// Counts the controller's first and last pieces of each fixed step.
class StepProbe final : public rot::game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "fuzz probe"; }
    void run(Hook hook, float) override {
        if (hook == Hook::UdpWatchdog) ++started;
        if (hook == Hook::QuestTypewriter) ++finished;
    }
    long long started = 0, finished = 0;
};

// The settings a run starts with. The stored game server has no numeric address, so the UDP
// channel never opens a socket: datagrams reach the scene through its queue.
struct Variant {
    const char* lang;
    int server;
    const char* proxyStep;
    bool testMode;
};
constexpr Variant kVariants[] = {
    {"EN", 1, "", false},
    {"RU", 1, "", false},
    {"EN", 4, "", false},              // the classic server
    {"RU", 2, "justLaunched", false},  // redirects by host name
    {"EN", 3, "justLaunched", true},   // and in test mode
};

class GameSceneDriver final : public rot::fuzz::SceneDriver {
  public:
    void boot(int variant) override {
        harness_.reset();
        harness_ = std::make_unique<rot::test::Harness>();
        const Variant& v = kVariants[variant];
        build_ = rot::BuildSettings{};
        build_.testMode = v.testMode;
        rot::Engine& engine = harness_->engine();
        engine.provide<rot::BuildSettings>(build_);
        rot::scenes::registerGameScene(engine);
        engine.registerScene("Lobby", [](rot::Engine&) {});

        rot::SettingsStore& s = harness_->settings();
        s.setString("userToken", kAccessKey);
        s.setString("lang", v.lang);
        s.setInt("server", v.server);
        s.setString("region", "EU");
        s.setString("proxyStep", v.proxyStep);
        s.setString("ip", "game.fuzz.invalid");
        s.setInt("port", 3500);
        s.setString("urlSrv", "ws://game.fuzz.invalid:3500/socket.io/?EIO=4&transport=websocket");

        harness_->loadScene(rot::scenes::kGameSceneName);
        rot::GameObject* root = engine.find("TestSocketIO");
        ROT_FUZZ_CHECK(root, "no controller");
        controller_ = root->get<rot::game::TestSocketIO>();
        probe_ = &static_cast<StepProbe&>(
            controller_->addModule(std::make_unique<StepProbe>(*controller_)));
        controllerObject_ = root->handle();
        harness_->frames(1, engine.fixedStep());
        if (rot::test::ScriptedSocketIo* socket = this->socket()) socket->setConnected(true);
        udp_ = controller_->module<rot::game::UdpModule>();

        rot::fuzz::SceneVocabulary& words = rot::fuzz::vocabulary();
        if (words.datagrams.empty()) {
            for (const auto& [type, entry] : controller_->bindings().datagrams())
                if (entry.known) words.datagrams.push_back(type);
            for (const auto& [type, entry] : controller_->bindings().confirms())
                if (entry.known) words.confirms.push_back(type);
        }
    }
    int variants() const override { return static_cast<int>(std::size(kVariants)); }
    rot::test::Harness& harness() override { return *harness_; }
    bool alive() override { return controllerObject_.get() != nullptr; }
    void beforeFrame() override {
        started_ = probe_->started;
        finished_ = probe_->finished;
    }
    void afterFrame(long long steps, std::string_view where) override {
        ROT_FUZZ_CHECK(probe_->started - started_ == steps, std::string(where));
        const auto& c = controller_->connection;
        ROT_FUZZ_CHECK(probe_->finished - finished_ == steps || c.reloadScene || c.isSceneLoading,
                       std::string(where));
    }
    bool pushDatagram(std::string text) override {
        if (!udp_) return false;
        udp_->queueData.push(std::move(text));
        return true;
    }
    void acceptConfirm(const std::string& type, const std::string& value) override {
        auto& dialogs = controller_->dialogs();
        dialogs.CreateConfirmWindow("fuzz", "fuzz", value, type);
        dialogs.countDownGuard(1.0f);  // past the click guard, as a player's later tap
        dialogs.AcceptConfirmWindow();
    }

  private:
    std::unique_ptr<rot::test::Harness> harness_;
    rot::BuildSettings build_;
    rot::game::TestSocketIO* controller_ = nullptr;
    rot::ObjectHandle controllerObject_;
    rot::game::UdpModule* udp_ = nullptr;
    StepProbe* probe_ = nullptr;
    long long started_ = 0, finished_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the process: the engine's handle tables go first at exit.
    static GameSceneDriver& driver = *new GameSceneDriver;
    rot::fuzz::runSceneInput(driver, rot::fuzz::asText(data, size));
    return 0;
}
