// The avatar's lifecycle: creation, the fixed step, the own avatar's after-frame camera, and the
// travel and facing entry points.
#include "world/avatar/player_control3.h"

#include <cmath>

#include "game/avatar_scene.h"
#include "game/motion/movement_math.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::world {

// The first draw comes before the preview check, so a menu preview is drawn too but keeps the
// place its scene gave it.
void Player_control3::start() {
    Animation_hero();
    if (isMenuPreview) return;
    GameObject* root = container();
    if (!root) return;
    const Vec3 at{x2, y2, root->worldPosition().z};
    // Start and target both here: until the first record's target the avatar holds its place.
    motion.begin(at);
    root->setWorldPosition(at);
}

void Player_control3::fixedUpdate() {
    const float dt = engine().deltaTime();
    const game::AvatarScene* sock = _sock.get();

    updateVisibility(sock);
    weaponAudioPlayCd -= dt;
    // Runs once: the flag drops after the first step, so the rank object is not hidden again from
    // here.
    if (isOldChar && newCharBool) {
        if (GameObject* o = newRankObj.get()) o->setActive(false);
        newCharBool = false;
    }
    stepStatusBar(dt);

    animationTick -= dt;
    // The own avatar redraws on every fixed step, the others about every 0.05 s. The timer is
    // reset rather than topped up, so any overshoot is dropped.
    if (animationTick < 0 || isClient) {
        if (!isShooting) playAnimation(flashA.get(), "none");
        Animation_hero();
        animationTick = 0.05f;
    }

    GameObject* root = container();
    // Read once per step, before any movement; both motion steps below start from this value.
    if (root) parentPos = root->worldPosition();

    if (shootingTimer > 0) {
        shootingTimer -= dt;
        if (shootingTimer <= 0) {
            isShooting = false;
            canPlayerMove = true;
            playAnimationCache.clear();
        }
    }
    // The countdown runs before a new roll is taken up, so a roll requested now gets its full 0.65
    // s without losing this step's time.
    if (rollingTimeLeft > 0) {
        rollingTimeLeft -= dt;
        if (rollingTimeLeft <= 0) stopRolling();
    }
    // isRolling is a request that lasts one step; from here on rollingTimeLeft tells whether the
    // roll is still going.
    if (isRolling) {
        rollingTimeLeft = 0.65f;
        isRolling = false;
        showRollFacing();
    }
    vehicleDisplay();

    if (isMenuPreview) {
        rotateOptTimer += dt;
        if (rotateOptTimer > 0.66f) {
            // The preview turns through the diagonal facings 1, 3, 5, 7: after 7 the sum is 9,
            // which wraps to 1.
            facing.vector = rotateOpt;
            rotateOpt += 2;
            if (rotateOpt > 7) rotateOpt = 1;
            rotateOptTimer = 0;
        }
        return;
    }

    updateHpBarColor();
    if (!root) return;
    // The own avatar also takes the remote path while the camera does not follow it, since
    // autoCamera is set from that in lateUpdate.
    if (!isClient || autoCamera) {
        stepRemoteMotion(*root, sock, dt);
    } else {
        stepOwnCorrection(*root);
    }
}

void Player_control3::stepRemoteMotion(GameObject& root, const game::AvatarScene* sock, float dt) {
    if (sock) {
        // Compares the current place with the target. A result that is neither Run nor Stop leaves
        // the running flag and facing as they were. Animation_hero later turns the flag into the
        // "run" or "idle" state.
        const RunStep run = runStepFromMotion(parentPos.xy(), {x2, y2}, isRunningBool2);
        if (run.kind == RunStep::Kind::Run) {
            _lastWay = run.direction->way;
            // Assigned only on a change: no string is built on the common path.
            if (_way != run.direction->runText) _way.assign(run.direction->runText);
            isRunningBool2 = true;
            setAnimation(_way, _lastWay);
        } else if (run.kind == RunStep::Kind::Stop) {
            isRunningBool2 = false;
            setAnimation("none", _lastWay);
        }
    }
    // Position advances even without a scene; only the running state and facing need one.
    root.setWorldPosition(motion.step(parentPos, {x2, y2}, dt, lobby));
}

void Player_control3::stepOwnCorrection(GameObject& root) {
    // The flag clears only once the object has been found and switched off, so an empty handle is
    // tried again on the next step.
    if (pColEnabled) {
        if (GameObject* hit = pCol.get()) {
            hit->setActive(false);
            pColEnabled = false;
        }
    }
    const float clock = static_cast<float>(engine().time());
    const OwnAvatarCorrection c =
        correctOwnAvatar({serverX, serverY}, parentPos, clock, badConWatch);
    // Taken before the early return, because the speed factor applies even when the avatar is not
    // put back.
    speedCoef = c.speedCoef;
    if (!c.putBack) return;
    // The movement step reports and clears the component's flag; the watch only times snaps.
    if (badConWatch.badCon()) {
        badCon = true;
        badConWatch.clearBadCon();
    }
    badConLastTime = clock;
    // The motion's start moves together with the container, so the two agree after a snap.
    motion.startPosition = c.position;
    root.setWorldPosition(c.position);
}

void Player_control3::lateUpdate() {
    if (!isClient) return;
    // Cleared first, so without a scene the aim offset eases back towards zero.
    _camOssetPos = {};
    const game::AvatarScene* sock = _sock.get();
    if (sock) {
        autoCamera = !sock->getCameraPlayerFollow();
        _camOssetPos = sock->getPlayerCameraOffset() + sock->getPlayerCameraOffsetMoving();
    }
    GameObject* root = container();
    if (!root) return;
    _parPos = root->worldPosition();
    _movingOffset = game::easeAimOffset(_movingOffset, _camOssetPos);
    Camera* camera = mainCamera.get();
    // The found camera is kept in a handle and looked up again only when that handle is empty.
    if (!camera) {
        camera = sock ? sock->mainCamera() : Camera::main(engine());
        mainCamera = camera;
    }
    if (!camera) return;
    GameObject& cam = camera->gameObject();
    // Follows the avatar from 0.7 above it, so at y 2 with no offset the camera stands at 2.7. Its
    // own z is kept.
    cam.setWorldPosition(
        {_parPos.x + _movingOffset.x, _parPos.y + 0.7f + _movingOffset.y, cam.worldPosition().z});
}

void Player_control3::SetDest(Vec3 destination, float time) {
    GameObject* root = container();
    if (!root) return;
    Vec3 at = root->worldPosition();
    const Vec3 before = at;
    // setDest may change `at` when the move has to happen at once; the container is written only
    // if it did.
    motion.setDest(at, destination, time);
    if (!(at == before)) root->setWorldPosition(at);
}

void Player_control3::SetPos(Vec3 destination) {
    GameObject* root = container();
    if (!root) return;
    // Rejected before motion or the container sees it, since a NaN would carry into later
    // interpolation.
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
        !std::isfinite(destination.z)) {
        log::warning("avatar placed at a non-finite position: ignored");
        return;
    }
    Vec3 at = root->worldPosition();
    motion.setPos(at, destination);
    root->setWorldPosition(at);
}

void Player_control3::Animation_hero() {
    facing.tick();
    // Here the running state comes from the travel flag. An own avatar followed by the camera
    // skips this and draws whatever animationState already holds.
    if (!isClient || autoCamera) {
        isRunningBool = isRunningBool2;
        if (isRunningBool) {
            animationState = "run";
            startFootsteps();
        } else {
            if (AudioSource* s = RunningSound.get()) {
                s->setLoop(false);
                s->stop();
            }
            animationState = "idle";
        }
    }
    setAnimationNew(animationState);
}

void Player_control3::setAnimation(std::string_view str, int lastWay) {
    facing.setAnimation(str, lastWay);
}

float Player_control3::calculateZ(float _y) {
    return game::avatarDepth(_y);
}

void Player_control3::setVectors(int x, int y) {
    facing.vectorX = x;
    facing.vectorY = y;
}

void Player_control3::setVector(int vector) {
    facing.vector = vector;
}

}  // namespace rot::world
