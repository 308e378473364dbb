// TestSocketIO: the game scene's controller. It keeps only what several modules share, grouped
// below, runs start-up, the fixed-step order and scene end, owns the shared dialogs, and handles
// its own events (login, ping, connection errors, sectors, "playerAdded", "bounds", the "srvRdy"
// redirect and every scene reload request). Each window is a GameModule that the scene assembly
// adds; the controller calls the modules in the order they were added, its own part first.
//
// Who writes what: every field of the groups below names its one writer. Modules read the groups
// and call the controller's operations; they write only the fields marked as theirs. Valid: from
// the scene build to the scene end. Server values reach these fields only through handlers that
// check them (a value of the wrong type leaves the field as it was).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/avatar_scene.h"
#include "game/build_settings.h"
#include "game/captions.h"
#include "game/dialogs/shared_dialogs.h"
#include "game/event_binder.h"
#include "game/game_module.h"
#include "game/localized_texts.h"
#include "game/own_avatar.h"
#include "game/pool_store.h"
#include "game/views/scene_objects.h"
#include "platform/audio/audio_source.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot {
class Camera;
class SettingsStore;
class SocketIoClient;
class UnixClock;
class Routine;
}  // namespace rot

namespace rot::game {

// The tag the game controller's object carries; sticks and drags find the controller by it.
inline constexpr std::string_view kControllerTag = "TestSocket";

class UdpLink;

class TestSocketIO : public AvatarScene {
  public:
    // The socket.io connection and the scene reload request. Writer: this controller; the UDP
    // receive thread also clears udpThread and raises reconnectShow.
    struct Connection {
        SocketIoClient* socket = nullptr;  // owned by the socket factory until the scene ends
        bool isConnected = false;
        bool pingStarted = false;
        float pingTime = 0;
        int64_t lastTimePingReceived = 0;
        int64_t pingTimer = 0;
        std::string encodedString;
        bool reloadScene = false;
        std::string reloadSceneType = "Lobby";
        bool isSceneLoading = false;
        std::atomic<bool> udpThread{false};
        std::atomic<bool> reconnectShow{false};
    };
    // The player's identity, the game mode and the world bounds. Writer: this controller
    // ("playerAdded", "bounds", start-up); adminValue: the HUD snapshot.
    struct Mode {
        bool isPlayerAdded = false;
        int64_t playerID = -1;  // ids are read exactly, up to 64 bits
        bool isClassic = false;
        bool isBedwars = false;
        // Mirror whether classicNight and refForClassic11 are shown (the pocket snapshot also
        // switches refForClassic11).
        bool classicNightBool = false;
        bool refForClassic11Bool = false;
        int minX = 50, minY = 50, maxX = 10000, maxY = 10000;
        int arenaLvl = 0;
        // The moderation rank of the HUD snapshot's "root" (above 0: a moderator).
        int adminValue = 0;
    };
    // The camera. Writer: this controller (start-up, classic mode) and the settings window's zoom
    // buttons (camScale, canDynamicCameraOffset) and dynamic-camera tick (canDynamicCameraOffset2);
    // cameraOffsetMoving: the movement input step (reset) and the aim markers (the aim offset).
    struct CameraState {
        float camScale = 7.2f;
        bool canDynamicCameraOffset = true;
        bool canDynamicCameraOffset2 = true;
        bool cameraPlayerFollow = true;
        Vec2 cameraOffset;
        Vec2 cameraOffsetMoving;
        float mapScale = 1.0f;
    };
    // The own player's control state that several steps read. Writer: the movement module (_r),
    // this controller's fixed step and the aim step (canRunClassic), the aim step (isAiming,
    // shootAngle), the snapshot (canRun, canRunArena, joystickShootingMode).
    struct Control {
        int _r = 0;  // the own avatar runs (1) or not (0)
        bool canRun = true;
        bool canRunArena = true;
        bool canRunClassic = true;
        bool isAiming = false;
        int shootAngle = 0;
        bool joystickShootingMode = false;
    };
    // What avatars and world objects show. Writer: the settings window (hideChat, hideNames,
    // hideBars, newLvlEnabled, showHiddenMessages); the others this controller (start-up) and the
    // snapshot when it lands.
    struct Display {
        bool hideChat = false, hideNames = false, hideBars = false;
        bool _hideOthersUI = false;  // nothing sets it
        bool chatSeeRank = false;
        float serverTickrate = 1.0f;
        float serverTickrateMovespeed = 1.0f;
        bool newLvlEnabled = true;
        bool showHiddenMessages = false;
        // The emote pictures, "smile1" to "smile28", and the emote bubble's template.
        std::vector<std::string> smiles;
        std::string emoteObject = "emoteObject";
    };
    // The weapon in hand as the "HUD" snapshot gives it, and the shot count. Writer: the snapshot
    // ("sCd", "bu", "w", "di", "s"); the aim step lowers ammo by each ranged shot and counts shotID
    // up by each shot report.
    struct Weapon {
        float shotCD = 0.5f;
        int ammo = 100;
        std::string WeaponOn = "none";
        float weaponDistance = 1.5f;
        int shotID = 0;
    };
    // The selected target (an avatar or an object container) and its id, -1 for none. Writer:
    // the "HUD" snapshot's target keys; a removal message clears both when it removes the target.
    struct Selection {
        ObjectHandle selectedTarget;
        int64_t selectedTargetID = -1;
    };
    // The scene's table of localized texts. Writer: this controller at start-up.
    struct LanguageState {
        std::string currentLang = "EN";
        LocalizedTexts multiLang;
    };
    // Handles to panels that other modules build and the shared code addresses. Writer: the
    // module that builds each (the social module the clan panel's holder, the clan member actions
    // its panel, the player actions window its window, the name window its refusal text);
    // saveWindowType: the name window; InteractPlayerID and InteractPlayerNickname: the player
    // actions window and the clan invitation panel it opens.
    struct Panels {
        ObjectHandle InteractWindow, clanInteractPanel, ClanPanel;
        ObjectHandle ErrorNickname;
        // The limited offer's panel: its holder, timer text and buy button (the pocket builds
        // them, the offer window fills the panel).
        ObjectHandle OfferDealPanel, OfferDealTimeLeft, OfferDealBuy;
        // The player the actions window was last opened on (-1: none).
        int64_t InteractPlayerID = -1;
        std::string InteractPlayerNickname;
        ObjectHandle tutorialCraftButtonRef, tutorialCraftResourcesButtonRef;
        ObjectHandle tutorialTravelRef, tutorialTravel2Ref, tutorialTravel3Ref;
        // The kind the name window was opened for: "nickname" or "clan".
        std::string saveWindowType = "nickname";
    };
    // The controller's own timers of the fixed step. Writer: the fixed step; cameraOpacity is
    // restarted through restartRespawnFade(), nextInstantiateSk re-armed by canInstantiateSk().
    struct Timers {
        float securityNextStageTimer = 1.0f;
        int securityNextStageTime = 5;
        float expLineShowTime = 1.0f;
        bool expLineObjBool = true;
        float nextInstantiateSk = 1.0f;
        float networkSub = 5.0f;
        float pingTimeCheck = 2.0f;
        float cameraOpacity = 1.0f;
        float targetTime = 0.1f;
    };

    // The list rows' dispatcher and what it reads. Writers: the dispatcher (smileButtonCD, which
    // the fixed step also counts down), the clan page (canPromote: the player leads the clan), the
    // laboratory's squad picker (squadID, squadSelectPanel).
    struct Rows {
        float smileButtonCD = 0;
        bool canPromote = false;
        int squadID = 0;
        ObjectHandle squadSelectPanel;
    };

    TestSocketIO();
    ~TestSocketIO() override;

    Connection connection;
    Mode mode;
    CameraState camera;
    Control control;
    Display display;
    Weapon weapon;
    Selection selection;
    LanguageState language;
    Panels panels;
    Timers timers;
    Rows rows;

    // ---- assembly (the scene builder, before start-up) ----
    // Adds a module; modules are called in the order they were added.
    GameModule& addModule(std::unique_ptr<GameModule> module);
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // Every module of type T, in order (a window class may serve several panels).
    template <class T>
    std::vector<T*> modulesOf() const {
        std::vector<T*> out;
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) out.push_back(t);
        return out;
    }
    // Builds the scene's own panels and every module's panels under a new canvas.
    void buildViews();
    const BuildSettings& buildSettings() const { return build_; }

    // ---- interfaces the modules offer each other ----
    // `impl` must outlive the scene (a module or its member); a second provide replaces the first.
    template <class I>
    void provide(I& impl) {
        links_[std::type_index(typeid(I))] = const_cast<std::remove_const_t<I>*>(&impl);
        if constexpr (std::is_same_v<I, const OwnAvatarView>) ownView_ = &impl;
        if constexpr (std::is_same_v<I, UdpLink>) udp_ = &impl;
        if constexpr (std::is_same_v<I, PoolStore>) pools_ = &impl;
    }
    // nullptr when no module provides I.
    template <class I>
    I* find() const {
        auto it = links_.find(std::type_index(typeid(I)));
        return it == links_.end() ? nullptr : static_cast<I*>(it->second);
    }
    // The own avatar (the registry's view); an empty view when no registry provides one.
    const OwnAvatarView& ownAvatar() const;
    // Everything bound at start-up: events, datagram types, confirm types.
    const EventBinder& bindings() const { return binder_; }

    // ---- services ----
    SettingsStore& settings() const { return *settings_; }
    int64_t now() const;
    // The language of the setting "lang", read now.
    Language currentLanguage() const;
    const SceneObjects& objects() const { return objects_; }
    SharedDialogs& dialogs() { return dialogs_; }
    const SharedDialogs& dialogs() const { return dialogs_; }

    // ---- requests ----
    // The task message; dropped unless a "welcome" has arrived.
    void callTask(std::string_view task);
    // Emits `title` with the object parsed from `task`, without the gate. An unparsable text is
    // logged and not sent.
    void sendSocketPack(std::string_view title, std::string_view task);
    // Emits whatever the connection state (the callers gate where their Parts say so).
    void emit(std::string_view event, const Json& data);
    // The shop row's purchase, "buyNpc" {"s": id}; only while connected.
    void buyFromNpcTask(int64_t id);
    // A mail parcel's collection, "getMailItem" {"s": slotID}; connected or not.
    void getMailItem(int64_t slotID);

    // ---- list rows ----
    // The dispatcher of the game's list buttons: the task name picks a request, a confirm window
    // or the clan member actions panel; a task it does not list does nothing. Most tasks act only
    // while connected.
    void buttonClicked(std::string_view task, int64_t id, std::string_view string2,
                       std::string_view string3, std::string_view string4);
    // The string form: no task uses it.
    void buttonClicked(std::string_view task, std::string_view string, std::string_view string2);

    // ---- connection ----
    void ping1();
    void connectSector(int serverID);
    // Scene reload requests.
    void reloadRequest(std::string_view scene, bool unlessLoading);
    void reconnectButtonClicked();
    void mainMenuButtonClicked();
    // The accepted "mainmenu" confirm.
    void acceptMainMenu();
    void bedWarsSwitch();
    void playClickSound();
    // `action`, then the click sound: how most buttons of the scene act.
    std::function<void()> withClickSound(std::function<void()> action);
    void startBackgroundMusic();
    int clickSoundCount() const { return clickSounds_; }
    // The respawn background shows fully again and fades out.
    void restartRespawnFade() { timers.cameraOpacity = 1; }

    // The localized text of `key` in `currentLang`; "" when absent.
    std::string lang(std::string_view key) const;

    // ---- AvatarScene ----
    int getRank() const override { return ownAvatar()._rank; }
    int64_t getPlayerID() const override { return mode.playerID; }
    const std::string& getLang() const override { return language.currentLang; }
    bool getHideChat() const override { return display.hideChat; }
    bool getHideNames() const override { return display.hideNames; }
    bool getHideBars() const override { return display.hideBars; }
    bool hideOthersUI() const override { return display._hideOthersUI; }
    float getTickrate() const override { return display.serverTickrate; }
    float getTickrateMs() const override { return display.serverTickrateMovespeed; }
    Vec2 getPlayerCameraOffset() const override { return camera.cameraOffset; }
    Vec2 getPlayerCameraOffsetMoving() const override { return camera.cameraOffsetMoving; }
    bool getCameraPlayerFollow() const override { return camera.cameraPlayerFollow; }
    // The renderer's camera, else the camera on "mainCamera"; nullptr when none.
    Camera* mainCamera() const override;
    bool getShowHiddenMessages() const override { return display.showHiddenMessages; }
    bool getNewLvlEnabled() const override { return display.newLvlEnabled; }
    // The store a module provided (the world's); nullptr without one.
    PoolStore* pools() const override { return pools_; }
    bool canInstantiateSk() override;
    std::span<const std::string> smiles() const override { return display.smiles; }
    std::string_view emoteObject() const override { return display.emoteObject; }
    GameObject* userPlayer() const override { return ownAvatar().container(); }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    // Start-up pieces.
    void startUp();
    void applyCameraScale();
    void setOwnCaptions();
    void bindOwnButtons();
    void bindOwnEvents(EventBinder& binder);
    void bindModules();
    void registerServerEvents();
    void runHook(Hook hook, float dt = 0);

    // Handlers of this controller's events.
    void Welcome(const Json* data);
    void TestPing(const Json* data);
    void sectors(const Json* data);
    void PlayerAdded(const Json* data);
    void bounds(const Json* data);
    void srvRdy(const Json* data);
    Routine BeepBoop();

    // Fixed-step pieces.
    void securityCountdown(float dt);
    void connectTimeOut(float dt);
    void pingAndOverlayCheck();
    void taskTick(float dt);

    SettingsStore* settings_ = nullptr;
    const UnixClock* clock_ = nullptr;
    std::unique_ptr<SettingsStore> ownSettings_;
    std::unique_ptr<UnixClock> ownClock_;
    BuildSettings build_;
    SceneObjects objects_;
    SharedDialogs dialogs_;
    EventBinder binder_;
    std::vector<std::unique_ptr<GameModule>> modules_;
    std::map<std::type_index, void*> links_;
    // Read at every step: kept apart from links_.
    const OwnAvatarView* ownView_ = nullptr;
    const UdpLink* udp_ = nullptr;
    PoolStore* pools_ = nullptr;
    Handle<AudioSource> music_;
    Handle<AudioSource> clickSound_;
    int clickSounds_ = 0;
    bool pingSent_ = false;
};

}  // namespace rot::game
