// Queries between two steps see every change made since the last query: the world is brought up
// to date by visiting only changed objects, so each way of moving a collider is tried here.
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "tests/platform/physics/physics_fixture.h"

namespace rot::testing {
namespace {

// "Grand" (root) > "Parent" > "Target", a unit box on "Barrier" 5 units right of its parent;
// "Elsewhere" is an empty root at (0, 10).
class ChangeScene : public PhysicsTest {
  public:
    // Members are initialised in the order they are declared below, not in the order of this list.
    // The parent needs a finished grand and the target a finished parent, so the declarations must
    // keep that order.
    ChangeScene()
        : grand(engine.create("Grand")),
          parent(engine.create("Parent", &grand)),
          target(box("Target", {5, 0}, {1, 1}, 13, &parent)),
          elsewhere(engine.create("Elsewhere")) {
        elsewhere.setWorldPosition({0, 10, 0});
    }

    // Turns a miss into an empty string, so that one comparison covers both a named hit and an
    // expected gap.
    std::string nameAt(Vec2 p, uint32_t mask) {
        auto hit = physics.overlapPoint(p, mask);
        return hit ? hit->name : "";
    }
    // A kinematic body on "Grand", taken up by the world.
    Rigidbody2D& bodyOnGrand() {
        Rigidbody2D& rb = grand.add<Rigidbody2D>();
        rb.setBodyType(BodyType::Kinematic);
        // Syncing here puts the body into the world before the caller's next change, which is then
        // seen as a change to an existing body and not as part of its creation.
        physics.sync();
        return rb;
    }
    // Public: the table's changes reach these.
    using PhysicsTest::box;
    using PhysicsTest::engine;
    using PhysicsTest::physics;

    GameObject& grand;
    GameObject& parent;
    GameObject& target;
    GameObject& elsewhere;
};

// One row of the table: a change to the scene, and what a query at the probe must find right after
// it, with no step between.
struct ChangeCase {
    const char* label;
    std::function<void(ChangeScene&)> change;
    Vec2 probe;        // where the collider is looked for afterwards
    const char* want;  // "" when nothing may be there
    // Also demand that {5, 0} is empty afterwards. False for rows where the target still covers
    // that point.
    bool leftOldPlace = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.label;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const ChangeCase kChanges[] = {
    {"grandparent moved through transform()",
     [](ChangeScene& s) {
         s.grand.transform().localPosition = {0, 3, 0};
     },
     {5, 3},
     "Target"},
    {"grandparent rotated",
     [](ChangeScene& s) { s.grand.transform().localEuler.z = 90; },
     {0, 5},
     "Target"},
    {"grandparent scaled: place and size",
     [](ChangeScene& s) {
         // The centre goes to x 10 and the half width to 1, so the box ends at 11. A box that
         // moved but kept its size would end at 10.5 and miss the probe at 10.9.
         s.grand.transform().localScale = {2, 2, 1};
     },
     {10.9f, 0},
     "Target"},
    {"parent moved by setWorldPosition",
     [](ChangeScene& s) {
         s.parent.setWorldPosition({0, -4, 0});
     },
     {5, -4},
     "Target"},
    {"own setLocalPosition",
     [](ChangeScene& s) {
         s.target.setLocalPosition({-3, 0, 0});
     },
     {-3, 0},
     "Target"},
    {"re-parented without keeping its world place",
     [](ChangeScene& s) { s.parent.setParent(&s.elsewhere, false); },
     {5, 10},
     "Target"},
    {"parent deactivated", [](ChangeScene& s) { s.parent.setActive(false); }, {5, 0}, ""},
    {"moved while inactive, then reactivated",
     [](ChangeScene& s) {
         // The move happens while nothing of the subtree is active, so reactivation has to pick up
         // the new place and not the one held before.
         s.grand.setActive(false);
         s.grand.transform().localPosition = {0, 3, 0};
         s.grand.setActive(true);
     },
     {5, 3},
     "Target"},
    {"pooled and reused elsewhere",
     [](ChangeScene& s) {
         s.target.setActive(false);
         s.target.setParent(&s.elsewhere, false);
         // The local place counts from the new parent at {0, 10}, which gives {1, 10}.
         s.target.setLocalPosition({1, 0, 0});
         s.target.setActive(true);
     },
     {1, 10},
     "Target"},
    {"layer changed away from the mask", [](ChangeScene& s) { s.target.setLayer(0); }, {5, 0}, ""},
    {"box resized",
     [](ChangeScene& s) {
         // Four units wide around x 5, the box reaches from 3 to 7. The probe at 6.9 lies beyond
         // the old edge at 5.5, while {5, 0} stays covered.
         s.target.get<BoxCollider2D>()->setSize({4, 1});
     },
     {6.9f, 0},
     "Target",
     false},
    {"offset changed",
     [](ChangeScene& s) {
         s.target.get<BoxCollider2D>()->setOffset({0, 2});
     },
     {5, 2},
     "Target"},
    {"made a trigger that queries skip",
     [](ChangeScene& s) {
         // The collider stays where it is, and only the query setting together with the trigger
         // flag hides it.
         s.physics.setQueriesHitTriggers(false);
         s.target.get<BoxCollider2D>()->setTrigger(true);
     },
     {5, 0},
     ""},
    {"collider switched off",
     [](ChangeScene& s) { s.target.get<BoxCollider2D>()->setEnabled(false); },
     {5, 0},
     ""},
    {"new collider added",
     [](ChangeScene& s) {
         s.box("Newcomer", {20, 0}, {1, 1}, 13);
     },
     {20, 0},
     "Newcomer",
     false},
    {"non-finite place, then a finite one",
     [](ChangeScene& s) {
         s.grand.setWorldPosition({kNaN, 0, 0});
         // This sync makes the world meet the NaN place by itself. Without it the finite place
         // would overwrite the NaN unseen, and recovery would not be tried.
         s.physics.sync();
         s.grand.setWorldPosition({0, 3, 0});
     },
     {5, 3},
     "Target"},
    {"rigidbody added above, then its object moved",
     [](ChangeScene& s) {
         s.bodyOnGrand();
         s.grand.transform().localPosition = {0, 3, 0};
     },
     {5, 3},
     "Target"},
    {"moved within a rigidbody's subtree",
     [](ChangeScene& s) {
         s.bodyOnGrand();
         // The body's own object stays put and only the collider's place relative to it changes,
         // so watching the body alone would miss this move.
         s.parent.transform().localPosition = {0, 3, 0};
     },
     {5, 3},
     "Target"},
    {"rigidbody removed, then its object moved",
     [](ChangeScene& s) {
         s.engine.destroy(s.bodyOnGrand());
         // The world takes in the loss of the body first, so the move after it must reach the
         // target as a collider without one.
         s.physics.sync();
         s.grand.transform().localPosition = {0, 3, 0};
     },
     {5, 3},
     "Target"},
};

// The scene's constructor runs again for each row, so rows start from the same layout and do not
// depend on their order.
class ChangeCases : public ChangeScene, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeCases, QueriesSeeChangesMadeSinceTheLastQuery) {
    const ChangeCase& c = GetParam();
    SCOPED_TRACE(c.label);
    const uint32_t barrier = layerMask({"Barrier"});
    ASSERT_EQ(nameAt({5, 0}, barrier), "Target");  // the world is in step before the change
    c.change(*this);
    EXPECT_EQ(nameAt(c.probe, barrier), c.want);
    if (c.leftOldPlace) {
        EXPECT_EQ(nameAt({5, 0}, barrier), "");
    }
    // A second query with nothing changed in between agrees with the first.
    EXPECT_EQ(nameAt(c.probe, barrier), c.want);
}

INSTANTIATE_TEST_SUITE_P(EachChange, ChangeCases, ::testing::ValuesIn(kChanges));

TEST_F(ChangeScene, LayerChangeIsSeenByTheNewLayersMask) {
    ASSERT_EQ(nameAt({5, 0}, layerMask({"Barrier"})), "Target");
    // Only the layer changes, not the place, so the same point must now answer to the mask of
    // layer 0.
    target.setLayer(0);
    EXPECT_EQ(nameAt({5, 0}, layerMask({"Default"})), "Target");
}

TEST_F(ChangeScene, DestroyedObjectLeavesQueriesAtOnce) {
    ASSERT_EQ(nameAt({5, 0}, kAllLayers), "Target");
    grand.transform().localPosition = {0, 1, 0};  // marked, then gone before the next query
    engine.destroy(grand);
    EXPECT_EQ(nameAt({5, 1}, kAllLayers), "");
    // The target goes with its grandparent and is no longer counted at once, before any step or
    // frame has run.
    EXPECT_EQ(physics.colliderCount(), 0u);
}

}  // namespace
}  // namespace rot::testing
