// The quest list on the HUD: its toggle button opens and closes the list's content. The quests
// themselves come with the quest window.
#pragma once

#include "game/game_module.h"
#include "game/quest_list_view.h"
#include "platform/core/handle.h"

namespace rot::activities {

class QuestListPanel final : public game::GameModule, public game::QuestListView {
  public:
    explicit QuestListPanel(game::TestSocketIO& controller);
    std::string_view name() const override { return "quest list"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // Shows or hides the content; questsShow follows it.
    void setQuestListShown(bool shown);

    bool questsShow = false;
    bool questListShown() const override { return questsShow; }
    ObjectHandle QuestList, QuestListContent, OpenQuestContent, OpenQuestContentText;
};

}  // namespace rot::activities
