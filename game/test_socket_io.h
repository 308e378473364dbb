// TestSocketIO: the game scene's controller. It holds the state the subsystems share, owns one
// module per subsystem, runs start-up, the fixed-step order and scene end, and handles the
// connection events itself (login, ping, sectors, "playerAdded", the "srvRdy" redirect and every
// scene reload request).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/build_settings.h"
#include "game/avatar_control.h"
#include "game/confirm_window.h"
#include "game/datagram_dispatch.h"
#include "game/game_module.h"
#include "game/localized_texts.h"
#include "game/udp_queue.h"
#include "game/views/dialog_objects.h"
#include "game/views/scene_objects.h"
#include "platform/audio/audio_source.h"
#include "platform/base/json.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody2d.h"

namespace rot {
class Camera;
class SettingsStore;
class SocketIoClient;
class UnixClock;
class Routine;
}  // namespace rot

namespace rot::game {

class TestSocketIO : public Component {
  public:
    TestSocketIO();
    ~TestSocketIO() override;

    // ---- assembly (the scene builder, before start-up) ----
    // Adds a module; modules are called in the order they were added.
    GameModule& addModule(std::unique_ptr<GameModule> module);
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // Builds the scene's own panels and every module's panels under a new canvas.
    void buildViews();
    void setBuildSettings(BuildSettings settings) {
        build_ = std::move(settings);
        testMode = build_.testMode;
    }
    const BuildSettings& buildSettings() const { return build_; }

    // ---- services ----
    SettingsStore& settings() const { return *settings_; }
    int64_t now() const;
    // The language read at each use from the setting "lang": "EN" or anything else (Russian).
    std::string settingLang() const;
    const SceneObjects& objects() const { return objects_; }
    // The scene's main camera: the renderer's, else the camera on "mainCamera"; nullptr when none.
    Camera* mainCamera() const;

    // ---- requests ----
    // The task message; dropped unless a "welcome" has arrived.
    void callTask(std::string_view task);
    // Emits `title` with the object parsed from `task`, without the gate. An unparsable text is
    // logged and not sent.
    void sendSocketPack(std::string_view title, std::string_view task);
    // Emits whatever the connection state (the callers gate where their Parts say so).
    void emit(std::string_view event, const Json& data);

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
    void startBackgroundMusic();
    int clickSoundCount() const { return clickSounds_; }

    // ---- shared dialogs ----
    // The confirm window: opening it arms a 0.3 s click guard; a newer one replaces it.
    void CreateConfirmWindow(std::string title, std::string description, std::string value,
                             std::string type);
    void openConfirmWindow(std::string title, std::string description, std::string value,
                           std::string type) {
        CreateConfirmWindow(std::move(title), std::move(description), std::move(value),
                            std::move(type));
    }
    void CancelConfirmWindow();
    void AcceptConfirmWindow();
    // The request last opened.
    struct ConfirmRequest {
        std::string title, description, value, type;
    };
    const ConfirmRequest& lastConfirmRequest() const { return lastConfirm_; }
    // The localized text of `key` in `currentLang`; "" when absent.
    std::string lang(std::string_view key) const;
    // An event menu entry: child 0 the caption, child 1 the badge with its count as child 0.
    void setEventOpenButton(const ObjectHandle& go, std::string_view text, int alerts);
    void tutorialPointer(std::string_view type, std::string_view elem);
    void bagIconSet(int type);
    void activateNewInterfacePage(std::string_view value);
    void closeMenu();
    void menuOpenButtonClicked();
    void ShowAlert(std::string title);
    void ShowOk(std::string title);
    const DialogObjects& dialogs() const { return dialogs_; }

    // ---- UDP channel (its module does the work) ----
    // Opens the channel once per scene load ("playerAdded" with "sector").
    void openUdpChannel();
    int udpChannelOpenCount() const { return udpOpenCount_; }
    size_t udpQueueSize() const { return queueData.size(); }

    // Read accessors for per-object components.
    const std::string& getLang() const { return currentLang; }
    int getRank() const { return _rank; }
    int64_t getPlayerID() const { return playerID; }
    bool getHideChat() const { return hideChat; }
    bool getHideNames() const { return hideNames; }
    bool getHideBars() const { return hideBars; }
    float getTickrate() const { return serverTickrate; }
    float getTickrateMs() const { return serverTickrateMovespeed; }
    bool hideOthersUI() const { return _hideOthersUI; }

    // ---- shared dialogs' state ----
    std::string ConfirmWindowTaskType;
    std::string ConfirmWindowTaskValue;
    int craftOrBuyAmount = 1;
    LocalizedTexts multiLang;
    int bagIconEnabled = 0;
    bool isMenuOpened = false;
    ConfirmSeams confirmSeams;
    // Set by the modules that build them.
    ObjectHandle InteractWindow, clanInteractPanel;
    ObjectHandle tutorialCraftButtonRef, tutorialCraftResourcesButtonRef;
    ObjectHandle tutorialTravelRef, tutorialTravel2Ref, tutorialTravel3Ref;

    // ---- connection and identity ----
    SocketIoClient* socket = nullptr;  // owned by the socket factory until the scene ends
    bool isConnected = false;
    bool pingStarted = false;
    float pingTime = 0;
    int64_t lastTimePingReceived = 0;
    int64_t pingTimer = 0;
    std::string encodedString;
    bool isPlayerAdded = false;
    int64_t playerID = -1;  // ids are read exactly, up to 64 bits
    ObjectHandle playerReference;
    bool isClassic = false;
    bool classicNightBool = false;
    bool refForClassic11Bool = false;
    bool isBedwars = false;
    bool openClassicPlayerBool = false;
    bool initUdpStarted = false;
    int minX = 50, minY = 50, maxX = 10000, maxY = 10000;
    int arenaLvl = 0;
    int64_t lastTimePlayersDataReceived = 0;
    bool reloadScene = false;
    std::string reloadSceneType = "Lobby";
    bool isSceneLoading = false;
    std::atomic<bool> udpThread{false};
    std::atomic<bool> reconnectShow{false};
    std::string currentLang = "EN";
    bool testMode = false;
    AssetHandle opHandle;
    AssetHandle opHandle2;
    bool openHouseBuildingBool = false;
    int _rank = 1;
    bool _hideOthersUI = false;  // nothing sets it
    bool hideChat = false, hideNames = false, hideBars = false;
    float serverTickrate = 1.0f;
    float serverTickrateMovespeed = 1.0f;

    // Compact record key lists, split at start-up.
    std::string strStruct =
        "id,x,y,w,aa,sm,a1,a2,a3,sk,msg,name,ct,clan,aw,r,s1,s2,s3,team,lW,st,em,c,iR,isHp,isS,hp,"
        "h,ap";
    std::string strStructObj = "id,x,y,type,name,an,hp,h,r,o,L,tL,rad,tit,value,a,s,v,wi,he,ar,sts";
    std::vector<std::string> strStructArr, strStructObjArr;
    // ---- the player registry and the own avatar (the world module fills them) ----
    // Live avatars by player id; ids are read exactly, so they are 64-bit here.
    std::map<int64_t, ObjectHandle> playersList;
    // Deactivated avatars, taken back last in, first out.
    std::vector<ObjectHandle> playersPool;
    // The avatar template outside classic mode, and the classic one ("" until its load succeeds).
    std::string playerPrefab = "playerPrefab";
    std::string classicPlayer;
    // The own avatar's container, empty until its first record; its component; its rigid body.
    ObjectHandle userPlayer;
    Handle<AvatarControl> _thisPlayerCache;
    Handle<Rigidbody2D> _actualRigid;
    int64_t clanID = -1;
    float playerHP = 0;
    // The kind the name window was opened for: "nickname" or "clan".
    std::string saveWindowType = "nickname";
    bool chatSeeRank = false;

    // ---- camera and map ----
    float camScale = 7.2f;
    bool canDynamicCameraOffset = true;
    float mapScale = 1.0f;
    bool newLvlEnabled = true;
    bool questsShow = false;

    // ---- fixed-step timers and flags ----
    float securityNextStageTimer = 1.0f;
    int securityNextStageTime = 5;
    float lastTimePlayersDataTimer = 0;
    float expLineShowTime = 1.0f;
    bool expLineObjBool = true;
    float nextInstantiateSk = 1.0f;
    float networkSub = 5.0f;
    float popupWindowActivateTime = 0;
    float pingTimeCheck = 2.0f;
    float cameraOpacity = 1.0f;
    float targetTime = 0.1f;
    float targetTutorial = 0.05f;
    float targetNqTask = 0.05f;
    float newMailTipTimer = 0, alertObjTimer = 0, clanInviteTimer = 0;
    bool alertObjBool = false;
    float smileButtonCD = 0;
    float alertOpacity = 0, alertOkOpacity = 0;
    bool canRunClassic = true;
    // UDP channel state read by the loop.
    UdpQueue queueData;
    std::atomic<int64_t> lastTimePingReceivedUDP{0};
    std::string ConnectionStatus;
    std::string IP;
    int port = 0;
    int trialsUdp = 0;
    int runTick = 0;
    std::string packetType;
    int64_t currentSecondTimestamp = 0;
    int lastTimePlayersTicker = 0;
    // Where the datagram types go; the world module fills its types.
    DatagramTargets datagramTargets;
    // ---- local movement and camera ----
    // The own avatar's component, looked up lazily by the task tick and the movement step.
    Handle<AvatarControl> _thisPlayerScript;
    // The own avatar's component, found and kept; nullptr while there is no own avatar.
    AvatarControl* ownAvatarControl();
    float _speed = 0;  // "sp" x 10 of the last "pd"
    int angle = 0;     // the angle last chosen by the keys
    bool isPlayerRunning = false;
    int _r = 0;  // the own avatar runs (1) or not (0)
    bool canRun = true;
    bool canRunArena = true;
    bool isAiming = false;
    int shootAngle = 0;
    bool cameraPlayerFollow = true;
    Vec2 cameraOffset;
    Vec2 cameraOffsetMoving;
    bool canDynamicCameraOffset2 = true;
    bool joystickShootingMode = false;
    Vec2 getPlayerCameraOffset() const { return cameraOffset; }
    Vec2 getPlayerCameraOffsetMoving() const { return cameraOffsetMoving; }
    bool getCameraPlayerFollow() const { return cameraPlayerFollow; }

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    // Start-up pieces and the registration table.
    void startUp();
    void applyCameraScale();
    void setOwnCaptions();
    void bindOwnButtons();
    void bindDialogButtons();
    void bindOwnEvents(EventBinder& binder);
    void registerServerEvents();
    void runHook(Hook hook, float dt = 0);

    // Handlers of this controller's events.
    void Welcome(const Json* data);
    void TestPing(const Json* data);
    void sectors(const Json* data);
    void PlayerAdded(const Json* data);
    void srvRdy(const Json* data);
    Routine BeepBoop();

    // Fixed-step pieces.
    void securityCountdown(float dt);
    void pingAndOverlayCheck();
    void noticeObject();

    SettingsStore* settings_ = nullptr;
    const UnixClock* clock_ = nullptr;
    std::unique_ptr<SettingsStore> ownSettings_;
    std::unique_ptr<UnixClock> ownClock_;
    BuildSettings build_;
    SceneObjects objects_;
    DialogObjects dialogs_;
    std::vector<std::unique_ptr<GameModule>> modules_;
    Handle<AudioSource> music_;
    Handle<AudioSource> clickSound_;
    ConfirmRequest lastConfirm_;
    int udpOpenCount_ = 0;
    int clickSounds_ = 0;
    bool pingSent_ = false;
};

}  // namespace rot::game
