// How the controller's task tick sees the own avatar before the world module exists: the world
// module fills these; until then there is no own avatar.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::game {

struct OwnAvatarReport {
    ObjectHandle object;  // the avatar with its Player_control3
    Vec2 position;        // its world position
    Vec2 server;          // its last position from the server (serverX, serverY)
};

struct OwnAvatarSeam {
    // Nothing while the own avatar does not exist.
    std::function<std::optional<OwnAvatarReport>()> read;
    // Puts the own avatar at once at this world position.
    std::function<void(Vec3)> putBack;
};

}  // namespace rot::game
