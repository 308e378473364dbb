/*
 * Setters store a cleaned value and call shapeChanged(), which only queues the collider with its
 * physics system; the Box2D fixture follows at the next sync. Enabling registers the collider, and
 * disabling or destroying it unregisters it. A non-null binding_.system is what marks it as
 * registered, so a setter on an unregistered collider just keeps the value until shape() is read.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_system.h"

namespace rot {
namespace {

// Incremented before use, so the first collider gets 1 and 0 stays free for a collider that is
// gone in sortByWinnerRule().
uint64_t nextSerial = 0;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void warnNoPhysics() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    log::warning("physics: no PhysicsSystem service; colliders and rigidbodies do nothing");
}

}  // namespace

Collider2D::Collider2D() : serial_(++nextSerial) {}

Collider2D::~Collider2D() {
    // Removal clears the binding, so this does nothing when onDisable() has already run.
    if (binding_.system) binding_.system->removeCollider(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    if (!finite(offset)) {
        log::warning("Collider2D: ignored a non-finite offset");
        return;
    }
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    if (binding_.system) binding_.system->colliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A collider on its own static body has no rigidbody; that body's user data is never set,
    // while syncBody() stores the Rigidbody2D in the bodies it makes.
    if (!binding_.body || binding_.body == binding_.ownBody) return nullptr;
    return reinterpret_cast<Rigidbody2D*>(binding_.body->GetUserData().pointer);
}

void Collider2D::onEnable() {
    if (auto* physics = engine().service<PhysicsSystem>())
        physics->addCollider(*this);
    else
        warnNoPhysics();
}

void Collider2D::onDisable() {
    if (binding_.system) binding_.system->removeCollider(*this);
}

void CircleCollider2D::setRadius(float radius) {
    if (!std::isfinite(radius)) {
        log::warning("CircleCollider2D: ignored a non-finite radius");
        return;
    }
    radius_ = std::fabs(radius);
    shapeChanged();
}

ColliderShape CircleCollider2D::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.offset = offset();
    s.radius = radius_;
    return s;
}

void BoxCollider2D::setSize(Vec2 size) {
    if (!finite(size)) {
        log::warning("BoxCollider2D: ignored a non-finite size");
        return;
    }
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    shapeChanged();
}

ColliderShape BoxCollider2D::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.offset = offset();
    s.size = size_;
    return s;
}

}  // namespace rot
