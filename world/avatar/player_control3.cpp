#include "world/avatar/player_control3.h"

namespace rot::world {

void Player_control3::justCreated(const Json&, game::TestSocketIO*) {}
void Player_control3::updateData(const Json&, game::TestSocketIO*) {}
void Player_control3::resetForPool() {}
void Player_control3::SetPos(Vec3) {}
void Player_control3::setAnimation(std::string_view, int) {}
void Player_control3::playRun(bool) {}

}  // namespace rot::world
