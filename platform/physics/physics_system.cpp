/*
 * Mirrors the scene into a Box2D world, steps that world and carries the results back. Components
 * register themselves and are queued when something about them changes; sync() then updates bodies
 * first and the queued colliders after them, before every step and point query. A fixed step runs
 * sync(), turns move targets into velocities, steps the world, writes poses back to the objects
 * and finally delivers contacts. Contact callbacks only append to pending_, so game code runs when
 * the world is no longer locked.
 */
#include "platform/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/leading_box.h"
#include "platform/physics/rigidbody2d.h"

namespace rot {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vec2 clampToWorld(Vec2 p) {
    return {std::clamp(p.x, -kMaxWorldCoordinate, kMaxWorldCoordinate),
            std::clamp(p.y, -kMaxWorldCoordinate, kMaxWorldCoordinate)};
}

float clampExtent(float e) {
    return std::clamp(e, kMinColliderExtent, kMaxColliderExtent);
}

// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// dynamic.
b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 fixtureCentre(b2Fixture* f) {
    // A static body's fixture box may have been widened when it moved: take the shape's own.
    b2AABB box = f->GetAABB(0);
    if (f->GetBody()->GetType() == b2_staticBody)
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
    const b2Vec2 c = box.GetCenter();
    return {c.x, c.y};
}

// The offset is left out because syncCollider() zeroes it in the built shape and compares the
// centre separately.
bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.radius == b.radius && a.size == b.size;
}

}  // namespace

// One contact that began or ended, as the two sides were at that moment.
struct PhysicsSystem::ContactRecord {
    // Name and layer are copied and the rest is held by handle, because an end can be recorded
    // while a collider is being removed and is delivered only after a later step.
    struct Side {
        Handle<Collider2D> collider;
        ObjectHandle object;
        ObjectHandle bodyObject;  // the rigidbody's object; the same as object for static ones
        std::string name;
        int layer = 0;
    };
    bool begin = true;
    bool trigger = false;
    Side a, b;
    Vec2 point;
};

// Box2D calls these while stepping (and when fixtures go); they only record.
class PhysicsSystem::Listener : public b2ContactListener {
  public:
    explicit Listener(std::vector<ContactRecord>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }

  private:
    static ContactRecord::Side side(Collider2D& c) {
        ContactRecord::Side s;
        s.collider = &c;
        GameObject& o = c.gameObject();
        s.object = o.handle();
        Rigidbody2D* rb = c.attachedRigidbody();
        s.bodyObject = rb ? rb->gameObject().handle() : o.handle();
        s.name = o.name();
        s.layer = o.layer();
        return s;
    }

    void record(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = colliderOf(fa);
        Collider2D* cb = colliderOf(fb);
        if (!ca || !cb) return;
        ContactRecord r;
        r.begin = begin;
        // One sensor is enough to make the whole contact a trigger for both sides.
        r.trigger = fa->IsSensor() || fb->IsSensor();
        r.a = side(*ca);
        r.b = side(*cb);
        if (!r.trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.point = {wm.points[0].x, wm.points[0].y};
        } else {
            // Sensor contacts have no manifold points, and neither do shapes that have come apart.
            // Centres at (0, 0) and (2, 4) give the point (1, 2).
            r.point = (fixtureCentre(fa) + fixtureCentre(fb)) * 0.5f;
        }
        out_.push_back(std::move(r));
    }

    std::vector<ContactRecord>& out_;
};

class PhysicsSystem::Filter : public b2ContactFilter {
  public:
    explicit Filter(const PhysicsSystem& system) : system_(system) {}
    // Replaces Box2D's own category and mask filter with the layer matrix.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* ca = colliderOf(fa);
        const Collider2D* cb = colliderOf(fb);
        if (!ca || !cb) return false;
        return system_.layersCollide(layerOf(*ca), layerOf(*cb));
    }

  private:
    // Uses the layer the fixture was last built or refiltered with. syncCollider() changes it only
    // together with a new fixture or a Refilter(), so Box2D's pairs and this answer stay in
    // agreement.
    static int layerOf(const Collider2D& c) { return PhysicsSystem::cachedLayer(c); }
    const PhysicsSystem& system_;
};

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<Listener>(pending_)),
      filter_(std::make_unique<Filter>(*this)) {
    // All bits set: every layer collides with every other until setLayerCollision() says
    // otherwise.
    collisionMatrix_.fill(0xFFFFFFFFu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // Sleeping bodies miss colliders the game teleports onto them.
    world_->SetAllowSleeping(false);
}

PhysicsSystem::~PhysicsSystem() {
    // Components normally leave first (the engine destroys objects before systems); any left
    // forget this world so they never reach into it.
    world_->SetContactListener(nullptr);
    // The world frees its bodies and fixtures itself, so the bindings are reset without detaching
    // anything.
    for (Collider2D* c : colliders_) c->binding_ = {};
    for (Rigidbody2D* rb : bodies_) rb->binding_ = {};
}

int PhysicsSystem::cachedLayer(const Collider2D& c) {
    return c.binding_.layer;
}

// ---- registration ----

void PhysicsSystem::watch(Engine& engine) {
    // Change marks are read from the first engine only. Once a component of a second engine
    // registers, visitAll_ makes each sync queue every collider, since changes there would go
    // unseen.
    if (!engine_) {
        engine_ = &engine;
        engine.trackChanges();
    } else if (engine_ != &engine) {
        visitAll_ = true;
    }
}

void PhysicsSystem::queue(Collider2D& c) {
    // The flag keeps a collider in the list once however many setters ran, and colliders not
    // registered with this system are dropped.
    if (c.binding_.system != this || c.binding_.queued) return;
    c.binding_.queued = true;
    queued_.push_back(&c);
}

void PhysicsSystem::queueSubtree(GameObject& object) {
    subtreeScratch_.clear();
    object.getAllInChildren<Collider2D>(subtreeScratch_, true);
    for (Collider2D* c : subtreeScratch_) queue(*c);
}

void PhysicsSystem::colliderChanged(Collider2D& c) {
    queue(c);
}

void PhysicsSystem::addCollider(Collider2D& c) {
    // A second registration is ignored. The fixture isn't made here but at the next sync, when the
    // transform and the nearest body are known.
    if (c.binding_.system) return;
    watch(c.engine());
    c.binding_ = {};
    c.binding_.system = this;
    colliders_.push_back(&c);
    queue(c);
}

void PhysicsSystem::removeCollider(Collider2D& c) {
    if (c.binding_.system != this) return;
    // The order matters. The collider leaves the queue first so that sync() can't meet a dead
    // pointer, and its fixture goes before its own body, because DestroyBody would free the
    // fixture and leave detachFixture() with a stale pointer.
    if (c.binding_.queued) std::erase(queued_, &c);
    detachFixture(c);
    if (c.binding_.ownBody) world_->DestroyBody(c.binding_.ownBody);
    c.binding_ = {};
    std::erase(colliders_, &c);
}

void PhysicsSystem::addBody(Rigidbody2D& rb) {
    if (rb.binding_.system) return;
    watch(rb.engine());
    rb.binding_ = {};
    rb.binding_.system = this;
    bodies_.push_back(&rb);
    // The colliders below move onto the new body.
    queueSubtree(rb.gameObject());
}

void PhysicsSystem::removeBody(Rigidbody2D& rb) {
    if (rb.binding_.system != this) return;
    if (b2Body* body = rb.binding_.body) {
        // Its colliders hang on again at the next sync (as static ones, or on another body).
        for (Collider2D* c : colliders_)
            if (c->binding_.body == body) {
                // Has to happen before DestroyBody below, which frees any fixture still on the
                // body.
                detachFixture(*c);
                queue(*c);
            }
        // Keeps the last velocity in the component; syncBody() starts the next body with it if
        // this one is registered again.
        const b2Vec2 v = body->GetLinearVelocity();
        rb.velocity_ = {v.x, v.y};
        world_->DestroyBody(body);
    }
    rb.binding_ = {};
    std::erase(bodies_, &rb);
}

void PhysicsSystem::applyBodySettings(Rigidbody2D& rb) {
    b2Body* body = rb.binding_.body;
    // Nothing is lost without a body: syncBody() reads the same two fields when it makes one.
    if (!body) return;
    body->SetType(toBox2d(rb.type_));
    body->SetFixedRotation(rb.freezeRotation_);
}

void PhysicsSystem::detachFixture(Collider2D& c) {
    // DestroyFixture ends touching contacts at once and so calls the listener, which looks up the
    // rigidbody through binding_.body. The pointers are therefore cleared only afterwards.
    if (c.binding_.fixture) c.binding_.fixture->GetBody()->DestroyFixture(c.binding_.fixture);
    c.binding_.fixture = nullptr;
    c.binding_.body = nullptr;
}

// ---- keeping the world in step with the scene ----

Rigidbody2D* PhysicsSystem::registeredBodyFor(const GameObject& object) const {
    // The bodies by object, made once per sync: a lookup per ancestor instead of a cast per
    // component, since every query syncs every collider.
    if (bodyObjects_.empty()) return nullptr;
    // Starts at the object itself and goes up, so the nearest registered body wins. The binary
    // search needs bodyObjects_ sorted by address, as sync() leaves it.
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto it = std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), o,
                                   [](const auto& e, const GameObject* g) { return e.first < g; });
        if (it != bodyObjects_.end() && it->first == o) return it->second;
    }
    return nullptr;
}

void PhysicsSystem::sync() {
    // Box2D forbids creating, destroying or moving bodies during a step.
    if (stepping_) return;
    // Bodies go first: colliders attach to the b2Body made here, and a new body queues the
    // colliders below it in time for the loop at the end.
    for (Rigidbody2D* rb : bodies_) syncBody(*rb);
    // A rigidbody whose b2Body could not be made is left out, so its colliders use the next body
    // further up or become static.
    bodyObjects_.clear();
    for (Rigidbody2D* rb : bodies_)
        if (rb->binding_.system == this && rb->binding_.body && !rb->isDestroyed())
            bodyObjects_.emplace_back(&rb->gameObject(), rb);
    std::stable_sort(bodyObjects_.begin(), bodyObjects_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (visitAll_)
        for (Collider2D* c : colliders_) queue(*c);
    if (engine_ && engine_->anyChangeMarked()) {
        // A walk up from each collider: cheaper than finding colliders below marked objects,
        // which would test every component of every object there.
        // Each walk waits on its own loads; asking early for the next colliders and their
        // objects lets those loads overlap.
        const size_t n = colliders_.size();
        for (size_t i = 0; i < n; ++i) {
            // A collider is fetched eight turns ahead because finding its object means reading it:
            // at i = 0 collider 8 is requested, and at i = 4 its gameObject() is read to request
            // the object.
            if (i + 8 < n) __builtin_prefetch(colliders_[i + 8]);
            if (i + 4 < n) __builtin_prefetch(&colliders_[i + 4]->gameObject());
            Collider2D* c = colliders_[i];
            // Looks at every ancestor because a change to a parent moves the collider too; one
            // mark is enough.
            for (const GameObject* g = &c->gameObject(); g; g = g->parent())
                if (g->changeMarked()) {
                    queue(*c);
                    break;
                }
        }
        // Cleared only after all the walks, since several colliders may depend on the same marked
        // ancestor.
        engine_->clearChangeMarks();
    }
    // syncCollider neither adds nor removes colliders, so the list holds still.
    for (Collider2D* c : queued_) {
        c->binding_.queued = false;
        syncCollider(*c);
    }
    queued_.clear();
}

void PhysicsSystem::syncBody(Rigidbody2D& rb) {
    auto& b = rb.binding_;
    GameObject& o = rb.gameObject();
    const GameObject::WorldPose pose = o.worldPose();
    const Vec3 wp = pose.position;
    const float wr = pose.rotation;
    if (!finite(wp.xy()) || !std::isfinite(wr)) {
        // Logged once per registration. A body that already exists stays at its last good pose.
        if (!b.warned) log::warning("physics: \"" + o.name() + "\" has a non-finite transform");
        b.warned = true;
        return;
    }
    const Vec2 p = clampToWorld(wp.xy());
    if (!b.body) {
        b2BodyDef def;
        def.type = toBox2d(rb.type_);
        def.position = {p.x, p.y};
        // Scene rotations are in degrees, Box2D angles in radians.
        def.angle = wr * kDegToRad;
        def.fixedRotation = rb.freezeRotation_;
        def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
        // attachedRigidbody() gets back from the b2Body to the component through this pointer.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        b.body = world_->CreateBody(&def);
        queueSubtree(o);  // colliders that stood alone while the body could not be made
    } else if (wp.xy() != b.lastPos || wr != b.lastRot) {
        // Reached only when the pose differs from the one last synced or written back, so a body
        // that physics alone moves isn't teleported to where it already is.
        b.body->SetTransform({p.x, p.y}, wr * kDegToRad);
    }
    // The position before clamping is kept. With the clamped one, an object beyond the world limit
    // would look moved at every sync.
    b.lastPos = wp.xy();
    b.lastRot = wr;
}

// Works out which body the collider belongs on and its shape in that body's frame, then rebuilds
// the fixture only if one of those differs from what was built. Under a rigidbody the body is
// already placed by syncBody(); otherwise the collider's own static body is made or moved here.
void PhysicsSystem::syncCollider(Collider2D& c) {
    auto& b = c.binding_;
    GameObject& o = c.gameObject();
    const ColliderShape want = c.shape();

    b2Body* target = nullptr;
    Vec2 centre;
    float angle = 0;
    GameObject::WorldPose pose;
    if (Rigidbody2D* rb = registeredBodyFor(o)) {
        pose.scale = o.lossyScale();
        // The collider was static until now and has come under a rigidbody, so its own body is no
        // longer needed.
        if (b.ownBody) {
            detachFixture(c);
            world_->DestroyBody(b.ownBody);
            b.ownBody = nullptr;
        }
        target = rb->binding_.body;
        // The shape in the body's frame, from the local transforms between the two objects, so a
        // body moving the whole subtree never changes it.
        Affine2 rel;
        // Each parent's matrix goes on the left, giving collider-to-body order. For a collider on
        // the body's own object the loop doesn't run and the angle stays 0.
        for (const GameObject* g = &o; g && g != &rb->gameObject(); g = g->parent()) {
            rel = g->transform().localMatrix() * rel;
            angle += g->transform().localEuler.z;
        }
        const Vec2 bodyScale = rb->gameObject().lossyScale();
        const Vec2 local = rel.apply(want.offset);
        // A Box2D body has no scale, so the rigidbody's scale is built into the centre. An offset
        // of (1, 0) on a child shifted by (3, 0) gives local (4, 0), and a body scale of 2 makes
        // it (8, 0).
        centre = {local.x * bodyScale.x, local.y * bodyScale.y};
    } else {
        pose = o.worldPose();
        const Vec3 wp = pose.position;
        const float wr = pose.rotation;
        if (!finite(wp.xy()) || !std::isfinite(wr)) {
            if (!b.warned) log::warning("physics: \"" + o.name() + "\" has a non-finite transform");
            b.warned = true;
            return;
        }
        const Vec2 p = clampToWorld(wp.xy());
        if (!b.ownBody) {
            // The fixture may still hang on a rigidbody the object has just left.
            detachFixture(c);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {p.x, p.y};
            def.angle = wr * kDegToRad;
            b.ownBody = world_->CreateBody(&def);
        } else if (p != b.ownBodyPos || wr != b.ownBodyRot) {
            // Taken between clamped positions, as the body itself was placed, so it is the
            // distance the body really moves.
            const Vec2 motion = p - b.ownBodyPos;
            moveLeadingBox(*world_, *b.ownBody, {p.x, p.y}, wr * kDegToRad, {motion.x, motion.y});
        }
        b.ownBodyPos = p;
        b.ownBodyRot = wr;
        target = b.ownBody;
        // Only scale is applied: the static body already has the object's position and rotation,
        // so angle stays 0 in this branch.
        centre = {want.offset.x * pose.scale.x, want.offset.y * pose.scale.y};
    }

    const Vec2 s = pose.scale;
    ColliderShape built = want;
    built.offset = {};
    // With scale (2, -3) a radius of 0.5 becomes 0.5 * 3 = 1.5 and a 1 by 1 box becomes 2 by 3.
    // Magnitudes keep mirrored objects from asking for negative extents.
    built.radius = clampExtent(want.radius * std::max(std::fabs(s.x), std::fabs(s.y)));
    built.size = {clampExtent(want.size.x * std::fabs(s.x)),
                  clampExtent(want.size.y * std::fabs(s.y))};
    if (!finite(centre) || !std::isfinite(angle) || !std::isfinite(built.radius) ||
        !finite(built.size)) {
        if (!b.warned) log::warning("physics: \"" + o.name() + "\" has a non-finite collider");
        b.warned = true;
        return;
    }
    centre = clampToWorld(centre);

    // Exact comparison works because unchanged inputs give the same floats. Moving a static object
    // changes only its body, so the fixture stays; a needless rebuild would end its contacts and
    // begin them again.
    const bool same = b.fixture && b.body == target && sameShape(b.builtShape, built) &&
                      b.builtCentre == centre && b.builtAngle == angle;
    if (!same) {
        detachFixture(c);
        // Set before the fixture exists, because Filter reads this value when Box2D pairs the new
        // fixture.
        b.layer = o.layer();
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (built.kind == ColliderShape::Kind::Circle) {
            circle.m_p = {centre.x, centre.y};
            circle.m_radius = built.radius;
            def.shape = &circle;
        } else {
            // SetAsBox takes half extents: a box 2 wide and 3 high passes 1 and 1.5.
            box.SetAsBox(built.size.x * 0.5f, built.size.y * 0.5f, {centre.x, centre.y},
                         angle * kDegToRad);
            def.shape = &box;
        }
        // Density gives a dynamic body its mass from the fixture's area. Zero friction and
        // restitution let shapes slide along each other without bouncing.
        def.density = 1.0f;
        def.friction = 0.0f;
        def.restitution = 0.0f;
        def.isSensor = c.trigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        b.fixture = target->CreateFixture(&def);
        b.body = target;
        b.builtShape = built;
        b.builtCentre = centre;
        b.builtAngle = angle;
        return;
    }
    if (b.fixture->IsSensor() != c.trigger_) b.fixture->SetSensor(c.trigger_);
    if (b.layer != o.layer()) {
        b.layer = o.layer();
        // Makes Box2D ask Filter again for contacts that already exist, now with the new layer.
        b.fixture->Refilter();
    }
}

void PhysicsSystem::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        auto& b = rb->binding_;
        if (!b.body || b.body->GetType() == b2_staticBody) continue;
        GameObject& o = rb->gameObject();
        const b2Vec2 p = b.body->GetPosition();
        if (Vec2{p.x, p.y} != b.lastPos) {
            // The simulation has no z, so the object's own is carried over.
            o.setWorldPosition({p.x, p.y, o.worldPosition().z});
            // Read back instead of storing p: going through the parent's transform can change the
            // last bits, and the next syncBody() would take that for a move by the game.
            b.lastPos = o.worldPosition().xy();
        }
        // With frozen rotation the object's angle belongs to the game; syncBody() still passes it
        // to the body.
        if (!rb->freezeRotation_) {
            const float deg = b.body->GetAngle() / kDegToRad;
            if (deg != b.lastRot) {
                o.setWorldRotation(deg);
                b.lastRot = o.worldRotation();
            }
        }
    }
}

// ---- the step ----

void PhysicsSystem::afterFixedStep(Engine& engine) {
    const float dt = engine.fixedStep();
    // A zero, negative or non-finite step falls back to 0.02, since move velocities are divided by
    // it.
    lastStep_ = std::isfinite(dt) && dt > 0 ? dt : 0.02f;
    sync();

    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveTarget_ || !rb->binding_.body) continue;
        b2Body* body = rb->binding_.body;
        if (body->GetType() == b2_staticBody) {  // a static body has no velocity to move by
            rb->teleport(*rb->moveTarget_);
            continue;
        }
        const b2Vec2 p = body->GetPosition();
        const Vec2 target = *rb->moveTarget_;
        rb->moveTarget_.reset();
        rb->binding_.savedVelocity = rb->velocity();
        rb->binding_.moving = true;
        // The target is reached by velocity, so the body meets obstacles on the way instead of
        // jumping past them. From x = 1 to 1.5 in a step of 0.02 takes 25 units a second.
        body->SetLinearVelocity({(target.x - p.x) / lastStep_, (target.y - p.y) / lastStep_});
    }

    // While this is set, sync() and the point queries return at once.
    stepping_ = true;
    world_->Step(lastStep_, kVelocityIterations, kPositionIterations);
    stepping_ = false;

    for (Rigidbody2D* rb : bodies_) {
        if (!rb->binding_.moving) continue;
        rb->binding_.moving = false;
        const Vec2 v = rb->binding_.savedVelocity;
        // Puts back the velocity from before the move, so the one used to reach the target doesn't
        // carry on into the next step.
        rb->binding_.body->SetLinearVelocity({v.x, v.y});
    }
    // Comes before the contacts so that handlers see objects where the step left them.
    writeBack();
    dispatchContacts();
}

void PhysicsSystem::dispatchContacts() {
    std::vector<ContactRecord> batch;
    // Handlers may remove colliders, which appends new end records to pending_. Swapping keeps
    // those out of the list being walked; they wait for the next dispatch.
    batch.swap(pending_);
    auto deliver = [](const ContactRecord& r, const ContactRecord::Side& self,
                      const ContactRecord::Side& other) {
        Collision col;
        col.otherObject = other.object;
        col.otherName = other.name;
        col.otherLayer = other.layer;
        col.otherCollider = other.collider;
        col.collider = self.collider;
        col.point = r.point;
        col.isTrigger = r.trigger;
        std::vector<ObjectHandle> receivers{self.object};
        // The rigidbody's object hears about contacts of colliders below it; when both are the
        // same object it is told once.
        if (!(self.bodyObject == self.object)) receivers.push_back(self.bodyObject);
        for (const ObjectHandle& h : receivers) {
            GameObject* o = h.get();
            // Checked at delivery, because an earlier handler in this batch may have destroyed or
            // switched off the object.
            if (!o || !o->activeInHierarchy()) continue;
            // Handlers may add or destroy components: walk handles taken beforehand.
            std::vector<Handle<Component>> comps;
            for (const auto& c : o->components()) comps.emplace_back(c.get());
            for (const Handle<Component>& ch : comps) {
                Component* c = ch.get();
                if (!c) continue;
                if (r.trigger)
                    r.begin ? c->onTriggerEnter(col) : c->onTriggerExit(col);
                else
                    r.begin ? c->onCollisionEnter(col) : c->onCollisionExit(col);
            }
        }
    };
    for (const ContactRecord& r : batch) {
        // Each side gets its own view of the contact, with self and other exchanged.
        deliver(r, r.a, r.b);
        deliver(r, r.b, r.a);
    }
}

// ---- layers ----

void PhysicsSystem::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("physics: setLayerCollision with a layer outside 0..31: " + std::to_string(a) +
                     ", " + std::to_string(b));
        return;
    }
    const auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (collide) {
        // Both rows are written so the answer doesn't depend on argument order: for layers 2 and
        // 5, row 2 gets bit 5 and row 5 gets bit 2.
        collisionMatrix_[ua] |= 1u << ub;
        collisionMatrix_[ub] |= 1u << ua;
    } else {
        collisionMatrix_[ua] &= ~(1u << ub);
        collisionMatrix_[ub] &= ~(1u << ua);
    }
    refilterAll();
}

bool PhysicsSystem::layersCollide(int a, int b) const {
    // An object on a layer outside 0..31 collides with nothing, and the check keeps the index and
    // shift in range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collisionMatrix_[static_cast<unsigned>(a)] >> static_cast<unsigned>(b)) & 1u;
}

void PhysicsSystem::refilterAll() {
    // Colliders still without a fixture need nothing, since pairing a new one consults the matrix
    // anyway. Existing contacts are judged again at the next step, not inside this call.
    for (Collider2D* c : colliders_)
        if (c->binding_.fixture) c->binding_.fixture->Refilter();
}

}  // namespace rot
