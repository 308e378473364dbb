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
    GameObject* own = c.ownAvatar().container();
    if (!own) return;
    const Vec3 rounded = roundAvatarPosition(own->worldPosition());
    own->setWorldPosition(rounded);
    if (Camera* camera = c.mainCamera()) {
        GameObject& view = camera->gameObject();
        const Vec3 at = view.worldPosition();
        const Vec3 target = cameraTarget(rounded, c.camera.cameraOffset, at.z);
        view.setWorldPosition(c.camera.cameraPlayerFollow ? target
                                                          : easeCamera(at, target, frameTime));
    }
    if (c.control.isAiming && c.control.joystickShootingMode && updateAim) updateAim();
}

}  // namespace rot::game
