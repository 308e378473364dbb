/*
 * Applies the saved local options at start-up and changes them when their ticks are tapped.
 * startUp converts an old setting, brings the game state and tick marks in line with the store,
 * and binds the buttons. The plain options share one path: toggleYes flips the stored text and
 * then calls a refresh that reads it back. Sound, frame rate, zoom, ranks and the dynamic camera
 * have setters or toggles of their own, while invitation ticks just send a task. The views must be
 * built before startUp, which uses their handles.
 */
#include "game/settings/settings_window.h"

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/settings/settings_store.h"

namespace rot::game {

namespace {
// Indexed by the Tick value, so the order must follow the enum. The names also form object names:
// "Sounds" gives "tickButtonSounds" and "tickTitleSounds", and the latter has to match the caption
// table below.
constexpr std::string_view kTickNames[kTickCount] = {
    "Sounds",        "FilterChat", "TUI",   "Coords", "HideChat", "HideNames", "HideBars",
    "DynamicCamera", "OldRanks",   "Trade", "Clan",   "Party",    "30fps",     "60fps"};

// Separate from the table because toggleDynamicCamera applies this one caption alone.
constexpr Caption kDynamicCameraCaption = {"tickTitleDynamicCamera", "Dynamic camera",
                                           "Динамическая камера"};
// Some captions are English only; their Russian form is the window's own text.
constexpr Caption kCaptions[] = {
    {"notificationSettingsTitle", "Settings", nullptr},
    {"notificationTickesSettingsTitle", "Allowed invitations:", nullptr},
    {"notificationAutoattackSettingsTitle", "Autoattack:", nullptr},
    {"performanceTickersSettingsTitle", "Performance:", nullptr},
    {"tickTitleTrade", "Trade", nullptr},
    {"tickTitleClan", "Clan", nullptr},
    {"tickTitleParty", "Group", nullptr},
    {"AttackSettingsOpenTitle", "Settings", nullptr},
    {"tickTitleSounds", "Sounds", "Звуки"},
    {"tickTitleOldRanks", "Old ranks", "Старые ранги"},
    {"tickTitleCoords", "Show coordinates", "Показывать координаты"},
    {"tickTitleTUI", "Transparent UI", "Прозрачный интерфейс"},
    {"tickTitleFilterChat", "Filter chat messages", "Фильтровать сообщения в чате"},
    {"tickTitleHideChat", "Hide messages", "Скрывать сообщения"},
    {"tickTitleHideNames", "Hide nicknames", "Скрывать ники"},
    {"tickTitleHideBars", "Hide ranks and hp", "Скрывать ранги и хп"},
    kDynamicCameraCaption,
    {"settingCameraTitle", "Camera:", nullptr},
    {"settingCameraCloseTitle", "Near", nullptr},
    {"settingCameraNormalTitle", "Normal", nullptr},
    {"settingCameraFarTitle", "Far", nullptr},
};

// The panel backgrounds' colours, opaque and transparent.
struct PanelColour {
    // A pointer to member lets the table be a compile-time constant although the handles are
    // filled in when the views are built.
    ObjectHandle SettingsWindow::*image;
    Color opaque, transparent;
};
// Transparent mode lowers alpha from 255 to 220, about 86%, except for panelBg5, whose rule
// vanishes at alpha 0.
constexpr PanelColour kPanelColours[] = {
    {&SettingsWindow::panelBg1, Color::rgba8(43, 43, 43, 255), Color::rgba8(43, 43, 43, 220)},
    {&SettingsWindow::panelBg2, Color::rgba8(255, 255, 255, 255), Color::rgba8(255, 255, 255, 220)},
    {&SettingsWindow::panelBg3, Color::rgba8(255, 255, 255, 255), Color::rgba8(255, 255, 255, 220)},
    {&SettingsWindow::panelBg5, Color::rgba8(255, 255, 255, 255), Color::rgba8(255, 255, 255, 0)},
    {&SettingsWindow::panelBg6, Color::rgba8(239, 230, 214, 255), Color::rgba8(239, 230, 214, 220)},
};
}  // namespace

// The tick is used directly as an index, so it must be a real option and not a count or a cast
// from an unchecked number.
std::string_view tickName(Tick tick) {
    return kTickNames[static_cast<size_t>(tick)];
}

std::span<const Caption> SettingsWindow::captions() const {
    return kCaptions;
}

void SettingsWindow::run(Hook hook, float) {
    if (hook == Hook::Bindings) startUp();
}

void SettingsWindow::startUp() {
    TestSocketIO& c = controller();
    SettingsStore& s = c.settings();
    // Over every panel and the HUD, once they are all built; under the screens and overlays.
    if (GameObject* holder = c.objects().AttackSettingsPanel.get())
        if (GameObject* panels = c.objects().panels.get()) holder->setParent(panels, false);
    // Older builds kept the filter as "hideChat" "no".
    if (s.getString("hideChat") == "no") {
        // This has to precede the refreshes below: updateHideChat takes any non-empty text as on,
        // so a leftover "no" would hide the chat.
        s.setString("hideChat", "");
        s.setString("filterChat", "yes");
    }
    // An empty "newLvl" means the new ranks, and the tick shows the opposite. With "no" stored,
    // newLvlEnabled is false and the Old ranks tick is shown.
    c.display.newLvlEnabled = s.getString("newLvl").empty();
    showTick(Tick::OldRanks, !c.display.newLvlEnabled);
    // The value 2 means off; another value, such as the 0 written by toggleDynamicCamera, means
    // on.
    c.camera.canDynamicCameraOffset2 = s.getInt("dynamicCam") != 2;
    showTick(Tick::DynamicCamera, c.camera.canDynamicCameraOffset2);

    // Each refresh, then its tick's button: "yes" or "" in its own key.
    struct YesTick {
        Tick tick;
        std::string_view key;
        void (SettingsWindow::*refresh)();
    };
    // Static because the click handlers below keep references to its entries long after startUp
    // has returned.
    static constexpr YesTick kYesTicks[] = {
        {Tick::FilterChat, "filterChat", &SettingsWindow::updateShowHiddenChatButton},
        {Tick::TUI, "tUI", &SettingsWindow::updateTransparentUIButton},
        {Tick::Coords, "coords2", &SettingsWindow::updateCoords2Button},
        {Tick::HideChat, "hideChat", &SettingsWindow::updateHideChat},
        {Tick::HideNames, "hideNames", &SettingsWindow::updateHideNames},
        {Tick::HideBars, "hideBars", &SettingsWindow::updateHideBars},
    };
    for (const YesTick& t : kYesTicks) {
        (this->*t.refresh)();
        // The same refresh serves start-up and later taps, so the two cannot drift apart.
        onClick(objectsOf(t.tick).button, [this, &t] { toggleYes(t.key, t.refresh); });
    }
    bindTick(Tick::DynamicCamera, &SettingsWindow::toggleDynamicCamera);
    bindTick(Tick::OldRanks, &SettingsWindow::toggleOldRanks);
    bindTick(Tick::Sounds, &SettingsWindow::toggleSound);
    onClick(AttackSettingsOpen, [this] { open(); });
    onClick(newSettingsCloseBg, [this] {
        close();
        controller().playClickSound();
    });
    // The first number is the camera's orthographic size, where smaller is nearer: 3.6 is half of
    // the normal 7.2. The normal zoom is the one that permits the dynamic offset.
    onClick(settingCameraClose, [this] { zoom(3.6f, false); });
    onClick(settingCameraNormal, [this] { zoom(7.2f, true); });
    onClick(settingCameraFar, [this] { zoom(9.0f, false); });
    // A stored value other than 1 leaves the sound on. The call also writes the setting back as 0
    // or 1.
    controlAudioListener(s.getInt("soundOff") != 1);
    // A stored value other than 30 starts at 60, and setFps saves the result.
    setFps(s.getInt("setFps") == 30 ? 30 : 60);
}

void SettingsWindow::bindTick(Tick t, void (SettingsWindow::*action)()) {
    onClick(objectsOf(t).button, [this, action] { (this->*action)(); });
}

void SettingsWindow::open() {
    show(controller().objects().AttackSettingsPanel, true);
    // The invitation and frame rate buttons are bound at the first opening; the flag keeps later
    // openings from binding them again.
    if (!tickButtonsBool) {
        tickButtonsBool = true;
        onClick(objectsOf(Tick::Trade).button,
                [this] { invitationTick(Tick::Trade, "untickTrade", "tickTrade"); });
        onClick(objectsOf(Tick::Clan).button,
                [this] { invitationTick(Tick::Clan, "untickClan", "tickClan"); });
        onClick(objectsOf(Tick::Party).button,
                [this] { invitationTick(Tick::Party, "untickParty", "tickParty"); });
        onClick(objectsOf(Tick::Fps30).button, [this] {
            setFps(30);
            controller().playClickSound();
        });
        onClick(objectsOf(Tick::Fps60).button, [this] {
            setFps(60);
            controller().playClickSound();
        });
    }
    controller().dialogs().closeMenu();
    controller().playClickSound();
}

// Silent by itself; the background button's handler adds the click sound.
void SettingsWindow::close() {
    show(controller().objects().AttackSettingsPanel, false);
}

// ---- refreshes ----

void SettingsWindow::controlAudioListener(bool soundOn) {
    // toggleSound inverts this flag, so it has to follow each change made here.
    audioStatus = soundOn;
    // Without an audio service the volume step is skipped, but the setting and the tick are still
    // updated.
    if (Audio* audio = controller().engine().service<Audio>())
        audio->setListenerVolume(soundOn ? 1.0f : 0.0f);
    controller().settings().setInt("soundOff", soundOn ? 0 : 1);
    showTick(Tick::Sounds, soundOn);
}

void SettingsWindow::updateShowHiddenChatButton() {
    const bool on = !controller().settings().getString("filterChat").empty();
    controller().display.showHiddenMessages = on;
    showTick(Tick::FilterChat, on);
}

void SettingsWindow::updateTransparentUIButton() {
    const bool transparent = !controller().settings().getString("tUI").empty();
    showTick(Tick::TUI, transparent);
    // Both modes set the full colour, so switching back restores the opaque panels without
    // remembering earlier colours.
    for (const PanelColour& p : kPanelColours)
        setColor(this->*p.image, transparent ? p.transparent : p.opaque);
}

void SettingsWindow::updateCoords2Button() {
    const bool on = !controller().settings().getString("coords2").empty();
    showTick(Tick::Coords, on);
    show(controller().objects().coords2Obj, on);
}

void SettingsWindow::updateHideChat() {
    // The display flag is a copy of the stored text's state, so a change to the store takes effect
    // through this refresh.
    controller().display.hideChat = !controller().settings().getString("hideChat").empty();
    showTick(Tick::HideChat, controller().display.hideChat);
}

void SettingsWindow::updateHideNames() {
    controller().display.hideNames = !controller().settings().getString("hideNames").empty();
    showTick(Tick::HideNames, controller().display.hideNames);
}

void SettingsWindow::updateHideBars() {
    controller().display.hideBars = !controller().settings().getString("hideBars").empty();
    showTick(Tick::HideBars, controller().display.hideBars);
}

void SettingsWindow::setFps(int fpsValue) {
    // Anything but 60 becomes 30, and the two ticks follow the same test, so exactly one is on: 45
    // would save 30 and mark the 30 FPS tick.
    const int a = fpsValue == 60 ? 60 : 30;
    controller().settings().setInt("setFps", a);
    showTick(Tick::Fps30, fpsValue != 60);
    showTick(Tick::Fps60, fpsValue == 60);
    controller().engine().setTargetFrameRate(a);
}

void SettingsWindow::zoom(float scale, bool dynamicOffset) {
    TestSocketIO& c = controller();
    // Without a main camera neither the state nor the saved scale changes, though the click still
    // sounds.
    if (Camera* cam = c.mainCamera()) {
        c.camera.camScale = scale;
        cam->orthographicSize = scale;
        c.camera.canDynamicCameraOffset = dynamicOffset;
        c.settings().setFloat("cameraScale", scale);
    }
    c.playClickSound();
}

// ---- tick clicks ----

void SettingsWindow::toggleSound() {
    // The one tick without the click sound.
    controlAudioListener(!audioStatus);
}

void SettingsWindow::flipYes(std::string_view key) {
    SettingsStore& s = controller().settings();
    // Any non-empty text counts as on, so it flips to empty; empty flips to "yes".
    s.setString(key, s.getString(key).empty() ? "yes" : "");
}

void SettingsWindow::toggleYes(std::string_view key, void (SettingsWindow::*refresh)()) {
    // The flip must come before the refresh, which reads the new value from the store.
    flipYes(key);
    (this->*refresh)();
    controller().playClickSound();
}

void SettingsWindow::toggleDynamicCamera() {
    TestSocketIO& c = controller();
    SettingsStore& s = c.settings();
    // Tests the old value to get the new state: a stored 2 means it was off, so nowOn is true and
    // 0 is saved. The next tap finds 0 and saves 2.
    const bool nowOn = s.getInt("dynamicCam") == 2;
    s.setInt("dynamicCam", nowOn ? 0 : 2);
    c.camera.canDynamicCameraOffset2 = nowOn;
    showTick(Tick::DynamicCamera, nowOn);
    if (GameObject* canvas = c.objects().canvas.get())
        applyCaptions(*canvas, {&kDynamicCameraCaption, 1}, c.currentLanguage());
    c.playClickSound();
}

void SettingsWindow::toggleOldRanks() {
    TestSocketIO& c = controller();
    // The new ranks being in use now means this tap goes to the old ones: newLvlEnabled true gives
    // toOld true, saves "no" and shows the tick. The current state comes from the display flag
    // that startUp filled.
    const bool toOld = c.display.newLvlEnabled;
    showTick(Tick::OldRanks, toOld);
    c.settings().setString("newLvl", toOld ? "no" : "");
    c.display.newLvlEnabled = !toOld;
    c.playClickSound();
}

void SettingsWindow::invitationTick(Tick t, std::string_view on, std::string_view off) {
    // Picks the request by the mark as it is now: a shown Trade tick sends "untickTrade", a hidden
    // one "tickTrade". The mark is not changed here; the HUD snapshot switches it.
    controller().callTask(isShown(objectsOf(t).tick) ? on : off);
    controller().playClickSound();
}

void SettingsWindow::showTick(Tick t, bool shown) {
    // Affects just the mark inside the box; the row's button and caption stay visible.
    show(objectsOf(t).tick, shown);
}

}  // namespace rot::game
