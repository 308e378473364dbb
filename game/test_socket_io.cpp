/*
 * Resolves the scene controller's services, builds its views, forwards each stage to the modules
 * and sends its requests to the server. awake() must run first, because it sets the settings
 * pointer that later calls dereference unchecked. Modules have to be added before buildViews(),
 * which gives each of them its turn to build panels. Requests leave through emit(), which silently
 * drops them while there is no socket. Scene reloads are only recorded in `connection`; nothing
 * here loads a scene.
 */
#include "game/test_socket_io.h"

#include <string>

#include "game/login_text.h"
#include "game/redirect.h"
#include "game/requests.h"
#include "game/widgets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/camera.h"
#include "platform/net/socket_io_client.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/canvas.h"

namespace rot::game {

std::function<void()> TestSocketIO::withClickSound(std::function<void()> action) {
    return [this, action = std::move(action)] {
        action();
        playClickSound();
    };
}

// dialogs_ receives the controller before binder_ and modules_ are constructed, so its constructor
// must not use them through that reference.
TestSocketIO::TestSocketIO() : dialogs_(*this) {
    for (int n = 1; n <= 28; ++n) display.smiles.push_back("smile" + std::to_string(n));
}
// Defined here because the unique_ptr members need the complete SettingsStore and UnixClock types,
// which the header only forward-declares.
TestSocketIO::~TestSocketIO() = default;

// The returned reference survives later additions: the vector may move its pointers, but the
// module itself stays where it is on the heap.
GameModule& TestSocketIO::addModule(std::unique_ptr<GameModule> module) {
    modules_.push_back(std::move(module));
    return *modules_.back();
}

void TestSocketIO::awake() {
    if (!engine().service<SettingsStore>())
        log::error("[game] no settings store: using an empty one");
    settings_ = &engine().serviceOr<SettingsStore, MemorySettingsStore>(ownSettings_);
    clock_ = &engine().serviceOr<UnixClock, SystemUnixClock>(ownClock_);
    if (const auto* b = engine().service<BuildSettings>()) build_ = *b;
}

void TestSocketIO::buildViews() {
    GameObject& canvas = engine().create("GameCanvas");
    canvas.add<ui::Canvas>();
    canvas.rect().stretch();
    // Must come before the module and dialog builds, which dereference objects_.panels without a
    // check.
    buildSceneObjects(engine(), canvas, objects_);
    for (auto& m : modules_) m->buildViews(*objects_.panels.get());
    dialogs_.build(canvas, *objects_.panels.get());
    music_ = &gameObject().add<AudioSource>();
    GameObject& click = engine().create("ClickSound", &gameObject());
    clickSound_ = &click.add<AudioSource>();
    clickSound_->setClip("ClickSound");
}

const OwnAvatarView& TestSocketIO::ownAvatar() const {
    // Static, so the returned reference stays valid when no module has provided a view.
    static const OwnAvatarView none;
    return ownView_ ? *ownView_ : none;
}

// Not a pure query: a true answer re-arms the timer to 0.2, so a second call straight after it
// gets false. The timer has to fall below zero, since exactly 0 still refuses.
bool TestSocketIO::canInstantiateSk() {
    if (timers.nextInstantiateSk >= 0) return false;
    timers.nextInstantiateSk = 0.2f;
    return true;
}

int64_t TestSocketIO::now() const {
    return clock_ ? clock_->nowMillis() : 0;
}

Camera* TestSocketIO::mainCamera() const {
    if (Camera* c = Camera::main(engine())) return c;
    GameObject* o = engine().find("mainCamera");
    return o ? o->get<Camera>() : nullptr;
}

Language TestSocketIO::currentLanguage() const {
    return languageOf(settings_->getString("lang"));
}

// Uses the language fixed at start-up, while currentLanguage() reads the setting anew, so the two
// can differ after the setting changes.
std::string TestSocketIO::lang(std::string_view key) const {
    return lookupLang(language.multiLang, language.currentLang, key);
}

// A hook must not call addModule(), because growing the vector would invalidate this loop.
void TestSocketIO::runHook(Hook hook, float dt) {
    for (auto& m : modules_) m->run(hook, dt);
}

void TestSocketIO::update() {
    runHook(Hook::Frame);
}

void TestSocketIO::lateUpdate() {
    runHook(Hook::AfterFrame);
}

// ---- requests ----

void TestSocketIO::emit(std::string_view event, const Json& data) {
    if (connection.socket) connection.socket->emit(event, data);
}

void TestSocketIO::callTask(std::string_view task) {
    if (!connection.isConnected) return;
    emit(kTaskEvent, taskMessage(task));
}

void TestSocketIO::sendSocketPack(std::string_view title, std::string_view task) {
    auto body = parseJson(task);
    // Valid JSON is not enough: a body of "[1]" parses but is refused, while "{}" is sent.
    if (!body || !body->is_object()) {
        log::warning("[SocketIO] not sent, the body of \"" + std::string(title) +
                     "\" is not a JSON object");
        return;
    }
    emit(title, *body);
}

void TestSocketIO::ping1() {
    // The time and the flag are set before the emit, and even when no socket exists to carry it.
    connection.pingTimer = now();
    pingSent_ = true;
    emit("ping1", Json::object());
}

void TestSocketIO::connectSector(int serverID) {
    Json body = Json::object();
    body["id"] = serverID;
    body["region"] = loginRegion(*settings_);
    emit("sector", body);
}

// ---- scene reloads ----

void TestSocketIO::reloadRequest(std::string_view scene, bool unlessLoading) {
    // A request dropped here leaves an earlier one untouched; otherwise the latest scene name
    // replaces the one before.
    if (unlessLoading && connection.isSceneLoading) return;
    connection.udpThread = false;
    connection.reloadSceneType = std::string(scene);
    connection.reloadScene = true;
}

void TestSocketIO::reconnectButtonClicked() {
    // Unlike the main menu path, this does not check isSceneLoading. A player who was already
    // added returns to "scene11", anyone else to the lobby.
    connection.reloadSceneType = mode.isPlayerAdded ? "scene11" : "Lobby";
    connection.reloadScene = true;
    connection.udpThread = false;
    playClickSound();
}

void TestSocketIO::mainMenuButtonClicked() {
    show(objects_.AttackSettingsPanel, false);
    const Language l = currentLanguage();
    dialogs_.CreateConfirmWindow(
        byLanguage(l, "Return to main menu?", "Выйти в главное меню?"),
        byLanguage(l, "Are you sure that you want to leave the location and go to the main menu?",
                   "Вы уверены, что хотите покинуть локацию и вернуться в главное меню игры?"),
        "", "mainmenu");
    playClickSound();
}

void TestSocketIO::acceptMainMenu() {
    reloadRequest("Lobby", true);
}

void TestSocketIO::bedWarsSwitch() {
    const std::string& address = build_.bedWarsAddress;
    // Stored before the reload is requested, because start-up connects to whatever "urlSrv" holds.
    settings_->setString("ip", address);
    settings_->setInt("port", 3506);
    settings_->setString("urlSrv", directSocketUrl(address, 3506));
    reloadRequest("scene11", true);
}

void TestSocketIO::playClickSound() {
    // Counts requests to play, so it rises even when the audio source is gone.
    ++clickSounds_;
    if (AudioSource* source = clickSound_.get()) source->play();
}

void TestSocketIO::startBackgroundMusic() {
    AudioSource* source = music_.get();
    if (!source) return;
    source->setClip("BackgroundSound");
    source->setLoop(true);
    source->setVolume(0.5f);
    if (!source->isPlaying()) source->play();
}

// ---- scene end ----

void TestSocketIO::onDestroy() {
    connection.udpThread = false;
    for (auto& m : modules_) m->sceneEnd();
    // Cleared only after every sceneEnd(), so modules can still emit while they shut down. The
    // factory owns the socket, so it is not deleted here.
    connection.socket = nullptr;
}

}  // namespace rot::game
