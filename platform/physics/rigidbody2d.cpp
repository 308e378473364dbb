/*
 * Holds a body's settings and passes them on to its Box2D body while there is one. Enabling
 * registers the component with the PhysicsSystem; disabling or destroying it takes it out again.
 * Without a bound body, velocity is kept in the component and position comes from the object.
 * movePosition only records a target, whereas teleport moves object and body at once.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

namespace rot {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vec2 clampToWorld(Vec2 p) {
    return {std::clamp(p.x, -kMaxWorldCoordinate, kMaxWorldCoordinate),
            std::clamp(p.y, -kMaxWorldCoordinate, kMaxWorldCoordinate)};
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (binding_.system) binding_.system->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    type_ = type;
    if (binding_.system) binding_.system->applyBodySettings(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (binding_.system) binding_.system->applyBodySettings(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!binding_.body) return velocity_;
    const b2Vec2 v = binding_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) {
        log::warning("Rigidbody2D: ignored a non-finite velocity");
        return;
    }
    // Each axis is clamped on its own, so (30000, 5) becomes (10000, 5) and the direction can
    // change. The finite check has to come first, because std::clamp lets NaN through.
    velocity = {std::clamp(velocity.x, -kMaxSpeed, kMaxSpeed),
                std::clamp(velocity.y, -kMaxSpeed, kMaxSpeed)};
    velocity_ = velocity;
    if (binding_.body) binding_.body->SetLinearVelocity({velocity.x, velocity.y});
}

Vec2 Rigidbody2D::position() const {
    if (!binding_.body) return gameObject().worldPosition().xy();
    const b2Vec2 p = binding_.body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::movePosition(Vec2 p) {
    if (!finite(p)) {
        log::warning("Rigidbody2D: ignored movePosition to a non-finite point");
        return;
    }
    moveTarget_ = clampToWorld(p);
}

void Rigidbody2D::teleport(Vec2 p) {
    if (!finite(p)) {
        log::warning("Rigidbody2D: ignored teleport to a non-finite point");
        return;
    }
    p = clampToWorld(p);
    // Drops a target left by movePosition, so that it cannot outlive this newer placement.
    moveTarget_.reset();
    GameObject& o = gameObject();
    o.setWorldPosition({p.x, p.y, o.worldPosition().z});
    if (binding_.body) {
        binding_.body->SetTransform({p.x, p.y}, binding_.body->GetAngle());
        // Reads the position back instead of storing p: lastPos must hold what the object itself
        // reports, which can differ from p by rounding.
        binding_.lastPos = o.worldPosition().xy();
    }
}

void Rigidbody2D::onEnable() {
    if (auto* physics = engine().service<PhysicsSystem>()) physics->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (binding_.system) binding_.system->removeBody(*this);
}

}  // namespace rot
