// Fishing: the server puts a fish on the line and says when it bites (the "HUD" snapshot's
// "fbite", "fD", "fish" and "rod"); the client runs the catch itself as a hold-and-release game on
// the fixed step and reports how it ended: "fishOk" for a catch, the task "stopFishing" for a lost
// fish. "fishList" shows which fish the player has caught.
//
// Who writes what: this module owns the catch state below and the fishing screen's controls; it
// switches the HUD's fishing canvas, the normal controls and the rod's holder, found by name.
// Main thread only.
#pragma once

#include <span>
#include <string>

#include "game/components/small_widgets.h"
#include "game/game_module.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::activities {

class FishingModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "fishing"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The start button: a catch begins unless one runs or this fish was already played.
    void startProcess();
    // One fixed step of a running catch.
    void catchStep(float dt);
    // "fishList": colours the catalogue's fish; nothing without data.
    void fishList(const Json* data);

    // The HUD's elements this module switches.
    ObjectHandle fishingModeCanvas, normalModeCanvas, fishingButtonObj;
    // The fishing screen and the catalogue.
    ObjectHandle fishingButton, fishingStartProcessObj, fishingStartProcessButton, fishingProcess,
        fishingClose, fishingProcessBar, fishingProcessBarImage, fishingProcessLine,
        fishingProcessBar2, fishingCatalogue, fishingCatalogueTitle, fishingCatalogueList,
        fishingCatalogueCloseButton, playerStatFishOpen, playerStatFishTitle;
    Handle<game::fishingButton> fishingButtonScript;

    int fishingID = -1;
    int lastFishCaught = -1;
    bool fishingProcessStarted = false;
    float fishingProcessProgress = 0.5f;
    int fishingDifficulty = 0;
    Vec2 fishingVectorTarget{0, 0};
    float fishingVectorTargetDistance = 5;
    std::string fishingResult;
    bool showFishingTip = false;
    float showFishingTipCooldown = 0;
    float showFishingTipTrigger = 5;
    bool atLeastOneFishCaught = false;

  private:
    void buildScreen(GameObject& canvas);
    void buildCatalogue(GameObject& panels);
    void hud(const Json& snapshot);
    void showHoldTip();
    Vec2 barPosition() const;
};

}  // namespace rot::activities
