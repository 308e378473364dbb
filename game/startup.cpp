// Start-up of the game scene: run once, before the first fixed step, in this order.
#include "game/login_text.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/net/socket_io_factory.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

namespace {
// The captions of the connection screens, the reconnect overlay, the main-menu button, the
// sectors panel and the confirm window's buttons; a null text keeps the scene's own.
constexpr Caption kConnectionCaptions[] = {
    {"ConnectingScreenTitle", nullptr, "Загрузка..."},
    {"ConnectingScreenDiscription", nullptr,
     "Если вы видите это сообщение дольше 10 секунд, проверьте свое интернет соединение или "
     "попробуйте перезапустить игру через 5 минут."},
    {"reconnectText", "Reconnect", "Переподключиться"},
    {"MainMenuTitle", "Main Menu", nullptr},
    {"Sector1NameText", "Home Zone", "Домашняя Зона"},
    {"Sector2NameText", "Monster Haunt", "Логово Монстров"},
    {"Sector3NameText", "PvP Zone", "Горячая Точка"},
    {"Sector4NameText", "Survivor Bases", "Базы Выживших"},
    {"Sector5NameText", "Personal Base", "Личная База"},
    {"Sector1Enter", "Travel", nullptr},
    {"Sector2Enter", "Travel", nullptr},
    {"Sector3Enter", "Travel", nullptr},
    {"Sector4Enter", "Travel", nullptr},
    {"Sector5Enter", "Travel", nullptr},
    {"ConfirmWindowYesText", "Yes", nullptr},
    {"ConfirmWindowNoText", "No", nullptr},
};
}  // namespace

void TestSocketIO::start() {
    startUp();
}

void TestSocketIO::startUp() {
    SettingsStore& s = *settings_;

    // Key lists of the compact records: fixed tables of the record decoder.
    // en-US numbers: the format helpers never read the locale.
    // The main camera is looked up where it is used; the barrier layers come with the aim step.
    // Mode and language.
    if (s.getInt("server") == 4) mode.isClassic = true;
    language.currentLang = s.getString("lang") == "EN" ? "EN" : "RU";
    // Map scale: stored once, then read.
    if (!s.hasKey("mapScale")) s.setFloat("mapScale", 1.0f);
    applyCameraScale();
    camera.mapScale = s.getFloat("mapScale");
    // The rank display, the dynamic camera and the other local options: the settings window's
    // start-up, at the bindings.
    language.multiLang = makeMultiLang();
    // The start counts as a "pong1" 5000 ms in the future.
    connection.lastTimePingReceived = now() + 5000;
    show(objects_.ConnectingScreen, true);
    runHook(Hook::RaffleAnchor);
    // Captions by language: the controller's, then each module's.
    setOwnCaptions();
    startBackgroundMusic();
    runHook(Hook::CraftTabs);
    runHook(Hook::QuestList);
    // Button bindings.
    bindOwnButtons();
    dialogs_.bindButtons();
    runHook(Hook::Bindings);
    // The login text; the access key must never reach the log.
    log::addSecret(s.getString("userToken"));
    connection.encodedString = buildLoginText(s);
    // Connect to the stored URL.
    if (auto* factory = engine().service<SocketIoFactory>()) {
        connection.socket = &factory->open();
    } else {
        log::error("[SocketIO] no socket factory: the game scene cannot connect");
    }
    const std::string url = s.getString("urlSrv");
    log::info("[SocketIO] " + url);
    if (connection.socket) {
        connection.socket->setUrl(url);
        connection.socket->connect();
    }
    // The connect time-out.
    connection.pingTime = 0;
    connection.pingStarted = true;
    // Every module's events, datagram types and confirm types, then the socket's handlers.
    bindModules();
    registerServerEvents();
    runHook(Hook::WorldMap);
}

void TestSocketIO::applyCameraScale() {
    SettingsStore& s = *settings_;
    Camera* cam = mainCamera();
    if (s.hasKey("cameraScale")) {
        camera.camScale = s.getFloat("cameraScale");
        if (cam) cam->orthographicSize = camera.camScale;
    } else {
        s.setFloat("cameraScale", 7.2f);
        camera.camScale = 7.2f;
    }
    if (mode.isClassic) {
        s.setFloat("cameraScale", 7.0f);
        camera.camScale = 7.0f;
        if (cam) cam->orthographicSize = 7.0f;
    }
    // NaN compares false both ways, so a corrupt stored scale keeps the offset on.
    if (camera.camScale < 7.0f || camera.camScale > 8.0f) camera.canDynamicCameraOffset = false;
}

void TestSocketIO::setOwnCaptions() {
    GameObject* canvas = objects_.canvas.get();
    if (!canvas) return;
    const Language l = currentLanguage();
    applyCaptions(*canvas, kConnectionCaptions, l);
    for (auto& m : modules_) applyCaptions(*canvas, m->captions(), l);
}

}  // namespace rot::game
