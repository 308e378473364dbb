/*
 * Runs the menu from start-up to the request for a game server. awake finds the services, startUp
 * restores the stored choices and opens the lobby connection, and fixedUpdate then watches for a
 * lobby that does not answer. The settings store carries the server, region, language and access
 * key between these steps and from one scene load to the next. Apart from the update check,
 * requests go out only once a welcome has set isConnected. The windows take part in each stage in
 * the order they were added.
 */
#include "menu/menu_socket_io.h"

#include "menu/access_key.h"
#include "menu/captions.h"
#include "menu/device_services.h"
#include "menu/language.h"
#include "menu/routes.h"
#include "menu/servers/server_list.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/net/socket_io_factory.h"
#include "platform/settings/memory_settings_store.h"

namespace rot::menu {

MenuSocketIO::MenuSocketIO() = default;
MenuSocketIO::~MenuSocketIO() = default;

void MenuSocketIO::awake() {
    // Each of these calls takes the engine's service or else a default held in the controller's
    // own member, so the pointers are used unchecked afterwards. With the fallback used here,
    // settings last only as long as the memory store does.
    settings_ = &engine().serviceOr<SettingsStore, MemorySettingsStore>(ownSettings_);
    clock_ = &engine().serviceOr<UnixClock, SystemUnixClock>(ownClock_);
    deviceLanguage_ =
        &engine().serviceOr<DeviceLanguage, EnvironmentDeviceLanguage>(ownDeviceLanguage_);
    linkOpener_ = &engine().serviceOr<LinkOpener, XdgLinkOpener>(ownLinkOpener_);
    if (const auto* build = engine().service<BuildSettings>()) build_ = *build;
    music_ = gameObject().get<AudioSource>();
    if (!music_) music_ = &gameObject().add<AudioSource>();
}

void MenuSocketIO::start() {
    startUp();
}

int64_t MenuSocketIO::now() const {
    return clock_->nowMillis();
}

std::string MenuSocketIO::lang() const {
    // Read from the settings on every call, so a language switch takes effect at once without a
    // second copy to update.
    return settings_->getString(kLangKey);
}

std::string MenuSocketIO::randomHash() {
    // The namespace is needed: without it the name would find this method and call itself.
    return menu::randomHash();
}
std::string MenuSocketIO::CreateMD5(std::string_view text) {
    return menu::CreateMD5(text);
}

// ---- start-up ----

void MenuSocketIO::startUp() {
    // Number texts come from the locale-free en-US helpers of the platform, so the thread's
    // culture needs no setting here.
    lastTimePingReceived = now();
    MenuOpenPage("play");
    for (auto& w : windows_) w->startUp();
    // Has to run before readAccessKey, because an empty "userToken" is how it recognises a new
    // player, and before serverDefault, which fills in a server only where none is stored.
    regionOnStartUp();
    bindButtons();
    serverDefault();
    startMusic();
    changeLanguage(startupLanguage(settings_->getString(kLangKey), deviceLanguage_->code()));
    chooseServer(settings_->getInt("server"));
    policyGate();
    bindLinks();
    // Has to come before connectLobby, which takes its address from the "urlSrv" setting.
    chooseLobbyRoute(*settings_, build_.lobbyHost, build_.lobbyAddress);
    readAccessKey();
    connectLobby();
    // Last, because the listeners are put on the socket that connectLobby opens.
    registerServerEvents();
}

void MenuSocketIO::regionOnStartUp() {
    SettingsStore& s = *settings_;
    ServerList* servers = window<ServerList>();
    const auto apply = [&](const std::string& code) {
        if (servers) {
            servers->ChooseRegion(code, false);
        } else {
            s.setString("region", code);
        }
    };
    if (const std::string stored = s.getString("region"); !stored.empty()) {
        apply(stored);
        return;
    }
    // A player who already has a key but no stored region is left alone; only a new player gets a
    // default.
    if (!s.getString("userToken").empty()) return;
    apply("RU");
    if (languageFromDevice(deviceLanguage_->code()) == "RU") return;
    // Marking the player as "old" keeps Welcome from replacing the multi-region server with the
    // lobby's suggestion. The regions panel then opens for a choice.
    s.setString("newUser", "old");
    chooseServer(multiRegionServer);
    if (auto* regionsPanel = objects_.RegionsPanel.get()) regionsPanel->setActive(true);
}

void MenuSocketIO::serverDefault() {
    SettingsStore& s = *settings_;
    // A missing setting reads as 0, which is no server number. A new player starts on 2 until the
    // lobby suggests another, while a player with a key gets 1.
    if (s.getInt("server") != 0) return;
    if (s.getString("userToken").empty()) {
        s.setString("newUser", "new");
        s.setInt("server", 2);
    } else {
        s.setInt("server", 1);
    }
}

void MenuSocketIO::startMusic() {
    if (auto* music = music_.get()) {
        music->setClip("BackgroundSound");
        music->setLoop(true);
        music->setVolume(0.25f);
        music->play();
    }
}

void MenuSocketIO::policyGate() {
    // Any stored text counts as consent; only an empty setting hides the group and shows the
    // policy.
    if (settings_->getString("acceptedPolicy").empty()) {
        moveLoggedInGroup(kHiddenLayer);
        if (auto* panel = objects_.policyPanel.get()) panel->setActive(true);
    } else if (auto* panel = objects_.policyPanel.get()) {
        panel->setActive(false);
    }
}

void MenuSocketIO::readAccessKey() {
    SettingsStore& s = *settings_;
    if (s.getString("userToken").empty()) {
        const std::string key = randomHash();
        if (key.empty()) {
            log::error("menu: could not make an access key");
        } else {
            // Registered as a secret before it is stored or sent, so that log lines written later
            // can mask it.
            log::addSecret(key);
            s.setString("userToken", key);
        }
    }
    playerToken = s.getString("userToken");
    log::addSecret(playerToken);
    // Written once and then kept, so it still holds the first key after "userToken" has changed.
    if (s.getString("firstUserToken").empty()) s.setString("firstUserToken", playerToken);
    log::addSecret(s.getString("firstUserToken"));
}

void MenuSocketIO::connectLobby() {
    auto* factory = engine().service<SocketIoFactory>();
    if (!factory) {
        log::error("menu: no socket.io factory; the lobby can't be reached");
    } else {
        socket = &factory->open();
        const std::string url = settings_->getString("urlSrv");
        socket->setUrl(url);
        socket->connect();
    }
    // The timeout starts even when no socket could be opened, so a failed connection also ends in
    // the scene reload of lobbyTimeoutStep.
    pingTime = 0;
    pingStarted = true;
}

// ---- fixed step ----

void MenuSocketIO::fixedUpdate() {
    const float dt = engine().deltaTime();
    popupWindowActivateTime -= dt;
    supportScrollStep(dt);
    if (pingStarted) lobbyTimeoutStep(dt);
    for (auto& w : windows_) w->fixedStep(dt);
    targetTime -= dt;
    if (targetTime < 0) keepAliveTick();
}

void MenuSocketIO::lobbyTimeoutStep(float dt) {
    pingTime += dt;
    if (pingTime <= kLobbyTimeout) return;
    log::info("No answer");
    // Cleared first, so the timeout fires only once while the new scene loads. It is noted in the
    // settings before the reload, because they outlast this controller.
    pingStarted = false;
    noteLobbyTimeout(*settings_);
    loadScene("Lobby");
}

void MenuSocketIO::keepAliveTick() {
    for (auto& w : windows_) w->keepAliveTick();
    // Sets the next tick one second ahead; fixedUpdate counts the time down.
    targetTime = 1;
    ping1();
    auto* panel = objects_.badConnectionObj.get();
    if (!panel) return;
    // startUp, Welcome and TestPing set this time. The panel closes by itself on the first tick
    // after an answer, and its captions are set again on each silent tick, so they follow a
    // language switch.
    if (now() - lastTimePingReceived > kSilenceMillis) {
        const Caption notice[] = {kBadConnectionTitle, kBadConnectionText, kReconnectText};
        if (GameObject* canvas = objects_.canvas.get())
            game::applyCaptions(*canvas, notice, game::languageOf(lang()));
        panel->setActive(true);
    } else {
        panel->setActive(false);
    }
}

// ---- requests ----

void MenuSocketIO::login() {
    if (isConnected && socket) socket->emit("login", Json{{"token", playerToken}});
}

void MenuSocketIO::checkUpdates(int version) {
    // Does not wait for isConnected, unlike the other requests.
    if (socket) socket->emit("checkUpdates", Json{{"v", version}});
}

void MenuSocketIO::ping1() {
    if (isConnected && socket) socket->emit("ping1", Json::object());
}

void MenuSocketIO::connectToTheServer(int server) {
    if (isNewUpdateAvailable) {
        if (auto* panel = objects_.updatePanel.get()) panel->setActive(true);
        moveLoggedInGroup(kHiddenLayer);
        return;
    }
    if (!isConnected || !socket) return;
    // The stored region counts for the multi-region server alone; any other server is sent "RU",
    // whatever the setting holds.
    const std::string region =
        settings_->getInt("server") == multiRegionServer ? settings_->getString("region") : "RU";
    socket->emit("connectToTheServer", Json{{"id", server}, {"r", region}});
}

void MenuSocketIO::getRatings(int server) {
    if (isConnected && socket) socket->emit("getRatings", Json{{"id", server}});
}

void MenuSocketIO::askPlayerView(int server) {
    if (isConnected && socket) socket->emit("playerView", Json{{"id", server}});
}

// ---- scene ----

bool MenuSocketIO::loadScene(std::string_view scene) {
    // The flag stays set after a successful request, so a second click or a timeout can't start
    // another load meanwhile.
    if (isSceneLoading) return false;
    isSceneLoading = true;
    if (!engine().loadScene(scene)) {
        log::error("menu: unknown scene " + std::string(scene));
        isSceneLoading = false;  // nothing is loading: a later request may try again
        return false;
    }
    return true;
}

void MenuSocketIO::playClickSound() {
    ++clickSounds_;
    if (auto* click = objects_.ClickSound.get())
        if (auto* source = click->get<AudioSource>()) source->play();
}

// The first window that returns true ends the search, so the order of addWindow decides which one
// gets a task that two would accept.
void MenuSocketIO::buttonClicked(std::string_view task, int64_t id) {
    for (auto& w : windows_)
        if (w->buttonClicked(task, id)) return;
}

void MenuSocketIO::buttonClicked(std::string_view task, std::string_view string) {
    for (auto& w : windows_)
        if (w->buttonClicked(task, string)) return;
}

// ---- windows ----

MenuWindow& MenuSocketIO::addWindow(std::unique_ptr<MenuWindow> window) {
    windows_.push_back(std::move(window));
    // The reference stays valid when more windows are added, since the vector moves only the
    // pointers.
    return *windows_.back();
}

void MenuSocketIO::buildWindowViews() {
    GameObject* root = objects_.canvas.get();
    GameObject* loggedIn = objects_.showWhenLoggedIn.get();
    GameObject* playPage = objects_.MenuPanel2.get();
    // setObjects has to come first. If one of the three places is missing, no window builds its
    // views at all.
    if (!root || !loggedIn || !playPage) {
        log::error("menu: the windows have no views to build into");
        return;
    }
    const MenuViewPlaces places{*root, *loggedIn, *playPage};
    // A later window may look up objects an earlier one built, as the e-mail panels do, so this
    // order matters.
    for (auto& w : windows_) w->buildViews(places);
}

}  // namespace rot::menu
