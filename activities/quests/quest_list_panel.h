// The quest list on the HUD ("qD"): one row per running quest with its text, item, progress and
// colour, and the quests the player can act on first. Its fold button hides the rows and is
// remembered in the setting "quests" ("no": folded); the quest target's line shows only while the
// list is unfolded. The target point itself is the aim module's.
//
// Rows are made once from the template and reused by every "qD"; rows past the list's length are
// hidden, never destroyed. Who writes what: this module owns every field below. Main thread only.
#pragma once

#include "game/game_module.h"
#include "game/quest_list_view.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::activities {

// The row template: the row's image takes the progress colour; child 1 the quest text, child 2
// the item slot, child 3 the progress, child 4 the row button (a buttonWithID).
inline constexpr std::string_view kQuestRowTemplate = "QuestElemPrefab";

class QuestListPanel final : public game::GameModule, public game::QuestListView {
  public:
    explicit QuestListPanel(game::TestSocketIO& controller);
    std::string_view name() const override { return "quest list"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // Shows or hides the content; questsShow follows it.
    void setQuestListShown(bool shown);
    // The fold button: folds or unfolds by the setting "quests" and writes the new state.
    void toggleQuestList();
    // "qD": redraws the rows; an event without data is ignored.
    void questDetails(const Json* data);

    bool questsShow = false;
    bool questListShown() const override { return questsShow; }
    ObjectHandle OpenQuestObj, QuestListContent, OpenQuestContent, OpenQuestContentText;

  private:
    void drawRow(GameObject& row, const Json& quest);
};

}  // namespace rot::activities
