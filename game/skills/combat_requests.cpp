/*
 * Turns taps on the skill and combat controls into outgoing messages through the controller,
 * keeping no state and reading no reply. Named tasks go through task(), events that need a live
 * connection go through whileConnected(), and the rest call emit directly, castSpell after a
 * connection check of its own.
 */
#include "game/skills/combat_requests.h"

#include "game/avatar_control.h"
#include "game/requests.h"
#include "game/test_socket_io.h"

namespace rot::game {

void CombatRequests::task(std::string_view name) {
    c_.callTask(name);
}

void CombatRequests::whileConnected(std::string_view event, const Json& body) {
    if (c_.connection.isConnected) c_.emit(event, body);
}

// The connection check covers only the second message: while offline the task call is still made,
// and the event is dropped rather than kept for later.
void CombatRequests::refreshThen(std::string_view event) {
    c_.callTask("gd");
    whileConnected(event, Json::object());
}

void CombatRequests::openSkillList() {
    task("skills");
}

void CombatRequests::openSkillUpList() {
    task("skillsUp");
}

void CombatRequests::skup(int index) {
    c_.emit("skup", slotMessage(index));
}

void CombatRequests::rolling() {
    refreshThen("rolling");
}

void CombatRequests::teleport() {
    refreshThen("teleport");
}

void CombatRequests::pvpSwitch() {
    c_.emit("pvpSwitch", Json::object());
}

void CombatRequests::pveSwitch() {
    c_.emit("pveSwitch", Json::object());
}

void CombatRequests::runSwitch() {
    c_.emit("runSwitch", Json::object());
}

// The target is resolved again at every call, so a cast follows the current selection; each early
// return drops the cast without a message.
void CombatRequests::castSpell() {
    if (!c_.connection.isConnected) return;
    GameObject* target = c_.selection.selectedTarget.get();
    if (!target) return;
    const AvatarControl* avatar = target->getInChildren<AvatarControl>();
    if (!avatar) return;
    Json body = Json::object();
    body["target"] = avatar->avatarPlayerId();
    c_.emit("castSpell", body);
}

void CombatRequests::switchAutoattack() {
    whileConnected("switchAA", Json::object());
}

void CombatRequests::attackPlayers() {
    whileConnected("attackPlayers", Json::object());
}

void CombatRequests::attackZombies() {
    whileConnected("attackZombies", Json::object());
}

void CombatRequests::energyAttack() {
    refreshThen("energyAttack");
}

void CombatRequests::switchAimMode(int number) {
    Json body = Json::object();
    body["m"] = number;
    whileConnected("changeAimMode", body);
}

}  // namespace rot::game
