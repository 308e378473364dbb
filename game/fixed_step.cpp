// The fixed-step routine: the heartbeat of the game scene, in one fixed order. A step that loads a
// scene or finds the UDP queue overfull ends at that point.
#include <algorithm>
#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot::game {

namespace {
constexpr size_t kUdpQueueReloadLimit = 700;
constexpr int64_t kStaleMillis = 5000;

// A countdown that fades a line's alpha to exactly 0.
float fade(float opacity, float perSecond, float dt) {
    return std::max(0.0f, opacity - perSecond * dt);
}
}  // namespace

void TestSocketIO::fixedUpdate() {
    const float dt = engine().deltaTime();
    const SceneObjects& o = objects_;

    // 1.
    securityCountdown(dt);
    // 2.
    lastTimePlayersDataTimer -= dt;
    if (lastTimePlayersDataTimer <= 0) {
        runHook(Hook::UdpWatchdog, dt);
        lastTimePlayersDataTimer = 1.0f;
    }
    // 3.
    expLineShowTime -= dt;
    if (expLineShowTime < 0 && expLineObjBool) {
        expLineObjBool = false;
        show(o.expLineObj, false);
    }
    // 4.
    nextInstantiateSk -= dt;
    // 5, 6. The modules check their own conditions (fishing started, fade direction set).
    runHook(Hook::Fishing, dt);
    runHook(Hook::LabFade, dt);
    // 7.
    networkSub -= dt;
    if (networkSub < 0) {
        networkSub = 5.0f;
        if (isConnected) emit("sub", Json::object());
    }
    // 8. The contracts timer lives with its panel.
    runHook(Hook::Contracts, dt);
    // 9.
    popupWindowActivateTime -= dt;
    canRunClassic = true;
    // 10.
    if (_thisPlayerScript && playerHP > 0 && joystickShootingMode) {
        runHook(Hook::AimAndShots, dt);
        show(o.fakeShootJoystick, !isShown(o.variableJoystickShooterBgObj));
    } else {
        show(o.fakeShootJoystick, false);
    }
    // 11, 12.
    runHook(Hook::DarkTiles, dt);
    runHook(Hook::BuildFrames, dt);
    // 13.
    if (reloadScene && !isSceneLoading) {
        udpThread = false;
        isSceneLoading = true;
        if (!engine().loadScene(reloadSceneType)) {
            // One attempt: the request is dropped, so a later one may try again.
            log::error("[game] cannot load the scene \"" + reloadSceneType + "\"");
            isSceneLoading = false;
            reloadScene = false;
        }
        return;
    }
    // 14.
    if (reconnectShow) show(o.reconnectObj, true);
    // 15.
    runHook(Hook::Raffle, dt);
    // 16.
    if (udpQueueSize() > kUdpQueueReloadLimit) {
        reloadScene = true;
        return;
    }
    // 17, 18.
    runHook(Hook::UdpDrain, dt);
    runHook(Hook::MovementInput, dt);
    // 19.
    if (pingStarted) {
        pingTime += dt;
        if (pingTime > 5.0f) {
            log::info("No answer");
            pingStarted = false;
            if (!isSceneLoading) {
                udpThread = false;
                reloadSceneType = "Lobby";
                reloadScene = true;
            }
        }
    }
    // 20.
    runHook(Hook::DropDestroyConfirm, dt);
    // 21.
    pingTimeCheck -= dt;
    if (pingTimeCheck < 0) pingAndOverlayCheck();
    // 22.
    if (cameraOpacity > 0) {
        cameraOpacity = fade(cameraOpacity, 0.4f, dt);
        setAlpha(o.respawnBackgroundImage, cameraOpacity);
    }
    // 23.
    targetTime -= dt;
    targetTutorial -= dt;
    newMailTipTimer -= dt;
    alertObjTimer -= dt;
    clanInviteTimer -= dt;
    targetNqTask -= dt;
    smileButtonCD -= dt;
    // 24.
    if (targetTutorial <= 0) {
        targetTutorial = 0.05f;
        runHook(Hook::TutorialTypewriter, dt);
    }
    // 25.
    if (targetNqTask <= 0) {
        targetNqTask = 0.03f;
        runHook(Hook::QuestTypewriter, dt);
    }
    // 26.
    if (targetTime <= 0) {
        runHook(Hook::RunTask, dt);
        targetTime = 0.1f;
        runHook(Hook::CraftArrows, dt);
        runHook(Hook::ArenaButton, dt);
        runHook(Hook::NewMailTip, dt);
        noticeObject();
        runHook(Hook::ClanPopup, dt);
    }
    // 27.
    if (alertOpacity > 0) {
        alertOpacity = fade(alertOpacity, 0.17f, dt);
        setAlpha(o.AlertInfo, alertOpacity);
        setAlpha(o.AlertInfoText, alertOpacity);
    }
    // 28.
    if (alertOkOpacity > 0) {
        alertOkOpacity = fade(alertOkOpacity, 0.15f, dt);
        setAlpha(o.AlertOk, alertOkOpacity);
        setAlpha(o.AlertOkText, alertOkOpacity);
    }
}

void TestSocketIO::securityCountdown(float dt) {
    securityNextStageTimer -= dt;
    if (securityNextStageTimer > 0) return;
    securityNextStageTimer = 1.0f;
    if (!isShown(objects_.securityPanel)) return;
    securityNextStageTime -= 1;
    const std::string lang = settingLang();
    if (securityNextStageTime <= 0) {
        setInteractable(objects_.securityNextButton, true);
        setText(objects_.securityNextAndTimer, byLang(lang, "Next", "Далее"));
    } else {
        setInteractable(objects_.securityNextButton, false);
        setText(objects_.securityNextAndTimer, std::string(byLang(lang, "Next (", "Далее (")) +
                                                   std::to_string(securityNextStageTime) + ")");
    }
}

void TestSocketIO::pingAndOverlayCheck() {
    ping1();
    pingTimeCheck = 2.0f;
    const int64_t t = now();
    bool stale;
    if (t - lastTimePingReceived > kStaleMillis) {
        stale = true;
    } else if (ConnectionStatus == "ok") {
        stale = t - lastTimePingReceivedUDP.load() > kStaleMillis;
    } else {
        stale = false;
    }
    show(objects_.reconnectObj, stale);
}

void TestSocketIO::noticeObject() {
    if (alertObjTimer > 0 && !alertObjBool) {
        alertObjBool = true;
        show(objects_.alertObj, true);
    }
    if (alertObjTimer <= 0 && alertObjBool) {
        alertObjBool = false;
        show(objects_.alertObj, false);
    }
}

}  // namespace rot::game
