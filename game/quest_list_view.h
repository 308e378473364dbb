// QuestListView: whether the quest list on the HUD is unfolded; the quest target's line shows only
// then. The quest list provides it; without one the line stays off.
#pragma once

namespace rot::game {

class QuestListView {
  public:
    virtual ~QuestListView() = default;
    virtual bool questListShown() const = 0;
};

}  // namespace rot::game
