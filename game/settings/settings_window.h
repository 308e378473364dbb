// The settings window: ticks for the sound, chat filtering and hiding, nicknames, ranks and hp
// bars, a transparent interface, the second coordinates, the dynamic camera and the old ranks
// (each kept in the settings store and applied at every start of the scene), the three
// invitation filters the server keeps (requests only: the HUD snapshot shows their state), the
// frame rate and the camera zoom.
//
// "hideChat" ("yes" / "") hides the chat bubbles; "filterChat" ("yes" / "") shows the messages
// the server marked hidden. They are independent: no tick changes the other's key. A "hideChat"
// of "no", which older builds wrote for the filter, moves to "filterChat" once at start-up.
//
// Writes: the controller's display flags hideChat, hideNames, hideBars, newLvlEnabled and
// showHiddenMessages, and its camera's camScale, canDynamicCameraOffset (zoom buttons) and
// canDynamicCameraOffset2; the engine's listener volume and target frame rate.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::game {

// The ticks, in the order the window lists them.
enum class Tick {
    Sounds,
    FilterChat,
    TUI,
    Coords,
    HideChat,
    HideNames,
    HideBars,
    DynamicCamera,
    OldRanks,
    Trade,
    Clan,
    Party,
    Fps30,
    Fps60,
};
inline constexpr int kTickCount = 14;

// The name a tick's objects end with: tickTitle<name>, tick<name>, tickButton<name>.
std::string_view tickName(Tick tick);

class SettingsWindow final : public GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "settings"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void run(Hook hook, float dt) override;

    // The open button: shows the window; the first time in the scene load it also binds the
    // invitation and frame-rate ticks.
    void open();
    void close();

    // The refreshes: each reads its own key and sets its own flag and tick.
    void controlAudioListener(bool soundOn);
    void updateShowHiddenChatButton();
    void updateTransparentUIButton();
    void updateCoords2Button();
    void updateHideChat();
    void updateHideNames();
    void updateHideBars();
    // 60 stays 60; any other value is 30.
    void setFps(int fpsValue);
    // The zoom buttons: scale 3.6, 7.2 or 9 (only with a main camera).
    void zoom(float scale, bool dynamicOffset);

    struct TickObjects {
        ObjectHandle title, tick, button;
    };
    const TickObjects& objectsOf(Tick t) const { return ticks_[static_cast<size_t>(t)]; }

    bool audioStatus = true;
    bool tickButtonsBool = false;
    ObjectHandle AttackSettingsOpen, AttackSettingsOpenTitle, newSettingsCloseBg;
    ObjectHandle settingCameraClose, settingCameraNormal, settingCameraFar;
    ObjectHandle panelBg1, panelBg2, panelBg3, panelBg5, panelBg6;
    // The auto-attack ticks' buttons (the skills module binds them to their requests).
    ObjectHandle tickButtonAp, tickButtonAm, tickButtonAr;

  private:
    void startUp();
    void bindTick(Tick t, void (SettingsWindow::*action)());
    void toggleSound();
    // Flips a "yes" / "" key, refreshes its tick, clicks.
    void toggleYes(std::string_view key, void (SettingsWindow::*refresh)());
    void toggleDynamicCamera();
    void toggleOldRanks();
    void invitationTick(Tick t, std::string_view on, std::string_view off);
    // "yes" when the key is "", else "".
    void flipYes(std::string_view key);
    void showTick(Tick t, bool shown);

    std::array<TickObjects, kTickCount> ticks_;
};

}  // namespace rot::game
