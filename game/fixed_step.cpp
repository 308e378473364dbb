// The fixed-step routine: the heartbeat of the game scene, in one fixed order. A step that loads a
// scene or finds the UDP queue overfull ends at that point.
#include <algorithm>
#include <string>

#include "game/test_socket_io.h"
#include "game/udp_link.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot::game {

namespace {
constexpr size_t kUdpQueueReloadLimit = 700;
constexpr int64_t kStaleMillis = 5000;
}  // namespace

void TestSocketIO::fixedUpdate() {
    const float dt = engine().deltaTime();
    const SceneObjects& o = objects_;
    Timers& t = timers;

    securityCountdown(dt);
    runHook(Hook::UdpWatchdog, dt);
    // The experience line hides once its time is out.
    t.expLineShowTime -= dt;
    if (t.expLineShowTime < 0 && t.expLineObjBool) {
        t.expLineObjBool = false;
        show(o.expLineObj, false);
    }
    t.nextInstantiateSk -= dt;
    runHook(Hook::Fishing, dt);
    runHook(Hook::LabFade, dt);
    // "sub" every 5 s while connected.
    t.networkSub -= dt;
    if (t.networkSub < 0) {
        t.networkSub = 5.0f;
        if (connection.isConnected) emit("sub", Json::object());
    }
    runHook(Hook::Contracts, dt);
    // The popup click guard; the aim step may forbid classic running again.
    dialogs_.countDownGuard(dt);
    control.canRunClassic = true;
    // The aim and shot step, and the stand-in of the shoot stick.
    const OwnAvatarView& own = ownAvatar();
    if (own._thisPlayerScript && own.playerHP > 0 && control.joystickShootingMode) {
        runHook(Hook::AimAndShots, dt);
        show(o.fakeShootJoystick, !isShown(o.variableJoystickShooterBgObj));
    } else {
        show(o.fakeShootJoystick, false);
    }
    runHook(Hook::DarkTiles, dt);
    runHook(Hook::BuildFrames, dt);
    // A pending scene reload ends the step.
    if (connection.reloadScene && !connection.isSceneLoading) {
        connection.udpThread = false;
        connection.isSceneLoading = true;
        if (!engine().loadScene(connection.reloadSceneType)) {
            // One attempt: the request is dropped, so a later one may try again.
            log::error("[game] cannot load the scene \"" + connection.reloadSceneType + "\"");
            connection.isSceneLoading = false;
            connection.reloadScene = false;
        }
        return;
    }
    if (connection.reconnectShow) show(o.reconnectObj, true);
    runHook(Hook::Raffle, dt);
    // An overfull UDP queue requests a reload and ends the step.
    if (udp_ && udp_->waiting() > kUdpQueueReloadLimit) {
        connection.reloadScene = true;
        return;
    }
    runHook(Hook::UdpDrain, dt);
    runHook(Hook::MovementInput, dt);
    connectTimeOut(dt);
    runHook(Hook::DropDestroyConfirm, dt);
    // "ping1" and the reconnect overlay every 2 s.
    t.pingTimeCheck -= dt;
    if (t.pingTimeCheck < 0) pingAndOverlayCheck();
    // The respawn background fades out.
    if (t.cameraOpacity > 0) {
        t.cameraOpacity = std::max(0.0f, t.cameraOpacity - 0.4f * dt);
        setAlpha(o.respawnBackgroundImage, t.cameraOpacity);
    }
    // Countdowns: the task tick's here, the modules' in their piece.
    t.targetTime -= dt;
    runHook(Hook::Countdowns, dt);
    rows.smileButtonCD -= dt;
    runHook(Hook::TutorialTypewriter, dt);
    runHook(Hook::QuestTypewriter, dt);
    taskTick(dt);
    dialogs_.fadeLines(dt);
}

void TestSocketIO::securityCountdown(float dt) {
    Timers& t = timers;
    t.securityNextStageTimer -= dt;
    if (t.securityNextStageTimer > 0) return;
    t.securityNextStageTimer = 1.0f;
    if (!isShown(objects_.securityPanel)) return;
    t.securityNextStageTime -= 1;
    const Language l = currentLanguage();
    if (t.securityNextStageTime <= 0) {
        setInteractable(objects_.securityNextButton, true);
        setText(objects_.securityNextAndTimer, byLanguage(l, "Next", "Далее"));
    } else {
        setInteractable(objects_.securityNextButton, false);
        setText(objects_.securityNextAndTimer, std::string(byLanguage(l, "Next (", "Далее (")) +
                                                   std::to_string(t.securityNextStageTime) + ")");
    }
}

void TestSocketIO::connectTimeOut(float dt) {
    if (!connection.pingStarted) return;
    connection.pingTime += dt;
    if (connection.pingTime <= 5.0f) return;
    log::info("No answer");
    connection.pingStarted = false;
    if (!connection.isSceneLoading) {
        connection.udpThread = false;
        connection.reloadSceneType = "Lobby";
        connection.reloadScene = true;
    }
}

void TestSocketIO::pingAndOverlayCheck() {
    ping1();
    timers.pingTimeCheck = 2.0f;
    const int64_t t = now();
    bool stale;
    if (t - connection.lastTimePingReceived > kStaleMillis) {
        stale = true;
    } else if (udp_ && udp_->status() == UdpStatus::Ok) {
        stale = t - udp_->lastSignMillis() > kStaleMillis;
    } else {
        stale = false;
    }
    show(objects_.reconnectObj, stale);
}

void TestSocketIO::taskTick(float dt) {
    if (timers.targetTime > 0) return;
    runHook(Hook::RunTask, dt);
    timers.targetTime = 0.1f;
    for (Hook piece : {Hook::CraftArrows, Hook::ArenaButton, Hook::NewMailTip, Hook::NoticeObject,
                       Hook::ClanPopup})
        runHook(piece, dt);
}

}  // namespace rot::game
