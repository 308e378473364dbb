// Player_control3: the component of every visible avatar (remote players and the own avatar). It
// sits on a child of the avatar's container; every position it reads or writes is the
// container's. It travels between the positions the server reports, keeps the own avatar near
// its server position, turns the avatar, runs its idle, run, shoot and roll states and sounds, and
// applies the player state records the registry hands it.
#pragma once

#include <string>
#include <string_view>

#include "game/avatar_control.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::game {
class TestSocketIO;
}

namespace rot::world {

class Player_control3 : public game::AvatarControl {
  public:
    // ---- what the player registry calls ----
    // The first record of a newly listed or reused avatar; `controller` may be null (a preview).
    void justCreated(const Json& record, game::TestSocketIO* controller);
    // Every later record of a listed avatar.
    void updateData(const Json& record, game::TestSocketIO* controller);
    // A pooled avatar is reused: clears what belonged to its previous player.
    void resetForPool();
    // Places the avatar at once (x and y rounded to two decimals).
    void SetPos(Vec3 destination);

    // Copied from the controller before every record.
    bool chatSeeRank = false;

    // ---- AvatarControl ----
    void setAnimation(std::string_view str, int lastWay) override;
    void playRun(bool isPlaying) override;
};

}  // namespace rot::world
