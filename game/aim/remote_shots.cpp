// Other players' shots: "bc" by socket.io or UDP draws a bullet from the shot's start to its end
// and plays the shooter's shot when it is listed.
#include <cmath>

#include "game/aim/aim_math.h"
#include "game/aim/aim_module.h"
#include "game/avatar_control.h"
#include "game/projectile.h"
#include "game/test_socket_io.h"
#include "game/world_view.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace rot::game {

void AimModule::bc(const Json* data) {
    if (data) bcProcessor(*data);
}

void AimModule::bcProcessor(const Json& obj) {
    TestSocketIO& c = controller();
    float at[4];
    const char* keys[4] = {"x", "y", "x1", "y1"};
    // All four coordinates are checked before the bullet is created, so a bad message leaves no
    // object behind in the scene.
    for (int i = 0; i < 4; ++i) {
        const std::optional<float> v = getFloat(obj, keys[i]);
        if (!v || !std::isfinite(*v)) {
            log::warningWith([&] {
                return std::string("[aim] \"bc\" without a usable \"") + keys[i] +
                       "\" draws nothing: " + previewJson(obj, 120);
            });
            return;
        }
        at[i] = *v;
    }
    GameObject* bullet = c.engine().instantiate(kRemoteBulletTemplate);
    if (!bullet) return;
    bullet->setWorldPosition(c.gameObject().worldPosition());
    bullet->transform().localEuler = c.gameObject().transform().localEuler;
    // The shooter's id is optional: without a usable "p", or with a shooter who is not listed, the
    // bullet still flies and only the shot pose is skipped. The search goes through children
    // because the avatar component sits below its container.
    if (const std::optional<float> p = getFloat(obj, "p"); p && std::isfinite(*p)) {
        const WorldView* world = c.find<WorldView>();
        GameObject* shooter = world ? world->listedAvatar(truncToInt64(*p)) : nullptr;
        if (AvatarControl* avatar = shooter ? shooter->getInChildren<AvatarControl>() : nullptr)
            avatar->startShooting();
    }
    // Server y becomes world y before the depth is taken: a y of 6 becomes 4, which gives depth
    // 1000.015. Start and end each get their own depth.
    const float y = at[1] / 1.5f, y1 = at[3] / 1.5f;
    if (Projectile* flight = bullet->get<Projectile>())
        flight->setData({at[0], y, bulletDepth(y)}, {at[2], y1, bulletDepth(y1)}, &c);
}

}  // namespace rot::game
