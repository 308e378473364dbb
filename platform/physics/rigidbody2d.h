// Rigidbody2D: moves its object (and the colliders on it and below it) by physics.
//
// Types, as 2D engines have them:
//   Dynamic    moved by its velocity and pushed by contacts; its position (and rotation, unless
//              frozen) is written back to the object after every step.
//   Kinematic  moved by its velocity only, never pushed.
//   Static     never moves by itself.
// Whatever the type, when the game moves the object's transform the body is put there before
// the next step or query. Contacts need a dynamic body on at least one side.
// Non-finite values are ignored with a log line.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;

namespace rot {

class PhysicsSystem;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    // Linear velocity in world units per second; each component is clamped to +-kMaxSpeed. (The
    // world moves a body at most 2 units a step whatever its speed.)
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);

    // Keeps the body's rotation as the object has it (contacts never turn it).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // The body's world position (the object's, until the physics has seen the body).
    Vec2 position() const;

    static constexpr float kMaxSpeed = 1.0e4f;

    // Moves the body to p over the next fixed step, so contacts on the way are found; the velocity
    // is as it was after that step. A static body is teleported there at that step.
    void movePosition(Vec2 p);

    // Puts the body and its object at p now (keeping the object's z), with no contacts on the way.
    void teleport(Vec2 p);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsSystem;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;  // kept while there is no body
    bool freezeRotation_ = false;
    std::optional<Vec2> moveTarget_;

    struct Binding {
        PhysicsSystem* system = nullptr;
        b2Body* body = nullptr;
        Vec2 lastPos;       // the object's world position after the last sync or write-back
        float lastRot = 0;  // likewise, degrees
        Vec2 savedVelocity;
        bool moving = false;  // a movePosition is under way this step
        bool warned = false;
    } binding_;
};

}  // namespace rot
