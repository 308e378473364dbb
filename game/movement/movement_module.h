// The own avatar's local movement and the camera: the per-step stick and key input, moving,
// stopping and turning the avatar, the speed and ammunition updates ("pd", by socket.io or UDP),
// the server's forced position ("force"), and the controller's after-frame rounding and camera.
//
// The own avatar comes from the registry's read-only view; this module writes its own fields and
// the controller's `_r` and cameraOffsetMoving. A "pd" or "force" value that is not a usable
// number is logged and changes nothing.
#pragma once

#include <functional>

#include "game/game_module.h"
#include "game/own_motion.h"

namespace rot {
class GameObject;
}

namespace rot::game {

class AvatarControl;

// What one fixed step reads from the devices: the movement keys and the movement stick's axes.
struct MoveInput {
    bool w = false, a = false, s = false, d = false;
    float h = 0, v = 0;
};

class MovementModule final : public GameModule, public OwnMotion {
  public:
    explicit MovementModule(TestSocketIO& controller);
    std::string_view name() const override { return "movement"; }
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;

    float _speed = 0;  // "sp" x 10 of the last "pd"
    int angle = 0;     // the angle last chosen by the keys
    bool isPlayerRunning = false;
    bool playerRunning() const override { return isPlayerRunning; }

    // The keys held and the stick's axes now (nothing held when there is no input service).
    MoveInput readMoveInput() const;
    // One fixed step of movement input: the keys win over the stick.
    void movementInput(const MoveInput& in);

    // One moving step; callers pass timeSpent 1.
    void movePlayer(int angle, int speedType, float timeSpent);
    // One stopping step.
    void stayPlayer();
    // Turns the own avatar toward `lookAngle` without moving it (the aim step calls it).
    void setPlayerAngle(float lookAngle) override;
    void setAimRedraw(std::function<void()> redraw) override { updateAim = std::move(redraw); }

    // "pd": the base speed and the ammunition pad.
    void pdJson(const Json* data);
    // "force": the server puts the own avatar at a position.
    void force(const Json* data);

    // After every frame: rounds the own avatar's position and moves the camera onto it.
    void afterFrame(float frameTime);
    // Redraws the aim lines after the frame while aiming with the shoot stick; set by the aim step.
    std::function<void()> updateAim;

  private:
    // Zeroes the own avatar's velocity when it has a body.
    void stopBody();
    // Sets the container's z to the draw depth of its y.
    void setDepth(GameObject& container);
};

}  // namespace rot::game
