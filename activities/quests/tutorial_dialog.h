// The tutorial dialog ("tut"): the stage's text typed out character by character, a skip button
// that shows it whole and a next button, shown once the text is typed, that reports the stage
// ("tut" {"id": stage}). The server drives the stages; "s" -1 closes the dialog. The pointers'
// captions are set here too.
//
// Who writes what: this module owns the dialog's objects and its typing state. Main thread only.
#pragma once

#include <span>

#include "activities/quests/dialog_text.h"
#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

class TutorialDialog final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "tutorial dialog"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "tut": a new stage; nothing without data.
    void tut(const Json* data);
    // "tut" {"id": id}, only while connected.
    void tutTask(int id);
    // Shows the stage's text whole; the next tick shows the next button.
    void skip();
    // One step of the typewriter; `timed` false applies it at once, whether the panel is shown
    // or not (the scene's start).
    void typeStep(float dt, bool timed = true);

    ObjectHandle tutorialPanel, tutorialDialogText, tutorialDialogSkipButton,
        tutorialDialogNextButton, tutorialDialogNextButtonObj;

    TypedText tutorialDialogTextValue{"Connecting..."};
    int tutorialDialogTextIndex = -1;
    int tutorialDialogStageIndex = -1;
    float targetTutorial = 0.05f;
};

}  // namespace rot::activities
