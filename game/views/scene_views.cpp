// The game scene's own objects: connection screens, sectors panel, reconnect overlay, the corner
// buttons, the alert and ok lines, the respawn background and the mode groups. Later panels put
// their contents into the groups.
#include <string>

#include "game/views/scene_objects.h"
#include "game/views/view_handles.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

// Alpha 235 of 255 lets a little of the scene show through a window, while kScreen below is opaque
// and hides what it covers.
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

using views::h;

// A centred label over the whole of its parent.
ui::Label& caption(GameObject& parent, std::string name, std::string text, int fontSize) {
    return ui::label(parent, std::move(name), std::move(text), fontSize, ui::Align::Center);
}

using views::hidden;

// Builds five sector cards and stores the handles of each card's buttons and labels at the same
// index k of the arrays in `out`. Indexes run from 0 and object names from 1, so k = 0 belongs to
// Sector1 and its picture "sector1". The name labels start empty.
void buildSectorsPanel(GameObject& canvas, SceneObjects& out) {
    GameObject& panel =
        ui::panel(canvas, "SectorsPanel", at(Anchor::Center, {0, 0}, {1700, 760}), kPanel);
    out.SectorsPanel = h(panel);
    const float cardW = 300, gap = 30;
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        // Centres the row on the middle card: k - 2 runs from -2 to 2 and the step is 300 + 30 =
        // 330, giving -660, -330, 0, 330 and 660. The row takes 5 * 300 + 4 * 30 = 1620 of the
        // panel's 1700, so another number of cards needs another middle index and a new look at
        // this width.
        const float x = static_cast<float>(k - 2) * (cardW + gap);
        GameObject& card =
            ui::panel(panel, "Sector" + n, at(Anchor::Center, {x, 0}, {cardW, 660}), kCard);
        // Row two: the sector's picture, a button of its own.
        out.sectorButton2[k] =
            h(ui::imageButton(card, "Sector" + n + "Button2", "sector" + n,
                              at(Anchor::Top, {0, -20}, {260, 340}), Color::rgba8(70, 84, 100)));
        out.sectorNameText[k] =
            h(ui::label(card, "Sector" + n + "NameText", "", 34, ui::Align::Center,
                        at(Anchor::Bottom, {0, 185}, {280, 90})));
        // Row one: the travel button.
        ui::Button& travel = ui::imageButton(card, "Sector" + n + "Button", "",
                                             at(Anchor::Bottom, {0, 45}, {270, 90}), kButton);
        out.sectorButton[k] = h(travel);
        out.sectorEnter[k] = h(caption(travel.gameObject(), "Sector" + n + "Enter", kTravel, 32));
    }
    hidden(panel);
}

// Both notice lines are built active but with alpha 0 on the background and on the text, so they
// exist without being seen. Their red, green and blue are already final: showing a line means
// raising two alphas, the panel's and the label's.
void buildLines(GameObject& canvas, SceneObjects& out) {
    GameObject& alert = ui::panel(canvas, "AlertInfo", at(Anchor::Top, {0, -135}, {1100, 70}),
                                  Color::rgba8(150, 30, 30, 0));
    // The notice lines lie over the windows and take no pointers.
    alert.get<ui::Image>()->raycastTarget = false;
    out.AlertInfo = h(alert);
    ui::Label& alertText = caption(alert, "AlertInfoText", "", 30);
    alertText.color = {1, 1, 1, 0};
    out.AlertInfoText = h(alertText);
    // Sits 80 below the alert line, which is 70 high, so both can be visible at once with 10
    // between them.
    GameObject& ok = ui::panel(canvas, "AlertOk", at(Anchor::Top, {0, -215}, {1100, 70}),
                               Color::rgba8(30, 120, 50, 0));
    ok.get<ui::Image>()->raycastTarget = false;
    out.AlertOk = h(ok);
    ui::Label& okText = caption(ok, "AlertOkText", "", 30);
    okText.color = {1, 1, 1, 0};
    out.AlertOkText = h(okText);
}

// Builds the groups under one full-size holder, HudGroups. The order inside matters twice:
// classicAttackItemSlot is a child of classicAttack and QuickSlotsItemSlot a child of
// refForClassic[3], and both parents are fetched through handles stored earlier in this function.
void buildModeGroups(GameObject& canvas, SceneObjects& out) {
    GameObject& hud = ui::panel(canvas, "HudGroups", ui::fill());
    for (int n : kClassicGroups) {
        GameObject& g = ui::panel(hud, "refForClassic" + std::to_string(n), ui::fill());
        // Classic-only groups start hidden; the others show until "playerAdded" decides.
        g.setActive(n != 3 && n != 5 && n != 11);
        // The group's number is itself the index, so refForClassic has to reach the largest number
        // in kClassicGroups.
        out.refForClassic[n] = h(g);
    }
    // Group numbers start at 1, so refForBedwars needs six elements, and element 0 is not written
    // here.
    for (int n = 1; n <= 5; ++n)
        out.refForBedwars[n] = h(ui::panel(hud, "refForBedwars" + std::to_string(n), ui::fill()));
    auto group = [&](const char* name) { return h(hidden(ui::panel(hud, name, ui::fill()))); };
    // The notification rows stack downwards from the top, the newest first.
    GameObject& notices =
        hidden(ui::panel(hud, "notifyListClassic", at(Anchor::TopRight, {-20, -170}, {620, 560})));
    notices.add<ui::VerticalLayoutGroup>().spacing = 6;
    out.notifyListClassic = h(notices);
    out.classicNight = group("classicNight");
    // Classic mode's hands and quick slots; the pocket snapshot fills their item slots.
    out.classicAttack =
        h(hidden(ui::panel(hud, "classicAttack", at(Anchor::BottomRight, {-420, 40}, {130, 130}))));
    out.classicAttackItemSlot =
        h(ui::panel(*out.classicAttack.get(), "classicAttackItemSlot", ui::fill()));
    // get() is dereferenced without a check because the loop above has stored this handle, which
    // requires 3 to be among kClassicGroups. As a child of group 3, the bar appears and disappears
    // with that group.
    GameObject& quick = ui::panel(*out.refForClassic[3].get(), "QuickSlotsItemSlot",
                                  at(Anchor::Bottom, {0, 40}, {460, 106}));
    auto& row = quick.add<ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    // The four slots share the width left by three gaps: 460 - 3 * 12 = 424, or 106 each, which
    // equals the bar's height and makes them square.
    row.childForceExpandWidth = true;
    for (int i = 0; i < 4; ++i) ui::panel(quick, "QuickSlot" + std::to_string(i + 1), ui::fill());
    out.QuickSlotsItemSlot = h(quick);
    out.expLineObj = h(ui::panel(hud, "expLineObj", ui::fill()));
    GameObject& notice = hidden(ui::panel(hud, "alertObj", at(Anchor::Top, {0, -300}, {1100, 200}),
                                          Color::rgba8(20, 24, 30, 230)));
    out.alertENText = h(caption(notice, "alertENText", "", 32));
    out.alertObj = h(notice);
    // The shoot stick's resting picture, where its background rests.
    GameObject& fakeShoot =
        hidden(ui::panel(hud, "fakeShootJoystick", at(Anchor::BottomRight, {-170, 120}, {260, 260}),
                         Color::rgba8(255, 255, 255, 60)));
    // Lets touches on the picture pass to what lies behind it.
    fakeShoot.get<ui::Image>()->raycastTarget = false;
    out.fakeShootJoystick = h(fakeShoot);
    out.variableJoystickShooterBgObj = group("variableJoystickShooterBgObj");
}

void buildCornerButtons(GameObject& canvas, SceneObjects& out) {
    ui::Button& menu = ui::imageButton(canvas, "MainMenuButton", "",
                                       at(Anchor::TopLeft, {20, -20}, {260, 80}), kButton);
    out.MainMenuButton = h(menu);
    out.MainMenuTitle = h(caption(menu.gameObject(), "MainMenuTitle", kMainMenuTitle, 28));
    out.bedWarsButton =
        h(ui::imageButton(canvas, "bedWarsButton", "bedwars",
                          at(Anchor::TopLeft, {300, -20}, {240, 80}), Color::rgba8(120, 40, 40)));
    out.AttackSettingsPanel = h(hidden(
        ui::panel(canvas, "AttackSettingsPanel", at(Anchor::Center, {0, 0}, {900, 600}), kPanel)));
    out.pingStatsText = h(ui::label(canvas, "pingStatsText", "", 24, ui::Align::Center,
                                    at(Anchor::TopRight, {-10, -5}, {160, 50})));
}

void buildSecurityPanel(GameObject& canvas, SceneObjects& out) {
    GameObject& panel =
        ui::panel(canvas, "securityPanel", at(Anchor::Center, {0, 0}, {1200, 700}), kPanel);
    ui::Button& next = ui::imageButton(panel, "securityNextButton", "",
                                       at(Anchor::Bottom, {0, 35}, {320, 90}), kButton);
    out.securityNextAndTimer = h(caption(next.gameObject(), "securityNextAndTimer", "", 30));
    out.securityNextButton = h(next);
    out.securityPanel = h(hidden(panel));
}

// Two full-size covers, both hidden once built. ConnectingScreen is opaque; reconnectObj has alpha
// 170 of 255, about two thirds, so the scene stays visible but darkened. The reconnect overlay is
// the later sibling and draws over the connecting screen if both are shown.
void buildScreens(GameObject& canvas, SceneObjects& out) {
    GameObject& connecting = ui::panel(canvas, "ConnectingScreen", ui::fill(), kScreen);
    out.ConnectingScreen = h(connecting);
    out.ConnectingScreenTitle =
        h(ui::label(connecting, "ConnectingScreenTitle", kConnectingTitle, 56, ui::Align::Center,
                    at(Anchor::Center, {0, 80}, {1400, 120})));
    out.ConnectingScreenDiscription =
        h(ui::label(connecting, "ConnectingScreenDiscription", kConnectingDescription, 30,
                    ui::Align::Center, at(Anchor::Center, {0, -80}, {1400, 200})));
    ui::spinner(connecting, "ConnectingScreenIndicator", at(Anchor::Center, {0, -260}, {120, 120}));
    hidden(connecting);

    GameObject& overlay = ui::panel(canvas, "reconnectObj", ui::fill(), Color::rgba8(0, 0, 0, 170));
    ui::Button& again = ui::imageButton(overlay, "reconnectButton", "",
                                        at(Anchor::Center, {0, 0}, {480, 110}), kButton);
    out.reconnectText = h(caption(again.gameObject(), "reconnectText", "", 36));
    out.reconnectButton = h(again);
    out.reconnectObj = h(hidden(overlay));
}
}  // namespace

// Fills `out` with the handles of the scene's objects, so it has to run before code that reads
// them. The order of the calls is the drawing order, and moving one changes what covers what.
void buildSceneObjects(Engine& engine, GameObject& canvas, SceneObjects& out) {
    out.canvas = canvas.handle();
    // Back to front: later siblings draw over earlier ones.
    GameObject& respawn = ui::panel(canvas, "respawnBackgroundImage", ui::fill(), {0, 0, 0, 1});
    // The black background covers the whole canvas, so it must not take pointers itself.
    respawn.get<ui::Image>()->raycastTarget = false;
    out.respawnBackgroundImage = respawn.handle();
    buildModeGroups(canvas, out);
    buildMovementHud(engine, canvas, out);
    buildCornerButtons(canvas, out);
    // The handle is stored first because the next call builds the window holders under this
    // object. Windows placed here cover the HUD and the corner buttons, but not the loading
    // screen, the sectors panel or the notice lines, which come later.
    out.panels = ui::panel(canvas, "Panels", ui::fill()).handle();
    buildWindowHolders(*out.panels.get(), out);
    // The sector choice happens over the loading screen, which goes with "playerAdded".
    out.loadingScreen = ui::panel(canvas, "loadingScreen", ui::fill(), kScreen).handle();
    buildSectorsPanel(canvas, out);
    buildSecurityPanel(canvas, out);
    buildLines(canvas, out);
    // Comes last so that the connecting and reconnect screens cover everything else, the notice
    // lines included.
    buildScreens(canvas, out);
}

}  // namespace rot::game
