#include "platform/physics/leading_box.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace rot {
namespace {

// The tree box leads by this many steps of the last motion, and by at most kMaxLead: a longer
// box is paired with more of its neighbours whenever it is put back.
constexpr float kLeadSteps = 8.0f;
constexpr float kMaxLead = 1.0f;
// A tree box made here never stands farther than this from the shape's box; one that does was
// not made here and is left to Box2D to shrink.
constexpr float kMaxStandOff = kMaxLead + 2.0f * b2_aabbExtension;

bool within(const b2AABB& box, const b2AABB& around, float d) {
    return box.lowerBound.x >= around.lowerBound.x - d &&
           box.lowerBound.y >= around.lowerBound.y - d &&
           box.upperBound.x <= around.upperBound.x + d &&
           box.upperBound.y <= around.upperBound.y + d;
}

float leadFor(float motion) {
    return std::min(std::fabs(motion) * kLeadSteps, kMaxLead);
}

void lead(float motion, float& lower, float& upper) {
    if (motion > 0)
        upper += leadFor(motion);
    else if (motion < 0)
        lower -= leadFor(motion);
}

// The box Box2D is shown at this move. While the tree box holds the shape's box, a box filling the
// tree box (a little inside it, for rounding) passes Box2D's shrink test and keeps the proxy.
// Otherwise the proxy goes back in, and the shown box leads the motion. Rounding the fitted
// corners to the body and back may cost the shown box a unit in the last place; Box2D's margin
// around it (0.1, against a sixteenth at the largest coordinate the world takes) covers that.
b2AABB shownBox(const b2AABB& shape, const b2AABB& tree, b2Vec2 motion) {
    if (tree.Contains(shape) && within(tree, shape, kMaxStandOff)) {
        const float far = std::max({std::fabs(tree.lowerBound.x), std::fabs(tree.lowerBound.y),
                                    std::fabs(tree.upperBound.x), std::fabs(tree.upperBound.y)});
        const b2Vec2 slack(1.0e-3f + far * 1.0e-6f, 1.0e-3f + far * 1.0e-6f);
        b2AABB shown;
        shown.lowerBound = b2Min(shape.lowerBound, tree.lowerBound + slack);
        shown.upperBound = b2Max(shape.upperBound, tree.upperBound - slack);
        return shown;
    }
    b2AABB shown = shape;
    lead(motion.x, shown.lowerBound.x, shown.upperBound.x);
    lead(motion.y, shown.lowerBound.y, shown.upperBound.y);
    return shown;
}

// The polygon's box on an unturned body at position, as Box2D computes it: adding the position
// and taking the smallest are both monotonic, so their order doesn't change the result.
b2AABB boxAt(const b2PolygonShape& s, b2Vec2 position) {
    b2Vec2 lo = s.m_vertices[0], hi = lo;
    for (int32 i = 1; i < s.m_count; ++i) {
        lo = b2Min(lo, s.m_vertices[i]);
        hi = b2Max(hi, s.m_vertices[i]);
    }
    const b2Vec2 r(s.m_radius, s.m_radius);
    b2AABB box;
    box.lowerBound = lo + position - r;
    box.upperBound = hi + position + r;
    return box;
}

// Makes the polygon two opposite corners whose box, for a body at position, is `box`: Box2D reads
// only the corners to box a polygon, and two are half the work of four.
void fitTo(b2PolygonShape& s, const b2AABB& box, b2Vec2 position) {
    const b2Vec2 r(s.m_radius, s.m_radius);
    s.m_vertices[0] = box.lowerBound - position + r;
    s.m_vertices[1] = box.upperBound - position - r;
    s.m_count = 2;
}

}  // namespace

const b2AABB* treeBoxOf(const b2World& world, const b2Fixture& f) {
    static_assert(std::is_standard_layout_v<b2FixtureProxy>);
    static_assert(offsetof(b2FixtureProxy, aabb) == 0);
    if (!f.GetBody()->IsEnabled() || f.GetType() == b2Shape::e_chain) return nullptr;
    // The proxy's box is its first member, so the proxy starts where its box does.
    const auto* p = reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(0));
    if (p->fixture != &f || p->childIndex != 0) return nullptr;
    return &world.GetContactManager().m_broadPhase.GetFatAABB(p->proxyId);
}

void moveLeadingBox(b2World& world, b2Body& body, b2Vec2 position, float angle, b2Vec2 motion) {
    b2Fixture* f = body.GetFixtureList();
    const bool fits = angle == 0 && f && !f->GetNext() && f->GetType() == b2Shape::e_polygon &&
                      b2IsValid(motion.x) && b2IsValid(motion.y);
    const b2AABB* tree = fits ? treeBoxOf(world, *f) : nullptr;
    if (!tree) {
        body.SetTransform(position, angle);
        return;
    }
    auto& shape = static_cast<b2PolygonShape&>(*f->GetShape());
    const b2AABB shown = shownBox(boxAt(shape, position), *tree, motion);

    const b2Vec2 saved[2] = {shape.m_vertices[0], shape.m_vertices[1]};
    const int32 count = shape.m_count;
    fitTo(shape, shown, position);
    body.SetTransform(position, angle);
    shape.m_vertices[0] = saved[0];
    shape.m_vertices[1] = saved[1];
    shape.m_count = count;
}

}  // namespace rot
