// The own avatar's steps of the fixed loop: the input read, moving, stopping and turning.
#include <optional>
#include <string>

#include "game/avatar_control.h"
#include "game/motion/movement_math.h"
#include "game/movement/movement_module.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace rot::game {

void MovementModule::movementInput(const MoveInput& in) {
    TestSocketIO& c = controller();
    if (!c.isAiming) c.cameraOffsetMoving = {0, 0};
    if (const std::optional<int> keys = keyboardAngle(in.w, in.a, in.s, in.d)) {
        c.angle = *keys;
        movePlayer(c.angle, 4, 1);
        show(c.objects().FakeJoystick, false);
        return;
    }
    const StickMove stick = readStick(in.h, in.v);
    if (!stick.moving) {
        stayPlayer();
        return;
    }
    movePlayer(stick.angle, stick.speedType, 1);
}

void MovementModule::movePlayer(int angle, int speedType, float timeSpent) {
    TestSocketIO& c = controller();
    if (c.isClassic && !c.canRunClassic) {
        stayPlayer();
        return;
    }
    // Refusals stop the avatar but keep its running state and facing.
    const auto refuse = [&] {
        stopBody();
        c._r = 0;
    };
    if (!c.cameraPlayerFollow) return refuse();
    if (!c.canRunArena) {
        c.ShowAlert(c.lang("CantMoveUntilStarted"));
        return refuse();
    }
    if (!c.canRun || c.playerHP < 0) return refuse();
    GameObject* own = ownContainer();
    if (!own || c.playerHP == 0) return;

    c.isPlayerRunning = true;
    const float speed = speedForType(c._speed, speedType);
    AvatarControl* control = c.ownAvatarControl();
    if (!control) return;
    if (control->badCon) {
        c.ShowAlert(c.lang("WeakConnection"));
        control->badCon = false;
    }
    if (!control->canPlayerMove) return;
    if (Rigidbody2D* body = c._actualRigid.get())
        body->setVelocity(moveVelocity(angle, speed, timeSpent, control->speedCoef));

    Vec3 p = own->worldPosition();
    p.z = avatarDepth(p.y);
    p = clampToWorldBounds(p, {c.minX, c.minY, c.maxX, c.maxY});
    own->setWorldPosition(p);

    const MoveFacing facing = facingForAngle(c.isAiming ? c.shootAngle : angle);
    control->setAnimation("run-" + std::string(facing.direction), facing.way);
    control->animationState = "run";
    control->playRun(true);
    control->isRunningBool = true;
    c._r = 1;
}

void MovementModule::stayPlayer() {
    TestSocketIO& c = controller();
    GameObject* own = ownContainer();
    if (!own) return;
    c.isPlayerRunning = false;
    c._r = 0;
    if (AvatarControl* control = c.ownAvatarControl()) {
        control->animationState = "idle";
        control->playRun(false);
        control->isRunningBool = false;
    }
    stopBody();
    setDepth(*own);
}

void MovementModule::setPlayerAngle(float lookAngle) {
    TestSocketIO& c = controller();
    if (!ownContainer()) return;
    AvatarControl* control = c.ownAvatarControl();
    if (!control) return;
    const MoveFacing facing = facingForLookAngle(lookAngle);
    control->setAnimation(
        c.isPlayerRunning ? "run-" + std::string(facing.direction) : std::string("none"),
        facing.way);
}

void MovementModule::stopBody() {
    if (Rigidbody2D* body = controller()._actualRigid.get()) body->setVelocity({0, 0});
}

void MovementModule::setDepth(GameObject& container) {
    Vec3 p = container.worldPosition();
    p.z = avatarDepth(p.y);
    container.setWorldPosition(p);
}

}  // namespace rot::game
