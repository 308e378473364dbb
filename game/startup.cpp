// Start-up of the game scene: run once, before the first fixed step, in this order.
#include <sstream>

#include "game/captions.h"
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
std::vector<std::string> splitAtComma(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(part);
    return out;
}
}  // namespace

void TestSocketIO::start() {
    startUp();
}

void TestSocketIO::startUp() {
    SettingsStore& s = *settings_;

    // 1. Key lists of the compact records.
    strStructArr = splitAtComma(strStruct);
    strStructObjArr = splitAtComma(strStructObj);
    // 2. Number formatting is en-US throughout: the format helpers never read the locale.
    // 3. The main camera is looked up where it is used; the barrier layers come with the aim step.
    // 4. Mode and language.
    if (s.getInt("server") == 4) isClassic = true;
    currentLang = s.getString("lang") == "EN" ? "EN" : "RU";
    // 5.
    if (!s.hasKey("mapScale")) s.setFloat("mapScale", 1.0f);
    // 6.
    applyCameraScale();
    // 7.
    mapScale = s.getFloat("mapScale");
    // 8. The old-ranks tick itself belongs to the settings window.
    newLvlEnabled = s.getString("newLvl").empty();
    // 9.
    multiLang = makeMultiLang();
    // 10. The start counts as a "pong1" 5000 ms in the future.
    lastTimePingReceived = now() + 5000;
    // 11.
    show(objects_.ConnectingScreen, true);
    // 12.
    runHook(Hook::RaffleAnchor);
    // 13.
    setOwnCaptions();
    runHook(Hook::Captions);
    // 14.
    startBackgroundMusic();
    // 15.
    runHook(Hook::CraftTabs);
    // 16.
    runHook(Hook::QuestList);
    // 17.
    bindOwnButtons();
    bindDialogButtons();
    runHook(Hook::Bindings);
    // 18. The access key must never reach the log.
    log::addSecret(s.getString("userToken"));
    encodedString = buildLoginText(s);
    // 19.
    if (auto* factory = engine().service<SocketIoFactory>()) {
        socket = &factory->open();
    } else {
        log::error("[SocketIO] no socket factory: the game scene cannot connect");
    }
    const std::string url = s.getString("urlSrv");
    log::info("[SocketIO] " + url);
    if (socket) {
        socket->setUrl(url);
        socket->connect();
    }
    // 20.
    pingTime = 0;
    pingStarted = true;
    // 21.
    registerServerEvents();
    // 22.
    runHook(Hook::WorldMap);
}

void TestSocketIO::applyCameraScale() {
    SettingsStore& s = *settings_;
    Camera* camera = mainCamera();
    if (s.hasKey("cameraScale")) {
        camScale = s.getFloat("cameraScale");
        if (camera) camera->orthographicSize = camScale;
    } else {
        s.setFloat("cameraScale", 7.2f);
        camScale = 7.2f;
    }
    if (isClassic) {
        s.setFloat("cameraScale", 7.0f);
        camScale = 7.0f;
        if (camera) camera->orthographicSize = 7.0f;
    }
    // NaN compares false both ways, so a corrupt stored scale keeps the offset on.
    if (camScale < 7.0f || camScale > 8.0f) canDynamicCameraOffset = false;
}

void TestSocketIO::setOwnCaptions() {
    const bool en = settingLang() == "EN";
    const ConnectionCaptions& c = connectionCaptions(en);
    if (c.connectingTitle) setText(objects_.ConnectingScreenTitle, c.connectingTitle);
    if (c.connectingDescription)
        setText(objects_.ConnectingScreenDiscription, c.connectingDescription);
    if (c.reconnect) setText(objects_.reconnectText, c.reconnect);
    if (c.mainMenu) setText(objects_.MainMenuTitle, c.mainMenu);
    if (en) {
        setText(dialogs_.ConfirmWindowYesText, "Yes");
        setText(dialogs_.ConfirmWindowNoText, "No");
    }
    for (size_t i = 0; i < 5; ++i) {
        setText(objects_.sectorNameText[i], c.sectorNames[i]);
        if (c.travel) setText(objects_.sectorEnter[i], c.travel);
    }
}

}  // namespace rot::game
