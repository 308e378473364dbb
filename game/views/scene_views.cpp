// The game scene's own objects: connection screens, sectors panel, reconnect overlay, the corner
// buttons, the alert and ok lines, the respawn background and the mode groups. Later panels put
// their contents into the groups.
#include <string>

#include "game/views/scene_objects.h"
#include "game/views/view_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

namespace rot::game {

namespace {
using namespace view;

const Color kPanel = Color::rgba8(24, 28, 34, 235);
const Color kScreen = Color::rgba8(12, 14, 18, 255);
const Color kButton = Color::rgba8(148, 111, 24);
const Color kCard = Color::rgba8(40, 48, 58, 255);

// The scene's own texts: the start-up captions keep them in one language each.
constexpr const char* kConnectingTitle = "Loading...";
constexpr const char* kConnectingDescription =
    "If you see this message for longer than 10 seconds, check your internet connection or try "
    "restarting the game in 5 minutes.";
constexpr const char* kMainMenuTitle = "Главное меню";
constexpr const char* kTravel = "Отправиться";

ObjectHandle h(GameObject& o) {
    return o.handle();
}

void buildSectorsPanel(Engine& e, GameObject& canvas, SceneObjects& out) {
    GameObject& panel = image(e, canvas, "SectorsPanel", centred(1700, 760), kPanel);
    out.SectorsPanel = h(panel);
    const float cardW = 300, gap = 30;
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        const float x = (k - 2) * (cardW + gap);
        GameObject& card = image(e, panel, "Sector" + n, centred(cardW, 660, x, 0), kCard);
        // Row two: the sector's picture, a button of its own.
        GameObject& picture =
            button(e, card, "Sector" + n + "Button2", {{0.5f, 1}, {0.5f, 1}, {0, -190}, {260, 340}},
                   Color::rgba8(70, 84, 100), "sector" + n);
        out.sectorButton2[k] = h(picture);
        GameObject& name = label(e, card, "Sector" + n + "NameText", "",
                                 {{0.5f, 0}, {0.5f, 0}, {0, 230}, {280, 90}}, 34);
        out.sectorNameText[k] = h(name);
        // Row one: the travel button.
        GameObject& travel = button(e, card, "Sector" + n + "Button",
                                    {{0.5f, 0}, {0.5f, 0}, {0, 90}, {270, 90}}, kButton);
        out.sectorButton[k] = h(travel);
        GameObject& enter = label(e, travel, "Sector" + n + "Enter", kTravel, fill(), 32);
        out.sectorEnter[k] = h(enter);
    }
    panel.setActive(false);
}

void buildLines(Engine& e, GameObject& canvas, SceneObjects& out) {
    GameObject& alert = image(e, canvas, "AlertInfo", {{0.5f, 1}, {0.5f, 1}, {0, -170}, {1100, 70}},
                              Color::rgba8(150, 30, 30, 0));
    out.AlertInfo = h(alert);
    out.AlertInfoText = h(label(e, alert, "AlertInfoText", "", fill(), 30, {1, 1, 1, 0}));
    GameObject& ok = image(e, canvas, "AlertOk", {{0.5f, 1}, {0.5f, 1}, {0, -250}, {1100, 70}},
                           Color::rgba8(30, 120, 50, 0));
    out.AlertOk = h(ok);
    out.AlertOkText = h(label(e, ok, "AlertOkText", "", fill(), 30, {1, 1, 1, 0}));
}

void buildModeGroups(Engine& e, GameObject& canvas, SceneObjects& out) {
    GameObject& hud = holder(e, canvas, "HudGroups");
    for (int n : kClassicGroups) {
        GameObject& g = holder(e, hud, "refForClassic" + std::to_string(n));
        // Classic-only groups start hidden; the others show until "playerAdded" decides.
        g.setActive(n != 3 && n != 5 && n != 11);
        out.refForClassic[n] = h(g);
    }
    for (int n = 1; n <= 5; ++n)
        out.refForBedwars[n] = h(holder(e, hud, "refForBedwars" + std::to_string(n)));
    auto hidden = [&](const char* name) {
        GameObject& g = holder(e, hud, name);
        g.setActive(false);
        return h(g);
    };
    out.notifyListClassic = hidden("notifyListClassic");
    out.classicNight = hidden("classicNight");
    out.classicAttack = hidden("classicAttack");
    out.classicAttackItemSlot = h(holder(e, *out.classicAttack.get(), "classicAttackItemSlot"));
    GameObject& quick = holder(e, hud, "QuickSlotsItemSlot");
    for (int i = 0; i < 4; ++i) holder(e, quick, "QuickSlot" + std::to_string(i + 1));
    out.QuickSlotsItemSlot = h(quick);
    out.expLineObj = h(holder(e, hud, "expLineObj"));
    out.alertObj = hidden("alertObj");
    out.fakeShootJoystick = hidden("fakeShootJoystick");
    out.variableJoystickShooterBgObj = hidden("variableJoystickShooterBgObj");
}

void buildCornerButtons(Engine& e, GameObject& canvas, SceneObjects& out) {
    GameObject& menu =
        button(e, canvas, "MainMenuButton", {{0, 1}, {0, 1}, {150, -60}, {260, 80}}, kButton);
    out.MainMenuButton = h(menu);
    out.MainMenuTitle = h(label(e, menu, "MainMenuTitle", kMainMenuTitle, fill(), 28));
    GameObject& bw = button(e, canvas, "bedWarsButton", {{0, 1}, {0, 1}, {420, -60}, {240, 80}},
                            Color::rgba8(120, 40, 40), "bedwars");
    out.bedWarsButton = h(bw);
    GameObject& attack = image(e, canvas, "AttackSettingsPanel", centred(900, 600), kPanel);
    attack.setActive(false);
    out.AttackSettingsPanel = h(attack);
    out.pingStatsText =
        h(label(e, canvas, "pingStatsText", "", {{1, 1}, {1, 1}, {-90, -30}, {160, 50}}, 24));
}

void buildSecurityPanel(Engine& e, GameObject& canvas, SceneObjects& out) {
    GameObject& panel = image(e, canvas, "securityPanel", centred(1200, 700), kPanel);
    GameObject& next =
        button(e, panel, "securityNextButton", {{0.5f, 0}, {0.5f, 0}, {0, 80}, {320, 90}}, kButton);
    out.securityNextAndTimer = h(label(e, next, "securityNextAndTimer", "", fill(), 30));
    out.securityNextButton = h(next);
    out.securityPanel = h(panel);
    panel.setActive(false);
}

void buildScreens(Engine& e, GameObject& canvas, SceneObjects& out) {
    GameObject& connecting = image(e, canvas, "ConnectingScreen", fill(), kScreen);
    out.ConnectingScreen = h(connecting);
    out.ConnectingScreenTitle = h(label(e, connecting, "ConnectingScreenTitle", kConnectingTitle,
                                        centred(1400, 120, 0, 80), 56));
    out.ConnectingScreenDiscription =
        h(label(e, connecting, "ConnectingScreenDiscription", kConnectingDescription,
                centred(1400, 200, 0, -80), 30));
    connecting.setActive(false);

    GameObject& overlay = image(e, canvas, "reconnectObj", fill(), Color::rgba8(0, 0, 0, 170));
    GameObject& again = button(e, overlay, "reconnectButton", centred(480, 110), kButton);
    out.reconnectText = h(label(e, again, "reconnectText", "", fill(), 36));
    out.reconnectButton = h(again);
    out.reconnectObj = h(overlay);
    overlay.setActive(false);
}
}  // namespace

void buildSceneObjects(Engine& engine, GameObject& canvas, SceneObjects& out) {
    out.canvas = canvas.handle();
    // Back to front: later siblings draw over earlier ones.
    GameObject& respawn = image(engine, canvas, "respawnBackgroundImage", fill(), {0, 0, 0, 1});
    respawn.get<ui::Image>()->raycastTarget = false;
    out.respawnBackgroundImage = respawn.handle();
    buildModeGroups(engine, canvas, out);
    buildMovementHud(engine, canvas, out);
    buildCornerButtons(engine, canvas, out);
    out.panels = holder(engine, canvas, "Panels").handle();
    buildWindowHolders(engine, *out.panels.get(), out);
    // The sector choice happens over the loading screen, which goes with "playerAdded".
    out.loadingScreen = image(engine, canvas, "loadingScreen", fill(), kScreen).handle();
    buildSectorsPanel(engine, canvas, out);
    buildSecurityPanel(engine, canvas, out);
    buildLines(engine, canvas, out);
    buildScreens(engine, canvas, out);
}

}  // namespace rot::game
