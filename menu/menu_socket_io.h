// MenuSocketIO: the menu scene's controller. It fills missing settings, makes the access key on
// the first start, connects to the lobby server by the current route, logs in after every
// "welcome", keeps the connection alive, shows the update, connection-problem, popup and policy
// panels, and on "Play!" asks for a game server and hands over to the game scene through the
// settings. One per load of "Lobby"; its object carries the tag "TestSocket".
//
// Its windows (MenuWindow) add their panels, buttons, captions and lobby-event handlers.
//
// Files: this one (state, start-up, fixed step, requests), menu_events.cpp (lobby events),
// menu_panels.cpp (pages, panels, buttons), menu_language.cpp (language, support, links).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/build_settings.h"
#include "game/components/menu_rows.h"
#include "menu/menu_window.h"
#include "menu/views/menu_objects.h"
#include "platform/audio/audio_source.h"
#include "platform/base/json.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot {
class LinkOpener;
class SettingsStore;
class SocketIoClient;
class UnixClock;
}  // namespace rot

namespace rot::menu {

class DeviceLanguage;

// The render layer the menu's camera does not draw, and the one it draws.
inline constexpr int kHiddenLayer = 8;
inline constexpr int kShownLayer = 0;

class MenuSocketIO : public game::MenuRowDispatcher {
  public:
    MenuSocketIO();
    ~MenuSocketIO() override;

    // ---- assembly (the scene builder, before start-up) ----
    void setObjects(MenuObjects objects) { objects_ = std::move(objects); }
    const MenuObjects& objects() const { return objects_; }
    const BuildSettings& buildSettings() const { return build_; }
    MenuWindow& addWindow(std::unique_ptr<MenuWindow> window);
    // Builds every window's panels into the menu's views (after setObjects).
    void buildWindowViews();
    // The window of this type, or nullptr.
    template <class W>
    W* window() const {
        for (const auto& w : windows_)
            if (auto* found = dynamic_cast<W*>(w.get())) return found;
        return nullptr;
    }

    // ---- services ----
    SettingsStore& settings() const { return *settings_; }
    int64_t now() const;
    // "EN" or "RU" as stored in "lang"; any other value reads as Russian.
    std::string lang() const;

    // ---- access key ----
    static std::string randomHash();
    static std::string CreateMD5(std::string_view text);

    // ---- requests ----
    void login();
    void checkUpdates(int version);
    void ping1();
    void connectToTheServer(int server);
    void getRatings(int server);
    void askPlayerView(int server);

    // ---- scene ----
    // Loads a scene unless this controller already started one; returns whether it did.
    bool loadScene(std::string_view scene);
    void playClickSound() override;
    // The list-row dispatcher: each task goes to the window that knows it; others do nothing.
    void buttonClicked(std::string_view task, int64_t id) override;
    void buttonClicked(std::string_view task, std::string_view string) override;
    int clickSoundCount() const { return clickSounds_; }

    // ---- panels ----
    void popup(std::string_view title, std::string_view text);
    void MenuOpenPage(std::string_view page);
    // Sets the layer of the object and every descendant, depth first; a null object does nothing.
    static void SetLayerRecursively(GameObject* object, int layer);
    // Moves the logged-in group to a layer and takes it out of view (and out of pointer reach)
    // while that layer is the hidden one.
    void moveLoggedInGroup(int layer);
    void chooseServer(int server);

    // ---- language, support, links ----
    void changeLanguage(std::string_view lang);
    void sendSupportMail();
    void sendSupportMessage();
    bool openLink(const std::string& url);

    // ---- state ----
    SocketIoClient* socket = nullptr;  // owned by the socket factory until the scene ends
    bool isConnected = false;
    bool firstTime = true;
    bool pingStarted = false;
    float pingTime = 0;
    int64_t lastTimePingReceived = 0;
    float targetTime = 2;
    bool isSceneLoading = false;
    bool isNewUpdateAvailable = false;
    std::string playerToken;
    int GameVersion = 46;
    int totalAmountOfServers = 3;
    int multiRegionServer = 3;
    float popupWindowActivateTime = 0;
    bool scrollDownSupport = true;
    float scrollDownSupportTime = 1;

    static constexpr float kLobbyTimeout = 3.0f;
    static constexpr int64_t kSilenceMillis = 5000;

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

  private:
    // Start-up pieces.
    void startUp();
    void regionOnStartUp();
    void serverDefault();
    void startMusic();
    void policyGate();
    void readAccessKey();
    void connectLobby();
    void registerServerEvents();
    void bindButtons();
    void bindLinks();

    // Fixed-step pieces.
    void supportScrollStep(float dt);
    void lobbyTimeoutStep(float dt);
    void keepAliveTick();

    // Lobby events.
    void loggedIn(const Json* data);
    void TestPing(const Json* data);
    void Welcome(const Json* data);
    void updating(const Json* data);
    void srvMsg(const Json* data);
    void updateRequired(const Json* data);
    void srvRdy(const Json* data);
    void srvCon(const Json* data);

    void setCaption(std::string_view element, std::string_view text);

    SettingsStore* settings_ = nullptr;
    const UnixClock* clock_ = nullptr;
    DeviceLanguage* deviceLanguage_ = nullptr;
    LinkOpener* linkOpener_ = nullptr;
    std::unique_ptr<SettingsStore> ownSettings_;
    std::unique_ptr<UnixClock> ownClock_;
    std::unique_ptr<DeviceLanguage> ownDeviceLanguage_;
    std::unique_ptr<LinkOpener> ownLinkOpener_;
    BuildSettings build_;
    MenuObjects objects_;
    std::vector<std::unique_ptr<MenuWindow>> windows_;
    Handle<AudioSource> music_;
    int clickSounds_ = 0;
};

}  // namespace rot::menu
