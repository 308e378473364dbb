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
    // Outside aiming the offset is cleared at every step; while aiming, the value set elsewhere
    // survives.
    if (!c.control.isAiming) c.camera.cameraOffsetMoving = {0, 0};
    if (const std::optional<int> keys = keyboardAngle(in.w, in.a, in.s, in.d)) {
        angle = *keys;
        // Keys have no deflection to measure, so they use the fixed speed type 4, where the stick
        // supplies its own type below.
        movePlayer(angle, 4, 1);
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

// The order of the checks matters because their effects differ: the classic check does a full
// stay, `refuse` halts the body and clears `_r`, and the later plain returns leave the velocity as
// it was.
void MovementModule::movePlayer(int angle, int speedType, float timeSpent) {
    TestSocketIO& c = controller();
    TestSocketIO::Control& ctl = c.control;
    const OwnAvatarView& view = c.ownAvatar();
    if (c.mode.isClassic && !ctl.canRunClassic) {
        stayPlayer();
        return;
    }
    // Refusals stop the avatar but keep its running state and facing.
    const auto refuse = [&] {
        stopBody();
        ctl._r = 0;
    };
    if (!c.camera.cameraPlayerFollow) return refuse();
    if (!ctl.canRunArena) {
        c.dialogs().ShowAlert(c.lang("CantMoveUntilStarted"));
        return refuse();
    }
    // Health below zero is a refusal; exactly zero, which is also the value before an own record
    // sets it, falls to the plain return below.
    if (!ctl.canRun || view.playerHP < 0) return refuse();
    GameObject* own = view.container();
    if (!own || view.playerHP == 0) return;

    // Set before the component checks, so a step that ends at canPlayerMove still counts as
    // running for playerRunning() and setPlayerAngle.
    isPlayerRunning = true;
    const float speed = speedForType(_speed, speedType);
    AvatarControl* control = view.control();
    if (!control) return;
    if (control->badCon) {
        c.dialogs().ShowAlert(c.lang("WeakConnection"));
        // Cleared once shown, so the alert appears once for each time the flag is raised and not
        // at every step.
        control->badCon = false;
    }
    if (!control->canPlayerMove) return;
    if (Rigidbody2D* body = view.body())
        body->setVelocity(moveVelocity(angle, speed, timeSpent, control->speedCoef));

    // The velocity set above does the moving. This part only corrects the position the body
    // already has, giving it a depth and holding it inside the world's bounds.
    Vec3 p = own->worldPosition();
    p.z = avatarDepth(p.y);
    const TestSocketIO::Mode& m = c.mode;
    p = clampToWorldBounds(p, {m.minX, m.minY, m.maxX, m.maxY});
    own->setWorldPosition(p);

    // While aiming, the avatar faces the shot and not its path: with angle 90 and shootAngle 180
    // it moves along 90 and is drawn for 180.
    const MoveFacing facing = facingForAngle(ctl.isAiming ? ctl.shootAngle : angle);
    control->setAnimation("run-" + std::string(facing.direction), facing.way);
    control->animationState = "run";
    control->playRun(true);
    control->isRunningBool = true;
    ctl._r = 1;
}

void MovementModule::stayPlayer() {
    TestSocketIO& c = controller();
    const OwnAvatarView& view = c.ownAvatar();
    GameObject* own = view.container();
    if (!own) return;
    isPlayerRunning = false;
    c.control._r = 0;
    if (AvatarControl* control = view.control()) {
        control->animationState = "idle";
        control->playRun(false);
        control->isRunningBool = false;
    }
    stopBody();
    setDepth(*own);
}

void MovementModule::setPlayerAngle(float lookAngle) {
    const OwnAvatarView& view = controller().ownAvatar();
    if (!view.container()) return;
    AvatarControl* control = view.control();
    if (!control) return;
    const MoveFacing facing = facingForLookAngle(lookAngle);
    // When standing, "none" takes the place of a run animation and only the facing is passed on.
    control->setAnimation(
        isPlayerRunning ? "run-" + std::string(facing.direction) : std::string("none"), facing.way);
}

void MovementModule::stopBody() {
    if (Rigidbody2D* body = controller().ownAvatar().body()) body->setVelocity({0, 0});
}

void MovementModule::setDepth(GameObject& container) {
    Vec3 p = container.worldPosition();
    p.z = avatarDepth(p.y);
    container.setWorldPosition(p);
}

}  // namespace rot::game
