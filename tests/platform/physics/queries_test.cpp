/*
 * Checks which colliders ray casts and point queries report, in what order and with what hit data.
 * The ray tests share one row of boxes and vary the ray and mask, while the point and change tests
 * build their own objects on the plain fixture. Apart from the bad-size test nothing steps the
 * engine, so a changed transform, layer or switch has to reach the very next query by itself. Bad
 * input must end in an empty result, a clamped value or a log line.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace rot::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Along the x axis: a Default-layer "Wall" at x 3, a "Barrier" (layer 13, under "Fence") at x 6
// and a farther "Barrier" at x 9, each a unit box.
class RaycastScene : public PhysicsTest {
  protected:
    // The boxes are one unit wide, so their near faces lie at x 2.5, 5.5 and 8.5; the expected
    // distances below follow from these.
    RaycastScene() {
        box("Wall", {3, 0});
        GameObject& fence = engine.create("Fence");
        box("NearBarrier", {6, 0}, {1, 1}, 13, &fence);
        box("FarBarrier", {9, 0}, {1, 1}, 13);
    }
};

// One ray and its expected hit. The distance is in world units whatever the length of direction,
// and point and hitDistance are not read when want is empty.
struct RayCase {
    const char* label;
    Vec2 origin, direction;
    float distance;
    uint32_t mask;
    const char* want;  // "" for no hit
    Vec2 point;
    float hitDistance;
};

TEST_F(RaycastScene, NearestColliderOfTheMask) {
    const uint32_t barrier = layerMask({"Barrier"});
    // Expected distances are measured along the normalized direction. The diagonal ray goes from
    // (5, -1) by (0.5, 1) to (5.5, 0), one direction length, so its distance is sqrt(0.25 + 1) =
    // 1.118034. The too-short ray stops at 5.4, just before the face at 5.5.
    const RayCase cases[] = {
        {"passes the other layer's wall",
         {0, 0},
         {1, 0},
         20,
         barrier,
         "NearBarrier",
         {5.5f, 0},
         5.5f},
        {"every layer: the wall first", {0, 0}, {1, 0}, 20, kAllLayers, "Wall", {2.5f, 0}, 2.5f},
        {"direction not normalized", {0, 0}, {4, 0}, 20, barrier, "NearBarrier", {5.5f, 0}, 5.5f},
        {"diagonal onto the face",
         {5, -1},
         {0.5f, 1},
         20,
         barrier,
         "NearBarrier",
         {5.5f, 0},
         1.118034f},
        {"infinite distance", {0, 0}, {1, 0}, kInf, barrier, "NearBarrier", {5.5f, 0}, 5.5f},
        {"too short", {0, 0}, {1, 0}, 5.4f, barrier, "", {}, 0},
        {"no collider of the mask", {0, 0}, {1, 0}, 20, layerMask({"Barrier2"}), "", {}, 0},
        {"pointing away", {0, 0}, {-1, 0}, 20, kAllLayers, "", {}, 0},
        {"from the far side", {20, 0}, {-1, 0}, 20, barrier, "FarBarrier", {9.5f, 0}, 10.5f},
        {"starts inside: hits at the origin",
         {6.2f, 0.1f},
         {1, 0},
         20,
         barrier,
         "NearBarrier",
         {6.2f, 0.1f},
         0},
        {"starts inside another layer's collider",
         {3, 0},
         {1, 0},
         20,
         barrier,
         "NearBarrier",
         {5.5f, 0},
         2.5f},
        {"length zero is a point query", {3.2f, 0}, {1, 0}, 0, kAllLayers, "Wall", {3.2f, 0}, 0},
        {"length zero in empty space", {0, 0}, {1, 0}, 0, kAllLayers, "", {}, 0},
        {"zero direction is a point query", {9, 0}, {0, 0}, 5, barrier, "FarBarrier", {9, 0}, 0},
        {"NaN distance", {0, 0}, {1, 0}, kNaN, kAllLayers, "", {}, 0},
        {"NaN origin", {kNaN, 0}, {1, 0}, 20, kAllLayers, "", {}, 0},
        {"NaN direction", {0, 0}, {kNaN, 1}, 20, kAllLayers, "", {}, 0},
        {"negative distance", {0, 0}, {1, 0}, -3, kAllLayers, "", {}, 0},
        {"huge direction", {0, 0}, {3e38f, 0}, 20, barrier, "NearBarrier", {5.5f, 0}, 5.5f},
    };
    for (const RayCase& c : cases) {
        // Names the row in a failure message, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.label);
        const auto hit = physics.raycast(c.origin, c.direction, c.distance, c.mask);
        if (std::string(c.want).empty()) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // A failed ASSERT leaves the test function, so the rows after it are not run; it guards
        // the dereferences below.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->name, c.want);
        expectNear(hit->point, c.point);
        EXPECT_NEAR(hit->distance, c.hitDistance, 1e-4f);
        // The hit carries the name as well as a reference to the object; both must lead to the
        // same one.
        ASSERT_TRUE(hit->object);
        EXPECT_EQ(hit->object->name(), c.want);
        EXPECT_TRUE(hit->collider);
    }
}

TEST_F(RaycastScene, HitCarriesLayerParentAndNormal) {
    const auto hit = physics.raycast({0, 0}, {1, 0}, 20, layerMask({"Barrier"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->layer, 13);
    // Only NearBarrier was created under Fence; the parent is reached through the hit object.
    ASSERT_NE(hit->object->parent(), nullptr);
    EXPECT_EQ(hit->object->parent()->name(), "Fence");
    expectNear(hit->normal, {-1, 0});
    // The fraction is the hit distance over the ray length: 5.5 / 20 = 0.275.
    EXPECT_NEAR(hit->fraction, 5.5f / 20, 1e-5f);

    const auto inside = physics.raycast({6, 0}, {0, 2}, 20, layerMask({"Barrier"}));
    ASSERT_TRUE(inside);
    // A ray that starts inside has no entry face, so the normal is the reversed unit direction:
    // (0, 2) gives (0, -1).
    expectNear(inside->normal, {0, -1});
    EXPECT_EQ(inside->fraction, 0);
}

// One ray crosses the three boxes, and the order must follow their entry distances 2.5, 5.5 and
// 8.5.
TEST_F(RaycastScene, RaycastAllIsNearestFirst) {
    const auto hits = physics.raycastAll({0, 0}, {1, 0}, 20, kAllLayers);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "NearBarrier", "FarBarrier"}));
}

TEST_F(RaycastScene, NaNIsLogged) {
    // The result is dropped on purpose: the table above already covers the miss, and here only the
    // warning counts.
    physics.raycast({0, 0}, {1, 0}, kNaN, kAllLayers);
    EXPECT_TRUE(logged("ray cast"));
}

// The four shapes all contain (0.1, 0.1), so the order depends on z first and creation second.
// Older and Newer share z 0 and the later one wins; the circle at z 5 and the trigger at z 10
// follow, although they were created last.
TEST_F(PhysicsTest, PointQueryWinnerIsNearestTheCameraThenNewest) {
    GameObject& older = box("Older", {0, 0}, {2, 2});
    box("Newer", {0.2f, 0}, {2, 2});
    GameObject& behind = circle("NewestBehind", {0, 0}, 1, 14);
    behind.setWorldPosition({0, 0, 5});  // a larger z is farther from the camera
    GameObject& trigger = box("Trigger", {0, 0.3f}, {2, 2}, 15);
    trigger.setWorldPosition({0, 0.3f, 10});
    trigger.get<BoxCollider2D>()->setTrigger(true);

    auto names = [&](uint32_t mask) {
        std::vector<std::string> out;
        for (const auto& h : physics.overlapPointAll({0.1f, 0.1f}, mask)) out.push_back(h.name);
        return out;
    };
    EXPECT_EQ(names(kAllLayers),
              (std::vector<std::string>{"Newer", "Older", "NewestBehind", "Trigger"}));
    EXPECT_EQ(physics.overlapPoint({0.1f, 0.1f})->name, "Newer");
    // The mask is applied before the winner is chosen, so a collider that loses the open query can
    // still win here.
    EXPECT_EQ(physics.overlapPoint({0.1f, 0.1f}, layerMask({"Barrier2"}))->name, "NewestBehind");
    expectNear(physics.overlapPoint({0.1f, 0.1f})->point, {0.1f, 0.1f});

    // Depth beats age: at z -1 Older comes before Newer, and the move counts without an engine
    // step.
    older.setWorldPosition({0, 0, -1});  // now nearest the camera
    EXPECT_EQ(physics.overlapPoint({0.1f, 0.1f})->name, "Older");

    // Trigger is the only collider under this mask, so switching triggers off must empty the
    // result rather than pick another shape.
    physics.setQueriesHitTriggers(false);
    EXPECT_FALSE(physics.overlapPoint({0.1f, 0.1f}, layerMask({"objCol"})));
    physics.setQueriesHitTriggers(true);
    EXPECT_EQ(physics.overlapPoint({0.1f, 0.1f}, layerMask({"objCol"}))->name, "Trigger");

    EXPECT_FALSE(physics.overlapPoint({5, 5}));
    // A NaN point is a miss, not an error.
    EXPECT_FALSE(physics.overlapPoint({kNaN, 0}));
}

// Three ways to take a collider out are tried in turn: disabling the component, deactivating its
// object and destroying the object. The first two must also work in reverse.
TEST_F(PhysicsTest, SwitchedOffColliderLeavesQueriesAtOnce) {
    GameObject& o = box("Crate", {2, 0});
    auto* col = o.get<BoxCollider2D>();
    ASSERT_TRUE(physics.overlapPoint({2, 0}));

    col->setEnabled(false);
    EXPECT_FALSE(physics.overlapPoint({2, 0}));
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 10, kAllLayers));
    col->setEnabled(true);
    EXPECT_TRUE(physics.raycast({0, 0}, {1, 0}, 10, kAllLayers));

    o.setActive(false);
    EXPECT_FALSE(physics.overlapPoint({2, 0}));
    o.setActive(true);
    EXPECT_TRUE(physics.overlapPoint({2, 0}));

    engine.destroy(o);
    EXPECT_FALSE(physics.overlapPoint({2, 0}));
    // Destroying must drop the collider from the system itself at once, not just hide it from
    // queries.
    EXPECT_EQ(physics.colliderCount(), 0u);
}

// The ray stays the same while the door moves from layer 0 to 13 and back, so only the current
// layer can decide the result.
TEST_F(PhysicsTest, LayerChangesAtRunTimeAreSeenByTheNextQuery) {
    GameObject& o = box("Door", {2, 0});
    const uint32_t barrier = layerMask({"Barrier"});
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 10, barrier));
    o.setLayer(13);
    ASSERT_TRUE(physics.raycast({0, 0}, {1, 0}, 10, barrier));
    o.setLayer(0);
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 10, barrier));
}

TEST_F(PhysicsTest, ShapesFollowScaleOffsetAndRotation) {
    GameObject& o = box("Plank", {0, 0}, {2, 0.5f});
    // The offset is local, so the scale stretches it as well: 1 becomes 2 and the box covers x 0
    // to 4.
    o.get<BoxCollider2D>()->setOffset({1, 0});
    o.transform().localScale = {2, 2, 1};
    // Scaled: 4 x 1, centred at (2, 0).
    EXPECT_TRUE(physics.overlapPoint({3.9f, 0.4f}));
    EXPECT_FALSE(physics.overlapPoint({4.1f, 0}));
    // The turn is in degrees and about the object's origin, not the box centre. The centre goes
    // from (2, 0) to (0, 2), so the box now covers x -0.5 to 0.5 and y 0 to 4.
    o.transform().localEuler.z = 90;  // now along +y
    EXPECT_TRUE(physics.overlapPoint({0.4f, 3.9f}));
    EXPECT_FALSE(physics.overlapPoint({3.9f, 0}));

    GameObject& c = circle("Ball", {10, 0}, 1);
    c.transform().localScale = {1, 3, 1};  // a circle takes the larger scale
    // Radius 1 times scale 3 reaches from x 7 to 13, along x too, where the object's own scale is
    // 1.
    EXPECT_TRUE(physics.overlapPoint({12.9f, 0}));
    EXPECT_FALSE(physics.overlapPoint({13.1f, 0}));
}

TEST_F(PhysicsTest, BadSizesAndPositionsAreCleanedNotCrashed) {
    GameObject& flat = box("Flat", {0, 0}, {0, 0});
    circle("Dot", {5, 0}, 0);
    GameObject& lost = box("Lost", {8, 0});
    // Shows that Lost can be found at x 8 before its position is spoiled, so the later hit there
    // means the last good place was kept.
    ASSERT_TRUE(physics.overlapPoint({8, 0}));
    flat.get<BoxCollider2D>()->setSize({kNaN, 1});
    lost.setWorldPosition({kNaN, 0, 0});
    EXPECT_TRUE(physics.overlapPoint({0, 0}));  // clamped to the smallest extent
    EXPECT_TRUE(physics.overlapPoint({5, 0}));
    EXPECT_TRUE(physics.overlapPoint({8, 0}));  // stays where it last was
    // The bad values must survive real steps too, not just queries, before the log is read.
    engine.stepFixed(2);
    EXPECT_TRUE(logged("non-finite size"));
    EXPECT_TRUE(logged("\"Lost\" has a non-finite transform"));

    GameObject& far = box("Far", {1e30f, 0});
    // A finite but huge position is clamped to the world limit, so the box is found there instead
    // of at 1e30.
    EXPECT_TRUE(physics.overlapPoint({kMaxWorldCoordinate, 0}));
    engine.destroy(far);
    // Both layer numbers are out of range, one on each side; the call must report it.
    physics.setLayerCollision(-1, 40, false);
    EXPECT_TRUE(logged("outside 0..31"));
}

}  // namespace
}  // namespace rot::testing
