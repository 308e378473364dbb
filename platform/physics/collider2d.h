// Collider2D: the base of the circle and box colliders.
//
// A collider takes part in physics while it is enabled on an active object and the engine has a
// PhysicsSystem service. It moves with the nearest Rigidbody2D on its object or a parent; without
// one it is static and follows its object wherever the object is moved, pooled or re-parented.
// Its layer is its object's layer, read again before every step and query. Switching it off (or
// its object) takes it out of queries and contacts at once. Sizes are in object units, times the
// object's lossy scale.
//
// Values that Box2D can't take are cleaned first: a NaN or infinite size or offset is ignored
// with a log line, a size is at least kMinColliderExtent and at most kMaxColliderExtent.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;
class b2Fixture;

namespace rot {

class PhysicsSystem;
class Rigidbody2D;

inline constexpr float kMinColliderExtent = 0.005f;
inline constexpr float kMaxColliderExtent = 1.0e5f;

// The shape a collider asks for, in its object's units, before scale.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 offset;
    float radius = 0.5f;  // circles
    Vec2 size{1, 1};      // boxes: full width and height
};

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    // Triggers report onTriggerEnter/Exit and never push; others report onCollisionEnter/Exit.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // The shape's centre relative to the object. A non-finite offset is ignored (logged).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // The shape as it is asked for (before scale and clamping).
    virtual ColliderShape shape() const = 0;

    // The Rigidbody2D this collider moves with, or nullptr when it is static. Valid after the
    // physics system has seen the collider (any step or query).
    Rigidbody2D* attachedRigidbody() const;

    // Creation order; the newer collider wins ties in point queries.
    uint64_t serial() const { return serial_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    // Tells the physics system that shape() or the trigger flag changed.
    void shapeChanged();

  private:
    friend class PhysicsSystem;

    Vec2 offset_;
    bool trigger_ = false;
    uint64_t serial_ = 0;

    // Kept by the PhysicsSystem while the collider is registered.
    struct Binding {
        PhysicsSystem* system = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // the static body of a collider without a rigidbody
        b2Body* body = nullptr;     // the body the fixture hangs on
        ColliderShape builtShape;   // what the fixture was built from, in the body's frame
        float builtAngle = 0;
        Vec2 builtCentre;
        Vec2 ownBodyPos;
        float ownBodyRot = 0;
        int layer = 0;
        bool warned = false;
        bool queued = false;  // in the system's list for the next sync
    } binding_;
};

}  // namespace rot
