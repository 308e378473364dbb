// The quest dialog of a non-player character ("newQuest"): the character's name, a text typed out
// character by character and wrapped at 32 columns, the quest's task, its rewards and the accept,
// collect, greeting and close buttons. The first dialog (id 0) writes 1 to the setting "npc".
//
// The close button finishes the typing at its first press and closes the dialog at its second.
// Who writes what: this module owns the dialog's objects and its typing state. Main thread only.
#pragma once

#include <span>
#include <string>

#include "activities/quests/dialog_text.h"
#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// The reward template: child 0 the item slot.
inline constexpr std::string_view kRewardRowTemplate = "nQRewardElem";

class NpcQuestDialog final : public game::GameModule {
  public:
    explicit NpcQuestDialog(game::TestSocketIO& controller);
    std::string_view name() const override { return "npc quest dialog"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "newQuest": fills the dialog, restarts the typing and shows it; nothing without data.
    void newQuestWindowStruct(const Json* data);
    // The tasks "naccept" and "nreward".
    void naccept();
    void nreward();
    // The close button: finishes the typing, or closes the dialog when it is typed.
    void closeDialog();
    // One step of the typewriter.
    void typeStep(float dt);

    ObjectHandle nQPanel, nQNpcName, nQQuestText, newQuestTextScrollRect, nQTaskText, nQRewardList,
        nQAwardText, nQAcceptButton, nQAcceptButtonObj, nQGetAwardButton, nQGetAwardButtonObj,
        nQCloseButton, newQuestHiButton, newQuestHiObj;

    TypedText nqTaskTextValue{"Connecting..."};  // "|" marks a line break
    std::string nqTaskTextValue2;                // the whole text with its line breaks
    int nqTaskTextIndex = -1;
    bool nqTaskAnimate = false;
    float targetNqTask = 0.05f;

  private:
    void drawAwards(const Json& awards);
};

}  // namespace rot::activities
