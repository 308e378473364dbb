// After every frame: the own avatar's position is rounded to two decimals, then the camera is put
// on it (or eased toward it while the battle camera holds it elsewhere).
#include "game/motion/movement_math.h"
#include "game/movement/movement_module.h"
#include "game/test_socket_io.h"
#include "platform/core/game_object.h"
#include "platform/draw/camera.h"

namespace rot::game {

void MovementModule::afterFrame(float frameTime) {
    TestSocketIO& c = controller();
    GameObject* own = ownContainer();
    if (!own) return;
    const Vec3 rounded = roundAvatarPosition(own->worldPosition());
    own->setWorldPosition(rounded);
    if (Camera* camera = c.mainCamera()) {
        GameObject& view = camera->gameObject();
        const Vec3 at = view.worldPosition();
        const Vec3 target = cameraTarget(rounded, c.cameraOffset, at.z);
        view.setWorldPosition(c.cameraPlayerFollow ? target : easeCamera(at, target, frameTime));
    }
    if (c.isAiming && c.joystickShootingMode && updateAim) updateAim();
}

}  // namespace rot::game
