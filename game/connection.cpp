// The controller's own server events: login, ping, connection errors, sectors, "playerAdded",
// "bounds" and the "srvRdy" redirect; and the buttons of the connection screens.
#include <string>

#include "game/redirect.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/draw/camera.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

namespace {
// Each bound the body carries, truncated to an integer.
void applyBounds(const Json& d, TestSocketIO::Mode& m) {
    // A bound the body lacks keeps its earlier value, so a body with only "maxX" moves just that
    // edge.
    if (auto v = getInt(d, "minX")) m.minX = *v;
    if (auto v = getInt(d, "minY")) m.minY = *v;
    if (auto v = getInt(d, "maxX")) m.maxX = *v;
    if (auto v = getInt(d, "maxY")) m.maxY = *v;
}
}  // namespace

// The usual path runs from "welcome", which sends the login as "newPlayer", to "playerAdded",
// which fills in the mode and uncovers the scene. "srvRdy" leaves that path by asking for a scene
// reload.
void TestSocketIO::bindOwnEvents(EventBinder& b) {
    b.ignore("open");
    b.ignore("boop");
    b.bind("pong1", [this](const Json* d) { TestPing(d); });
    b.bind("welcome", [this](const Json* d) { Welcome(d); });
    // Connection errors raise the reconnect overlay for the rest of the scene.
    for (const char* error : {"error", "close", "closed"})
        b.bind(error, [this](const Json*) { connection.reconnectShow = true; });
    b.bind("playerAdded", [this](const Json* d) { PlayerAdded(d); });
    b.bind("bounds", [this](const Json* d) { bounds(d); });
    b.bind("sectors", [this](const Json* d) { sectors(d); });
    b.bind("srvRdy", [this](const Json* d) { srvRdy(d); });
}

void TestSocketIO::bindOwnButtons() {
    onClick(objects_.reconnectButton, [this] { reconnectButtonClicked(); });
    onClick(objects_.MainMenuButton, [this] { mainMenuButtonClicked(); });
    onClick(objects_.bedWarsButton, [this] {
        bedWarsSwitch();
        playClickSound();
    });
    for (int k = 0; k < 5; ++k) {
        // k is captured by value, so each handler keeps its own sector number after the loop ends.
        // Both buttons of a sector share one handler.
        auto enter = [this, k] {
            connectSector(k);
            playClickSound();
        };
        onClick(objects_.sectorButton[k], enter);
        onClick(objects_.sectorButton2[k], enter);
    }
}

void TestSocketIO::Welcome(const Json*) {
    connection.isConnected = true;
    startRoutine(BeepBoop());
    connection.pingStarted = false;
}

// The login is kept as JSON text and parsed here, so "newPlayer" carries an object. Text that
// parses to something else, such as an array, is logged and not sent.
Routine TestSocketIO::BeepBoop() {
    if (auto login = parseJson(connection.encodedString); login && login->is_object()) {
        emit("newPlayer", *login);
    } else {
        log::error("[SocketIO] the login text is not a JSON object; \"newPlayer\" not sent");
    }
    // This await makes the function a coroutine. Without it the body would be a plain function
    // that returns no Routine.
    co_await nextFrame();
}

void TestSocketIO::TestPing(const Json*) {
    // The time is recorded for every pong, even when no round trip can be drawn yet.
    connection.lastTimePingReceived = now();
    // Before the first "ping1" there is no round trip to show.
    if (pingSent_) setText(objects_.pingStatsText, std::to_string(now() - connection.pingTimer));
}

void TestSocketIO::sectors(const Json*) {
    show(objects_.SectorsPanel, true);
    show(objects_.ConnectingScreen, false);
}

// The modules' parts of "playerAdded" (the UDP channel, the classic avatar template, a listed own
// avatar, the quest list in bed wars) run after this, in module order.
void TestSocketIO::PlayerAdded(const Json* data) {
    // Without a body nothing below runs, so the connecting and loading screens stay as they are.
    if (!data) return;
    const Json& d = *data;
    const SceneObjects& o = objects_;

    // Only the key is looked for; its value is not read. Without it, the mode and these objects
    // are left alone.
    if (has(d, "bedwars")) {
        mode.isBedwars = true;
        for (int n = 1; n <= 5; ++n) show(o.refForBedwars[n], false);
    }

    if (has(d, "classic")) {
        mode.isClassic = true;
        // The scale goes to three places: the stored setting, the controller's own value and the
        // live camera, which may not exist yet.
        settings_->setFloat("cameraScale", 7.0f);
        camera.camScale = 7.0f;
        if (Camera* cam = mainCamera()) cam->orthographicSize = 7.0f;
        for (int n : {1, 2, 4, 6, 7, 8, 9, 10, 12}) show(o.refForClassic[n], false);
        for (int n : {3, 5, 11}) show(o.refForClassic[n], true);
        // Follows the visibility of object 11 and is set in both branches; change the two
        // together.
        mode.refForClassic11Bool = true;
        show(o.refForClassic[15], false);
        show(o.notifyListClassic, true);
        show(o.refForClassic[17], false);
        show(o.refForClassic[18], false);
        show(o.classicNight, true);
        mode.classicNightBool = true;
        show(o.classicAttack, true);
    } else {
        // Objects 1 to 12 are set explicitly in both branches, each to the opposite state, so the
        // result does not depend on how they stood before the event.
        for (int n : {1, 2, 4, 6, 7, 8, 9, 10, 12}) show(o.refForClassic[n], true);
        for (int n : {3, 5, 11}) show(o.refForClassic[n], false);
        mode.refForClassic11Bool = false;
        show(o.classicNight, false);
        mode.classicNightBool = false;
        show(o.classicAttack, false);
        show(o.notifyListClassic, false);
    }

    mode.isPlayerAdded = true;
    callTask("gd");

    // A missing id keeps the old playerID silently; one that is present but unreadable keeps it
    // too, with a warning.
    if (auto id = getId(d, "unit_id")) {
        mode.playerID = *id;
    } else if (has(d, "unit_id")) {
        log::warning("[SocketIO] \"playerAdded\": \"unit_id\" is not an id");
    }

    if (has(d, "homezone")) dialogs_.tutorialPointer("right", "travel3");

    // Reads the same four keys as the "bounds" event, so the limits can arrive with either.
    applyBounds(d, mode);

    // A missing "arenaSub" compares unequal to 1, so "arenaLvl" is then not read. The exact
    // comparison works because a float holds 1 exactly.
    if (getFloat(d, "arenaSub") == 1.0f) {
        if (auto lvl = getInt(d, "arenaLvl")) mode.arenaLvl = *lvl;
    }

    show(o.ConnectingScreen, false);
    show(o.loadingScreen, false);
}

void TestSocketIO::bounds(const Json* data) {
    if (data) applyBounds(*data, mode);
}

void TestSocketIO::srvRdy(const Json* data) {
    log::info("[SocketIO] srvMsg received: srvRdy " +
              (data ? previewJson(*data, log::kPreviewBytes) : std::string()));
    if (!data) return;

    std::string why;
    // The reload is requested only once applyRedirect() has accepted the body. A refused one
    // leaves the current scene running and logs the reason.
    if (!applyRedirect(*settings_, *data, build_.testMode, build_.productDomain, &why)) {
        log::warning("[SocketIO] \"srvRdy\" ignored: " + why);
        return;
    }
    reloadRequest("scene11", true);
}

}  // namespace rot::game
