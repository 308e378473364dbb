// CombatRequests: what the combat and skill controls ask of the server. The skills module binds
// the fixed buttons to the first group; the second group is bound to no control yet, ready for
// one. Every request leaves the server to answer with its snapshots and pages.
//
// Gates: tasks go through the task message's own gate (dropped before "welcome"); "skup" and the
// three auto-attack switches are sent whatever the connection state; the others only while
// connected. Roll, teleport and the energy attack first send the task "gd".
#pragma once

#include <string_view>

#include "platform/base/json.h"

namespace rot::game {

class TestSocketIO;

class CombatRequests {
  public:
    explicit CombatRequests(TestSocketIO& controller) : c_(controller) {}

    // ---- the fixed buttons ----
    void openSkillList();    // task "skills"; the server answers "sl"
    void openSkillUpList();  // task "skillsUp"; the server answers "so"
    // "skup" {"s": index}: learn the offered skill at that index (0..2).
    void skup(int index);
    void rolling();
    void teleport();
    void pvpSwitch();  // auto-attack on players
    void pveSwitch();  // auto-attack on monsters
    void runSwitch();  // auto-attack while running

    // ---- bound to no control ----
    void skillUp0() { task("skillUp0"); }
    void skillUp1() { task("skillUp1"); }
    void skillUp2() { task("skillUp2"); }
    void skillUse0() { task("skillUse0"); }
    void skillUse1() { task("skillUse1"); }
    void skillUse2() { task("skillUse2"); }
    // "castSpell" {"target": the player id of the avatar in the selected target}; nothing when
    // there is no target or it holds no avatar.
    void castSpell();
    void switchAutoattack();
    void attackPlayers();
    void attackZombies();
    void energyAttack();
    // "changeAimMode" {"m": number}.
    void switchAimMode(int number);

  private:
    void task(std::string_view name);
    // Emits `event` with `body` only while connected.
    void whileConnected(std::string_view event, const Json& body);
    // The task "gd", then `event` {} while connected.
    void refreshThen(std::string_view event);

    TestSocketIO& c_;
};

}  // namespace rot::game
