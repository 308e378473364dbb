// The menu scene "Lobby" driven by a script of lobby server events between frames (the input
// format is in fuzz/support/scene_input.h). The events are those the menu registered with its
// socket at start-up, so a new panel's handlers are reached as soon as it registers them.
//
// Checked after every frame, beyond scene_rig.h's checks: a frame that ran fixed steps moved the
// controller's keep-alive timer (its step ran). The access key may change only to the non-empty
// "token" of a "profile" of the same frame (the server logging the player into an account). Links
// the menu opens go to a recorder, never to the system's opener.
#include <memory>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/scene_rig.h"
#include "game/build_settings.h"
#include "menu/device_services.h"
#include "menu/menu_scene.h"
#include "menu/menu_socket_io.h"
#include "platform/base/json.h"
#include "platform/base/link_opener.h"
#include "platform/core/engine.h"

namespace {

using rot::fuzz::kAccessKey;

// The settings and device a run starts with: a returning player in either language, a new one
// (the menu makes the key), the host route.
struct Variant {
    const char* device;
    const char* lang;
    bool storedKey;
    const char* proxyStep;
    const char* acceptedPolicy;
};
constexpr Variant kVariants[] = {
    {"en-US", "EN", true, "", "1"},
    {"ru-RU", "RU", true, "", "1"},
    {"en-US", "", false, "", ""},
    {"uk_UA.UTF-8", "RU", true, "justLaunched", "1"},
};

class MenuSceneDriver final : public rot::fuzz::SceneDriver {
  public:
    void boot(int variant) override {
        harness_.reset();
        harness_ = std::make_unique<rot::test::Harness>();
        const Variant& v = kVariants[variant];
        device_.set(v.device);
        links_ = rot::RecordingLinkOpener{};
        rot::Engine& engine = harness_->engine();
        engine.provide<rot::BuildSettings>(build_);
        engine.provide<rot::menu::DeviceLanguage>(device_);
        engine.provide<rot::LinkOpener>(links_);
        rot::registerMenuScene(engine);
        engine.registerScene("scene11", [](rot::Engine& e) { e.create("GameScene"); });

        rot::SettingsStore& s = harness_->settings();
        if (v.storedKey) {
            s.setString("userToken", kAccessKey);
            s.setString("region", "EU");
            s.setInt("server", 1);
        }
        if (*v.lang) s.setString("lang", v.lang);
        if (*v.proxyStep) s.setString("proxyStep", v.proxyStep);
        if (*v.acceptedPolicy) s.setString("acceptedPolicy", v.acceptedPolicy);

        harness_->loadScene(rot::menu::kMenuSceneName);
        rot::GameObject* root = engine.findWithTag(rot::menu::kControllerTag);
        ROT_FUZZ_CHECK(root, "no menu controller");
        menu_ = root->get<rot::menu::MenuSocketIO>();
        controllerObject_ = root->handle();
        harness_->frames(1, engine.fixedStep());
        if (rot::test::ScriptedSocketIo* socket = this->socket()) socket->setConnected(true);
    }
    int variants() const override { return static_cast<int>(std::size(kVariants)); }
    rot::test::Harness& harness() override { return *harness_; }
    bool alive() override { return controllerObject_.get() != nullptr; }
    void beforeFrame() override { timer_ = menu_->targetTime; }
    // A "profile" with a key logs the player into that account.
    std::string grantedKey(const std::string& event, const rot::Json& data) override {
        if (event != "profile" || !data.is_object()) return {};
        return rot::getString(data, "token").value_or("");
    }
    void afterFrame(long long steps, std::string_view where) override {
        ROT_FUZZ_CHECK(steps == 0 || menu_->targetTime != timer_, std::string(where));
    }

  private:
    std::unique_ptr<rot::test::Harness> harness_;
    rot::BuildSettings build_;
    rot::menu::FixedDeviceLanguage device_;
    rot::RecordingLinkOpener links_;
    rot::menu::MenuSocketIO* menu_ = nullptr;
    rot::ObjectHandle controllerObject_;
    float timer_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the process: the engine's handle tables go first at exit.
    static MenuSceneDriver& driver = *new MenuSceneDriver;
    rot::fuzz::runSceneInput(driver, rot::fuzz::asText(data, size));
    return 0;
}
