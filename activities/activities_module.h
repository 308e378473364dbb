// Progression and activities. Their server events are registered here and do nothing until their
// windows land; their per-step pieces (fishing, laboratory fade, contracts, build frames, raffle,
// typewriters, craft arrows) join the fixed step at their places. Built now: the quest list
// toggle.
#pragma once

#include "game/game_module.h"
#include "platform/core/handle.h"

namespace rot::activities {

class ActivitiesModule final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "activities"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // Shows or hides the quest list; questsShow follows it.
    void setQuestListShown(bool shown);

    ObjectHandle QuestList, QuestListContent, OpenQuestContent, OpenQuestContentText;
};

}  // namespace rot::activities
