// PhysicsSystem: the 2D physics world (Box2D 2.4, no gravity) and its queries.
//
// Add it to the engine with Engine::addSystem(); that also makes it the service components find
// with engine().service<PhysicsSystem>(). After every fixed step (afterFixedStep) it
//   1. puts bodies and static colliders where their objects are (moved, pooled, re-parented),
//      builds colliders that are new or changed shape, and reads every collider's layer; only
//      colliders under objects marked changed (Engine::trackChanges), new ones and ones whose
//      own settings changed are visited, so an unchanged scene costs nothing to bring up;
//   2. steps the world by the fixed step;
//   3. writes dynamic and kinematic bodies back to their objects' transforms (position, and
//      rotation unless frozen; z stays);
//   4. hands the contacts that began or ended to every component of the objects involved (the
//      collider's object and, when different, its rigidbody's object), also to disabled
//      components, as 2D engines do. Handlers run outside the world step: they may destroy,
//      move or add anything; contacts ended by that are handed out after the next step.
//
// Query rules (every query first brings the world up to date, as in step 1):
//   - Triggers are found by queries unless setQueriesHitTriggers(false).
//   - A ray that starts inside a collider of the mask hits that collider at its origin, with
//     fraction and distance 0 and normal -direction.
//   - Where several colliders hold a point, the winner is the one whose object is nearest the
//     camera (smallest world z), then the newest collider (largest serial()).
//   - NaN in any argument finds nothing and logs a warning.
//
// Contacts need a dynamic body on at least one side (Box2D's rule): two static colliders, or a
// kinematic body and a static collider, never report one. Positions beyond kMaxWorldCoordinate are
// clamped; an object with a non-finite transform keeps its last place in the world (logged once).
// A query inside a contact handler is fine; there is no query while the world steps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/raycast_hit.h"

class b2World;

namespace rot {

class Collider2D;
class Engine;
class Rigidbody2D;
class GameObject;

// The farthest a ray looks (an infinite distance means this far) and the largest coordinate the
// world accepts; positions beyond it are clamped.
inline constexpr float kMaxRayDistance = 1.0e6f;
inline constexpr float kMaxWorldCoordinate = 1.0e6f;

class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // ---- queries ----

    // The nearest collider of the mask along the ray from origin in direction (any length, not
    // zero), looking distance far. distance 0 or a zero direction: a point query at origin.
    // An infinite distance looks kMaxRayDistance far; a negative one finds nothing (logged).
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                      uint32_t mask = kAllLayers);
    // Every collider of the mask along the ray, nearest first (a start-inside hit first of all).
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                       uint32_t mask = kAllLayers);

    // The collider of the mask that holds the world point, by the winner rule above.
    std::optional<RaycastHit> overlapPoint(Vec2 point, uint32_t mask = kAllLayers);
    // Every collider of the mask that holds the point, the winner first.
    std::vector<RaycastHit> overlapPointAll(Vec2 point, uint32_t mask = kAllLayers);

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // ---- layer-pair collisions (default: every pair collides) ----
    // Layers outside 0..31 are ignored with a log line.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // ---- state ----
    // True only while the world steps (no component code runs then).
    bool stepping() const { return stepping_; }
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

    // Brings the world up to date with the scene now (step 1 above). Queries and steps do it
    // themselves; tests and tools may call it.
    void sync();

    // EngineSystem
    void afterFixedStep(Engine& engine) override;

    // Called by the components.
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void applyBodySettings(Rigidbody2D& body);
    // The collider's shape, offset or trigger flag changed: visit it at the next sync.
    void colliderChanged(Collider2D& collider);

  private:
    struct ContactRecord;
    class Listener;
    class Filter;

    static int cachedLayer(const Collider2D& c);
    std::vector<RaycastHit> castRay(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                    bool all);

    void watch(Engine& engine);
    void queue(Collider2D& c);
    void queueSubtree(GameObject& object);
    void syncBody(Rigidbody2D& rb);
    void syncCollider(Collider2D& c);
    void detachFixture(Collider2D& c);
    void writeBack();
    void dispatchContacts();
    void refilterAll();
    Rigidbody2D* registeredBodyFor(const GameObject& object) const;
    bool acceptsForQuery(const Collider2D& c, uint32_t mask) const;
    RaycastHit makeHit(Collider2D& c) const;
    void sortByWinnerRule(std::vector<RaycastHit>& hits) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<Collider2D*> colliders_;  // registered: enabled on active objects
    std::vector<Rigidbody2D*> bodies_;
    // Colliders to visit at the next sync; the engine whose change marks say which others to.
    std::vector<Collider2D*> queued_;
    std::vector<Collider2D*> subtreeScratch_;
    Engine* engine_ = nullptr;
    bool visitAll_ = false;  // colliders of a second engine: its marks are not read, visit all
    // The registered bodies by their object, sorted by address; remade by every sync.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> bodyObjects_;
    std::vector<ContactRecord> pending_;
    std::array<uint32_t, 32> collisionMatrix_;
    bool queriesHitTriggers_ = true;
    bool stepping_ = false;
    float lastStep_ = 0.02f;
};

}  // namespace rot
