// Ray casts and point queries of the PhysicsSystem.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_system.h"

namespace rot {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Gathers the fixtures that hold a point.
class PointQuery : public b2QueryCallback {
  public:
    explicit PointQuery(b2Vec2 p) : p_(p) {}
    bool ReportFixture(b2Fixture* f) override {
        // QueryAABB reports by tree box, which is larger than the shape, so the exact test has to
        // be made here. Returning true keeps the query going.
        if (f->TestPoint(p_)) found.push_back(f);
        return true;
    }
    std::vector<b2Fixture*> found;

  private:
    b2Vec2 p_;
};

// Gathers the fixtures along a ray; when nearestOnly, clips the ray to the nearest so far.
class RayQuery : public b2RayCastCallback {
  public:
    template <class Accept>
    RayQuery(bool nearestOnly, Accept accept) : nearestOnly_(nearestOnly), accept_(accept) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // The return value steers Box2D: -1 skips this fixture as if the ray had missed it, a
        // fraction shortens the ray to that point, and 1 goes on with the full length. Fixtures
        // come in no particular order, so even a nearest-only query may gather several hits before
        // the closest one; castRay() sorts them.
        if (!accept_(f)) return -1.0f;
        hits.push_back({f, {point.x, point.y}, {normal.x, normal.y}, fraction});
        return nearestOnly_ ? fraction : 1.0f;
    }
    struct Hit {
        b2Fixture* fixture;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;

  private:
    bool nearestOnly_;
    std::function<bool(b2Fixture*)> accept_;
};

}  // namespace

// A collider has no fixture when sync() could not build one, for example under a non-finite
// transform. The layer is read from the object itself; a layer outside 0..31 has bit 0 and so
// fails even kAllLayers.
bool PhysicsSystem::acceptsForQuery(const Collider2D& c, uint32_t mask) const {
    if (!c.binding_.fixture || !c.isActiveAndEnabled()) return false;
    if (!(mask & layerBit(c.gameObject().layer()))) return false;
    return queriesHitTriggers_ || !c.isTrigger();
}

RaycastHit PhysicsSystem::makeHit(Collider2D& c) const {
    RaycastHit h;
    h.collider = &c;
    GameObject& o = c.gameObject();
    h.object = o.handle();
    h.name = o.name();
    h.layer = o.layer();
    return h;
}

// The lowest world z wins, then the highest serial. With (z 0, serial 3), (z 0, serial 9) and (z
// -1, serial 1) the order is serial 1, 9, 3. An object that is gone counts as z 0 and a collider
// that is gone as serial 0.
void PhysicsSystem::sortByWinnerRule(std::vector<RaycastHit>& hits) const {
    auto key = [](const RaycastHit& h) {
        const GameObject* o = h.object.get();
        const Collider2D* c = h.collider.get();
        return std::pair<float, uint64_t>{o ? o->worldPosition().z : 0.0f, c ? c->serial() : 0};
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit& a, const RaycastHit& b) {
        const auto ka = key(a), kb = key(b);
        if (ka.first != kb.first) return ka.first < kb.first;
        return ka.second > kb.second;
    });
}

std::vector<RaycastHit> PhysicsSystem::overlapPointAll(Vec2 point, uint32_t mask) {
    if (!finite(point)) {
        log::warning("physics: point query at a non-finite point ignored");
        return {};
    }
    if (stepping_) return {};
    // Brings fixtures up to the scene as it is now, so objects moved since the last step are found
    // where they stand.
    sync();
    PointQuery q({point.x, point.y});
    b2AABB box;
    // The small box only picks candidates from the tree; PointQuery tests the exact point, so this
    // margin adds no hits.
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    world_->QueryAABB(&q, box);
    std::vector<RaycastHit> hits;
    for (b2Fixture* f : q.found) {
        Collider2D* c = colliderOf(f);
        if (!c || !acceptsForQuery(*c, mask)) continue;
        RaycastHit h = makeHit(*c);
        h.point = point;
        hits.push_back(std::move(h));
    }
    sortByWinnerRule(hits);
    return hits;
}

std::optional<RaycastHit> PhysicsSystem::overlapPoint(Vec2 point, uint32_t mask) {
    std::vector<RaycastHit> hits = overlapPointAll(point, mask);
    if (hits.empty()) return std::nullopt;
    // The list is already in winner order, so the front is the one to return.
    return std::move(hits.front());
}

std::vector<RaycastHit> PhysicsSystem::castRay(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t mask, bool all) {
    if (!finite(origin) || !finite(direction) || std::isnan(distance)) {
        log::warning("physics: ray cast with a NaN or infinite origin, direction or distance");
        return {};
    }
    if (distance < 0) {
        log::warning("physics: ray cast with a negative distance ignored");
        return {};
    }
    // An infinite distance gets past the checks above and is cut to the longest ray here.
    distance = std::min(distance, kMaxRayDistance);
    // Scaled first so a huge direction does not overflow its length.
    const float big = std::max(std::fabs(direction.x), std::fabs(direction.y));
    // Without a direction or a length there is no ray, so the call becomes a point query at the
    // origin.
    if (big == 0 || distance == 0) return overlapPointAll(origin, mask);
    // For (3e30, 4e30) big is 4e30, scaled is (0.75, 1) with length 1.25, and dir is (0.6, 0.8);
    // squaring the original values would overflow a float.
    const Vec2 scaled = direction * (1.0f / big);
    const Vec2 dir = scaled * (1.0f / scaled.length());

    // Box2D reports no hit for a shape that already holds the ray's start, so those colliders are
    // found by a point query. It also runs sync(), which the RayCast below relies on.
    std::vector<RaycastHit> inside = overlapPointAll(origin, mask);
    for (RaycastHit& h : inside) h.normal = dir * -1.0f;
    if (!inside.empty() && !all) {
        inside.resize(1);
        return inside;
    }

    const Vec2 end = origin + dir * distance;
    // A short ray far from zero can vanish in rounding: near 100000 floats are about 0.008 apart,
    // so adding 0.001 changes nothing. Box2D needs a ray of non-zero length.
    if (end == origin) return inside;
    RayQuery q(!all, [&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        if (!c || !acceptsForQuery(*c, mask)) return false;
        // Keeps a collider that holds the origin from being listed a second time.
        for (const RaycastHit& h : inside)
            if (h.collider.get() == c) return false;
        return true;
    });
    world_->RayCast(&q, {origin.x, origin.y}, {end.x, end.y});

    std::vector<RaycastHit> hits;
    for (const auto& rh : q.hits) {
        RaycastHit h = makeHit(*colliderOf(rh.fixture));
        h.point = rh.point;
        h.normal = rh.normal;
        h.fraction = rh.fraction;
        h.distance = rh.fraction * distance;
        hits.push_back(std::move(h));
    }
    // Nearest first; equal distances by the point-query rule.
    sortByWinnerRule(hits);
    // This sort is stable, so hits at the same fraction keep the winner order from the sort before
    // it.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.fraction < b.fraction;
    });
    if (!all && hits.size() > 1) hits.resize(1);
    // Colliders around the origin come first, ahead of everything the ray reaches later.
    inside.insert(inside.end(), std::make_move_iterator(hits.begin()),
                  std::make_move_iterator(hits.end()));
    return inside;
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance,
                                                 uint32_t mask) {
    std::vector<RaycastHit> hits = castRay(origin, direction, distance, mask, false);
    if (hits.empty()) return std::nullopt;
    return std::move(hits.front());
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t mask) {
    return castRay(origin, direction, distance, mask, true);
}

}  // namespace rot
