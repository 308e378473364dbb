// The clan member actions panel: a tap on a clan member's option button opens it for that member,
// with promote or demote, kick (or leave, on the own row) and give-leadership buttons by the
// player's rights; each action asks for confirmation, and the accepted confirm window sends the
// event named by the action with the member's id.
//
// The rows' dispatcher hands its tasks over through ClanRowTasks while connected. The panel's
// action buttons are list buttons, armed again at every opening. A level or role that does not
// parse reads 0 (logged).
#pragma once

#include "game/game_module.h"
#include "game/rows/clan_row_tasks.h"
#include "platform/core/handle.h"

namespace rot::game {

class ClanMemberActions final : public GameModule, public ClanRowTasks {
  public:
    explicit ClanMemberActions(TestSocketIO& controller);
    std::string_view name() const override { return "clan member actions"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void run(Hook hook, float dt) override;

    void clanRowClicked(std::string_view task, int64_t id, std::string_view string2,
                        std::string_view string3, std::string_view string4) override;

    ObjectHandle clanInteractPanel, clanInteractNickname;
    ObjectHandle clanInteractUpButtonObj, clanInteractDownButtonObj, clanInteractKickButtonObj,
        clanInteractSetLeaderButtonObj;
    ObjectHandle clanInteractKickText;
    ObjectHandle clanInteractClose1, clanInteractClose2;

  private:
    // "clanOption": the member's id, option level, nickname and role code.
    void openFor(int64_t id, std::string_view level, std::string_view nickname,
                 std::string_view role);
    // The confirm window of an action on the member `id` named `nickname`.
    void confirmAction(std::string_view task, int64_t id, std::string_view nickname);
};

}  // namespace rot::game
