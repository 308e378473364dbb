// The HUD's elements: mode canvases, the icons and badges the snapshot switches, the timers, the
// target panel, the build frames and the trader panel. Pictures are placeholder sprites named by
// their element.
#include <string>

#include "game/components/time_to_text.h"
#include "game/hud/hud_objects.h"
#include "game/views/palette.h"
#include "game/views/scene_objects.h"
#include "game/views/view_handles.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {

using ui::Anchor;
using ui::at;

// Shared backing of the top-row panels, the battle timer, the target and interaction panels and
// the teleport cooldown; alpha 210 of 255 lets a little of the scene through.
const Color kPanel = Color::rgba8(20, 24, 30, 210);
using palette::kClear;

using views::h;
using views::hidden;

// A picture named by its element, hidden until the snapshot shows it.
GameObject& icon(GameObject& parent, const std::string& name, const ui::Placement& where) {
    // The name serves both as object name and as sprite name, so renaming an element here also
    // changes the picture it asks for.
    return hidden(ui::image(parent, name, name, where).gameObject());
}

// The label starts empty but not hidden: it shows nothing until a text is written, and its
// visibility follows its parent. By default it fills that parent.
GameObject& text(GameObject& parent, const std::string& name, int size,
                 const ui::Placement& where = ui::fill(), ui::Align align = ui::Align::Center) {
    return ui::label(parent, name, "", size, align, where).gameObject();
}

// A panel of the top row: a picture and a text; `textOut` gets the text.
GameObject& textPanel(GameObject& parent, const std::string& name, const std::string& textName,
                      float x, ObjectHandle& textOut) {
    // Icon and label are children of the hidden panel, so switching the panel switches both.
    // Panels are 240 wide, so callers must keep their `x` values at least that far apart: -480 and
    // -230 leave a gap of 10.
    GameObject& panel =
        hidden(ui::panel(parent, name, at(Anchor::Top, {x, -70}, {240, 80}), kPanel));
    ui::image(panel, name + "Icon", name, at(Anchor::Left, {10, 0}, {60, 60}));
    GameObject& label = text(panel, textName, 30, at(Anchor::Right, {-10, 0}, {150, 60}));
    textOut = h(label);
    return panel;
}

// The right-hand columns of event icons, top to bottom.
ui::Placement column(int column, int row) {
    // Column 0 is the rightmost and higher columns move left. A step of 120 for a 100 wide icon
    // leaves 20 between neighbours: column 1, row 2 gives (-140, -440).
    return at(Anchor::TopRight, {-20.0f - 120.0f * column, -200.0f - 120.0f * row}, {100, 100});
}

// The three canvases are siblings that each fill `panels`, and the normal one alone starts
// visible. Whatever is built under a canvas disappears with it, so an element needed in two modes
// can't live in just one of them.
void buildModes(GameObject& panels, HudObjects& out) {
    GameObject& normal = ui::panel(panels, "normalModeCanvas", ui::fill());
    out.normalModeCanvas = h(normal);
    GameObject& battle = hidden(ui::panel(panels, "battleModeCanvas", ui::fill()));
    out.battleModeCanvas = h(battle);
    GameObject& battleTimer =
        ui::panel(battle, "battleModeTimerPanel", at(Anchor::Top, {0, -110}, {220, 70}), kPanel);
    GameObject& timer = text(battleTimer, "battleModeTimer", 36);
    // The component sits on the label's own object, so the single handle stored below reaches both
    // the text and its timeToText.
    timer.add<timeToText>();
    out.battleModeTimer = h(timer);

    GameObject& fishing = hidden(ui::panel(panels, "fishingModeCanvas", ui::fill()));
    out.fishingModeCanvas = h(fishing);
    // The fishing screen's own controls come with the fishing window.
}

void buildIcons(GameObject& n, HudObjects& out) {
    out.pumpkinKioskOpen = h(icon(n, "pumpkinKioskOpen", column(0, 0)));
    GameObject& bike = hidden(ui::panel(n, "joinBikeObj", column(0, 1)));
    out.joinBikeObj = h(bike);
    out.joinBikeImage = h(ui::image(bike, "joinBikeImage", "", ui::fill()));
    ui::image(bike, "joinBikeIcon", "joinBike", ui::fill(12));
    // Created last, after the picture and the icon inset by 12, so that the clear button lies over
    // both and takes the tap.
    out.joinBikeButton = h(ui::imageButton(bike, "joinBikeButton", "", ui::fill(), kClear));
    // Ties a HudObjects field to its object name and grid slot, so that one loop can build and
    // store the plain icons. A new row needs a free slot; (0, 0) and (0, 1) are already taken by
    // the kiosk and the bike above.
    struct Icon {
        ObjectHandle HudObjects::*handle;
        const char* name;
        int column, row;
    };
    const Icon icons[] = {
        {&HudObjects::openSmilesObj, "openSmilesObj", 0, 3},
        {&HudObjects::pumpOpenLabObj, "pumpOpenLabObj", 0, 4},
        {&HudObjects::limitedOffer2Alert, "limitedOffer2Alert", 0, 5},
        {&HudObjects::travelBaseButtonObj, "travelBaseButtonObj", 1, 0},
        {&HudObjects::muteChatStatusObj, "muteChatStatusObj", 1, 1},
        {&HudObjects::editButtonObj, "editButtonObj", 1, 2},
        {&HudObjects::CampDetailsObj, "CampDetailsObj", 1, 3},
        {&HudObjects::captureButtonObj, "captureButtonObj", 1, 4},
        {&HudObjects::callPetQuickObj, "callPetQuickObj", 1, 5},
        {&HudObjects::fishingButtonObj, "fishingButtonObj", 2, 5},
    };
    // This loop must run before the two buttons below, which dereference CampDetailsObj and
    // captureButtonObj without a null test to use them as parents.
    for (const Icon& i : icons) out.*i.handle = h(icon(n, i.name, column(i.column, i.row)));
    // The clan camp's two blocks take a tap.
    out.openCampDetails =
        h(ui::imageButton(*out.CampDetailsObj.get(), "openCampDetails", "", ui::fill(), kClear));
    out.captureButton =
        h(ui::imageButton(*out.captureButtonObj.get(), "captureButton", "", ui::fill(), kClear));

    // Notification ticks beside the main menu button.
    out.tickTrade = h(icon(n, "tickTrade", at(Anchor::TopLeft, {250, -15}, {30, 30})));
    // The ticks are 30 high at steps of 35 (-15, -50, -85), which leaves 5 between them. Each has
    // a fixed place, so a hidden tick leaves its gap and the others don't move up.
    out.tickClan = h(icon(n, "tickClan", at(Anchor::TopLeft, {250, -50}, {30, 30})));
    out.tickParty = h(icon(n, "tickParty", at(Anchor::TopLeft, {250, -85}, {30, 30})));
}

// Unlike the four panels that follow, attackSwitchTimer is a bare label with no backing and isn't
// hidden; clearing its text is enough to make it vanish.
void buildTimers(GameObject& n, HudObjects& out) {
    out.attackSwitchTimer =
        h(text(n, "attackSwitchTimer", 26, at(Anchor::Top, {-110, -20}, {640, 44})));
    out.plentyModeObj =
        h(textPanel(n, "plentyModeObj", "plentyModeTime", -480, out.plentyModeTime));
    // The handle can be dereferenced here because textPanel has just filled it. Of the four
    // top-row panels this one alone gets a timeToText; the others have plain labels whose text
    // must be written from outside.
    out.plentyModeTime.get()->add<timeToText>();
    out.nsTimeleftPanel =
        h(textPanel(n, "nsTimeleftPanel", "nsTimeleftPanelText", -230, out.nsTimeleftPanelText));
    out.pumpkinEventObj =
        h(textPanel(n, "pumpkinEventObj", "pumpkinEventTime", 230, out.pumpkinEventTime));
    out.saleObj = h(textPanel(n, "saleObj", "saleTime", 480, out.saleTime));
}

// An aura button with its cooldown overlay and number; the button takes the tap over both.
void aura(GameObject& n, const std::string& name, float x, ObjectHandle& obj, ObjectHandle& cd,
          ObjectHandle& cdText, ObjectHandle& button) {
    // The holder carries everything else, and its overlay is hidden separately, so a running
    // cooldown is seen only while both are shown. For "healingAura" the objects are
    // healingAuraObj, healingAuraCd, healingAuraCdText and the button healingAura itself.
    GameObject& holder = icon(n, name + "Obj", at(Anchor::BottomRight, {x, 430}, {110, 110}));
    GameObject& overlay =
        hidden(ui::panel(holder, name + "Cd", ui::fill(), Color::rgba8(0, 0, 0, 150)));
    cdText = h(text(overlay, name + "CdText", 40));
    button = h(ui::imageButton(holder, name, "", ui::fill(), kClear));
    obj = h(holder);
    cd = h(overlay);
}

// Elements are placed from the bottom right corner, apart from the target panel, which hangs from
// the top. The auras at -420 and -550 are 110 wide, which leaves 20 between them.
void buildCombat(GameObject& n, HudObjects& out) {
    aura(n, "healingAura", -420, out.healingAuraObj, out.healingAuraCd, out.healingAuraCdText,
         out.healingAura);
    aura(n, "armorAura", -550, out.armorAuraObj, out.armorAuraCd, out.armorAuraCdText,
         out.armorAura);

    // Here the button itself is the container, in contrast to the auras: picture, cooldown overlay
    // and count are its children, and it starts visible.
    ui::Button& roll =
        ui::imageButton(n, "rollingButton", "", at(Anchor::BottomRight, {-430, 120}, {130, 130}));
    out.rollingButton = h(roll);
    out.rollButtonImage =
        h(ui::image(roll.gameObject(), "rollButtonImage", "normalSpell", ui::fill()));
    GameObject& rollCd =
        hidden(ui::panel(roll.gameObject(), "rollCDObj", ui::fill(), Color::rgba8(0, 0, 0, 150)));
    // The overlay has its own smaller picture, starting from the same sprite as rollButtonImage.
    // They are separate images, so changing one leaves the other as it was.
    out.rollCdButtonImage = h(ui::image(rollCd, "rollCdButtonImage", "normalSpell", ui::fill(20)));
    out.rollCDText = h(text(rollCd, "rollCDText", 44));
    out.rollCDObj = h(rollCd);
    // Parented to the button and not to the overlay, so the count stays on screen when the
    // cooldown is hidden.
    out.flipsAmount =
        h(text(roll.gameObject(), "flipsAmount", 28, at(Anchor::BottomRight, {0, 0}, {50, 40})));

    // The cooldown covers the teleport button while it runs.
    const ui::Placement teleportPlace = at(Anchor::BottomRight, {-570, 120}, {130, 130});
    out.teleportButton = h(ui::imageButton(n, "teleportButton", "teleport", teleportPlace));
    // A sibling of the button at the same place, not its child, so hiding teleportButton doesn't
    // hide a running cooldown. The panel repeats the teleport picture because its own backing
    // covers the button's.
    GameObject& tp = hidden(ui::panel(n, "teleportCDObj", teleportPlace, kPanel));
    ui::image(tp, "teleportIcon", "teleport", ui::fill(20));
    out.teleportCDText = h(text(tp, "teleportCDText", 44));
    out.teleportCDObj = h(tp);

    // Continues the row of 130 wide controls at -430 and -570 in steps of 140, which leaves 10
    // between them.
    GameObject& cd = hidden(ui::panel(n, "cdObj", at(Anchor::BottomRight, {-710, 120}, {130, 130}),
                                      Color::rgba8(0, 0, 0, 150)));
    text(cd, "cdText", 40);
    out.cdObj = h(cd);

    // The handle names the whole 640 by 540 area, not the 260 pad drawn faintly at its centre, so
    // switching it switches both.
    GameObject& shooter = hidden(
        ui::panel(n, "variableJoystickShooterObj", at(Anchor::BottomRight, {0, 0}, {640, 540})));
    ui::image(shooter, "variableJoystickShooterPad", "shootStick",
              at(Anchor::Center, {0, 0}, {260, 260}), Color::rgba8(255, 255, 255, 60));
    out.variableJoystickShooterObj = h(shooter);

    GameObject& target =
        hidden(ui::panel(n, "targetPanel", at(Anchor::Top, {0, -345}, {520, 130}), kPanel));
    out.targetPanelTitle =
        h(text(target, "targetPanelTitle", 30, at(Anchor::Top, {0, -8}, {500, 40})));
    GameObject& bar = ui::panel(target, "targetPanelHpBack", at(Anchor::Center, {0, -4}, {480, 28}),
                                Color::rgba8(60, 20, 20));
    ui::Image& fill =
        ui::image(bar, "targetPanelHpLine", "", ui::fill(), Color::rgba8(200, 40, 40));
    // With a horizontal fill, health can be shown as a share of the width without resizing the
    // element: half health covers 240 of the bar's 480, and the dark red back shows in the rest.
    fill.fillMethod = ui::FillMethod::Horizontal;
    out.targetPanelHpLine = h(fill);
    out.targetPanelHpValue = h(text(bar, "targetPanelHpValue", 22));
    // Icon and number are siblings, so hiding an icon leaves its number; the text has to be
    // cleared too. The icon ends at 20 + 36 = 56, 6 before the number at 62, and the damage pair
    // keeps the same spacing from 200.
    out.armorIcon = h(icon(target, "armorIcon", at(Anchor::BottomLeft, {20, 6}, {36, 36})));
    out.armorValue = h(text(target, "armorValue", 24, at(Anchor::BottomLeft, {62, 6}, {100, 36}),
                            ui::Align::Left));
    out.dmgIcon = h(icon(target, "dmgIcon", at(Anchor::BottomLeft, {200, 6}, {36, 36})));
    out.dmgValue = h(
        text(target, "dmgValue", 24, at(Anchor::BottomLeft, {242, 6}, {100, 36}), ui::Align::Left));
    out.targetPanel = h(target);
}

void buildInteract(GameObject& n, HudObjects& out) {
    GameObject& panel =
        hidden(ui::panel(n, "interactObj", at(Anchor::Bottom, {0, 170}, {620, 150}), kPanel));
    out.interactNPCName =
        h(text(panel, "interactNPCName", 32, at(Anchor::Top, {0, -8}, {600, 44})));
    // Both blocks are hidden on their own inside a hidden panel, so showing one also needs
    // interactObj shown. Each takes 20 + 270 = 290 of the 620 width, which leaves 40 between them.
    GameObject& shop =
        hidden(ui::panel(panel, "interactShopObj", at(Anchor::BottomLeft, {20, 12}, {270, 70}),
                         Color::rgba8(60, 110, 60)));
    out.interactShopTitle = h(text(shop, "interactShopTitle", 28));
    out.interactShopObj = h(shop);
    GameObject& wish =
        hidden(ui::panel(panel, "interactWishesObj", at(Anchor::BottomRight, {-20, 12}, {270, 70}),
                         Color::rgba8(110, 80, 140)));
    out.interactWishesTitle = h(text(wish, "interactWishesTitle", 28));
    out.interactWishesObj = h(wish);
    out.tutorialFirstQuest =
        h(icon(panel, "tutorialFirstQuest", at(Anchor::TopRight, {40, 40}, {70, 70})));
    // The negative offset puts the button outside the panel's left edge, yet as a child it still
    // appears and disappears with the panel.
    out.InteractButton =
        h(ui::imageButton(panel, "InteractButton", "InteractButton",
                          at(Anchor::Left, {-135, 0}, {120, 120}), Color::rgba8(90, 150, 220))
              .gameObject());
    out.interactObj = h(panel);
}

}  // namespace

// buildModes has to come first, since the normal canvas it stores is dereferenced on the next line
// as the parent for the other four builders.
void buildHudObjects(GameObject& panels, const SceneObjects& scene, HudObjects& out) {
    buildModes(panels, out);
    GameObject& n = *out.normalModeCanvas.get();
    buildIcons(n, out);
    buildTimers(n, out);
    buildCombat(n, out);
    buildInteract(n, out);

    // Both scene holders are optional. Without one its handle stays as it was in `out`, so users
    // of classicNightSprite and expLineUI must test them. The night image starts clear instead of
    // hidden, so a colour is what makes it visible.
    if (GameObject* night = scene.classicNight.get())
        out.classicNightSprite = h(ui::image(*night, "classicNightSprite", "", ui::fill(), kClear));
    if (GameObject* exp = scene.expLineObj.get()) {
        GameObject& back = ui::panel(*exp, "expLineBack", at(Anchor::Top, {0, -4}, {1920, 10}),
                                     Color::rgba8(30, 30, 30, 200));
        GameObject& line = ui::panel(back, "expLineUI", ui::fill(), Color::rgba8(90, 200, 255));
        // With the pivot on the left edge, a change of horizontal scale keeps the left end in
        // place: a scale of 0.25 leaves the leftmost 480 of 1920. A centred pivot would shrink the
        // line from both ends.
        line.rect().pivot = {0, 0.5f};
        out.expLineUI = h(line);
    }
}

}  // namespace rot::game
