/*
 * Checks the object tree: handles, parents and siblings, lookup by name, tag and component type,
 * activation, world placement and destruction, plus the layout of a rectangle in its parent.
 * Destroying detaches objects and empties their handles at once, while a frame is run to free
 * them, so several checks are made before any frame. References to a destroyed object must not be
 * used after that; handles may.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace rot {
namespace {

// Not final, so it is looked up through the class hierarchy; the value tells one instance from
// another.
struct Marker : Component {
    int value = 0;
};

// A final class behind a second base, so its Component part does not start the object.
struct Tag {
    virtual ~Tag() = default;
    int tag = 7;
};
// Tag comes first, so a pointer to the Component part differs from one to the whole object and
// lookup has to convert it.
struct Sealed final : Tag, Component {};
struct Open : Component {};
struct Derived final : Open {};

TEST(SceneTree, HandlesReadEmptyFromTheDestroyOnAndAfterSlotReuse) {
    Engine engine;
    GameObject& pool = engine.create("pool");
    pool.setActive(false);
    GameObject& panel = engine.create("panel");
    GameObject& pooled = engine.create("item", &pool);
    Marker& marker = pooled.add<Marker>();
    ObjectHandle objectHandle = pooled.handle();
    Handle<Marker> componentHandle(&marker);

    // Taken out of the pool under another parent, then destroyed with that parent.
    pooled.setParent(&panel, false);
    ASSERT_EQ(objectHandle.get(), &pooled);
    ASSERT_EQ(componentHandle.get(), &marker);
    // The destroy reaches the panel's child as well, and both handles must read empty before any
    // frame has run.
    engine.destroy(panel);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    engine.frame(0.016);
    EXPECT_FALSE(objectHandle);

    // New objects reuse the freed slots; the old handles must not see them.
    for (int i = 0; i < 8; ++i) engine.create("new").add<Marker>();
    // A handle that remembered only its slot would now return one of the new objects.
    EXPECT_EQ(objectHandle.get(), nullptr);
    EXPECT_EQ(componentHandle.get(), nullptr);
    EXPECT_TRUE(ObjectHandle().isNull());
}

TEST(SceneTree, DestroyDetachesAtOnceSoIndicesAreRightInTheSameHandler) {
    Engine engine;
    GameObject& list = engine.create("list");
    for (int i = 0; i < 3; ++i) engine.create("old" + std::to_string(i), &list);
    // The old children leave the list at once. If they stayed until the end of the frame, the
    // count below would be 5 and child(0) would be "old0".
    engine.destroyChildren(list);
    for (int i = 0; i < 2; ++i) engine.create("new" + std::to_string(i), &list);
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_EQ(list.child(0)->name(), "new0");
    EXPECT_EQ(list.child(1)->name(), "new1");
    EXPECT_EQ(list.child(2), nullptr);
    EXPECT_EQ(list.child(-1), nullptr);
    // Cut down to 32 bits this index would be 0 and return "new0", so it has to be checked at full
    // width.
    EXPECT_EQ(list.child(1LL << 40), nullptr);
}

TEST(SceneTree, FindByNamePathAndTag) {
    Engine engine;
    GameObject& root = engine.create("canvas");
    GameObject& panel = engine.create("panel", &root);
    GameObject& button = engine.create("button", &panel);
    button.setTag("Drag");
    GameObject& hidden = engine.create("hidden", &root);
    hidden.setTag("Drag");
    hidden.setActive(false);

    // Paths are relative to the object they are asked of, with a slash between levels.
    EXPECT_EQ(root.find("panel/button"), &button);
    EXPECT_EQ(root.find("panel/missing"), nullptr);
    EXPECT_EQ(root.find("hidden"), &hidden);  // inactive children are found by path
    // Searches below the direct children by name alone; the button is a grandchild of root.
    EXPECT_EQ(root.findDeep("button"), &button);
    EXPECT_EQ(engine.find("button"), &button);
    EXPECT_EQ(engine.find("hidden"), nullptr);  // the scene search sees active objects only
    EXPECT_EQ(engine.findWithTag("Drag"), &button);
    // Two objects carry the tag, but the inactive one is left out.
    EXPECT_EQ(engine.findAllWithTag("Drag").size(), 1u);
}

TEST(SceneTree, ActivationSelfAndInHierarchy) {
    Engine engine;
    GameObject& a = engine.create("a");
    GameObject& b = engine.create("b", &a);
    a.setActive(false);
    // An object's own flag is not changed by its parent's, which is why "b" becomes active again
    // as soon as it leaves "a".
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    b.setParent(nullptr);
    EXPECT_TRUE(b.activeInHierarchy());
}

TEST(SceneTree, SiblingIndexMoves) {
    Engine engine;
    GameObject& p = engine.create("p");
    GameObject& a = engine.create("a", &p);
    GameObject& b = engine.create("b", &p);
    GameObject& c = engine.create("c", &p);
    // The order becomes c, a, b, which moves "a" from index 0 to 1.
    c.setAsFirstSibling();
    EXPECT_EQ(p.child(0), &c);
    EXPECT_EQ(a.siblingIndex(), 1);
    // An index past the end is limited to the last place, giving c, b, a.
    a.setSiblingIndex(99);
    EXPECT_EQ(p.child(2), &a);
    EXPECT_EQ(b.siblingIndex(), 1);
}

TEST(SceneTree, ReparentKeepsOrResetsTheWorldPlacement) {
    Engine engine;
    GameObject& holder = engine.create("holder");
    holder.transform().localPosition = {10, 5, 2};
    holder.transform().localScale = {2, 2, 1};
    holder.transform().localEuler.z = 90;
    GameObject& item = engine.create("item");
    item.transform().localPosition = {3, 4, 1};

    // Passing true keeps the world placement: the local position, rotation and scale are
    // recomputed against the moved, turned and scaled holder.
    item.setParent(&holder, true);
    const Vec3 w = item.worldPosition();
    EXPECT_NEAR(w.x, 3, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    EXPECT_NEAR(w.z, 1, 1e-4);
    EXPECT_NEAR(item.worldRotation(), 0, 1e-4);
    EXPECT_NEAR(item.lossyScale().x, 1, 1e-4);

    GameObject& other = engine.create("other");
    other.transform().localPosition = {3, 4, 1};
    other.setParent(&holder, false);
    // Local values kept: (3, 4) scaled by 2 and turned by 90 degrees, then moved to (10, 5).
    const Vec3 o = other.worldPosition();
    // Worked through: (3, 4) doubled is (6, 8), turned by 90 degrees it is (-8, 6), and moved by
    // (10, 5) it ends at (2, 11).
    EXPECT_NEAR(o.x, 10 - 8, 1e-4);
    EXPECT_NEAR(o.y, 5 + 6, 1e-4);
    EXPECT_NEAR(o.z, 3, 1e-4);
}

TEST(SceneTree, ReparentRefusesCycles) {
    Engine engine;
    GameObject& a = engine.create("a");
    GameObject& b = engine.create("b", &a);
    // Putting "a" under its own child would close a loop. The call changes nothing, and both
    // parents stay as they were.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(SceneTree, ComponentLookupUpAndDown) {
    Engine engine;
    GameObject& top = engine.create("top");
    top.add<Marker>().value = 1;
    GameObject& mid = engine.create("mid", &top);
    GameObject& leaf = engine.create("leaf", &mid);
    leaf.add<Marker>().value = 3;
    EXPECT_EQ(mid.getInParent<Marker>()->value, 1);
    // The search upwards begins at the object itself, so the leaf finds its own marker before the
    // one at the top.
    EXPECT_EQ(leaf.getInParent<Marker>()->value, 3);
    EXPECT_EQ(mid.getInChildren<Marker>()->value, 3);
    leaf.setActive(false);
    // Inactive children are passed over unless the argument asks for them.
    EXPECT_EQ(mid.getInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.getInChildren<Marker>(true)->value, 3);
}

// Final classes are matched by their exact type, the others through their hierarchy: each finds
// only its own components, at their own address.
TEST(SceneTree, ComponentLookupByFinalAndOpenClasses) {
    Engine engine;
    GameObject& o = engine.create("o");
    Derived& derived = o.add<Derived>();
    Marker& marker = o.add<Marker>();
    Sealed& sealed = o.add<Sealed>();
    EXPECT_EQ(o.get<Sealed>(), &sealed);
    // Reading the field shows that the pointer was adjusted correctly; a wrong offset would not
    // give 7.
    EXPECT_EQ(o.get<Sealed>()->tag, 7);
    EXPECT_EQ(o.get<Derived>(), &derived);
    // Asking for the base class also finds an object of a class derived from it.
    EXPECT_EQ(o.get<Open>(), &derived);
    EXPECT_EQ(o.get<Marker>(), &marker);
    std::vector<Sealed*> all;
    o.getAllInChildren(all);
    EXPECT_EQ(all, std::vector<Sealed*>{&sealed});

    GameObject& bare = engine.create("bare");
    bare.add<Open>();
    // The reverse does not hold: a plain Open is not returned as a Derived.
    EXPECT_EQ(bare.get<Derived>(), nullptr);
    EXPECT_EQ(bare.get<Sealed>(), nullptr);
    // Destroys a single component and leaves its object alone. The lookup stops finding it without
    // a frame in between.
    engine.destroy(sealed);
    EXPECT_EQ(o.get<Sealed>(), nullptr);
}

TEST(SceneTree, DelayedDestroyWaitsForGameTime) {
    Engine engine;
    GameObject& o = engine.create("o");
    ObjectHandle h = o.handle();
    // The delay is counted in game time: the object is still there at 0.02 and 0.04 and gone at
    // 0.06, the first frame past 0.05.
    engine.destroy(o, 0.05f);
    engine.frame(0.02);
    EXPECT_TRUE(h);
    engine.frame(0.02);
    EXPECT_TRUE(h);
    engine.frame(0.02);
    EXPECT_FALSE(h);
}

TEST(SceneTree, RectTransformAnchorsAndPivot) {
    RectTransform r;
    // Anchors and pivot are all at the top left, with y pointing up. The anchor lies at (0, 600)
    // and the rectangle's top left corner at (10, 580), so its lower edge is at 580 - 40 = 540.
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = {10, -20};
    r.sizeDelta = {100, 40};
    const RectTransform::Rect got = r.rectIn({0, 0, 800, 600});
    EXPECT_FLOAT_EQ(got.x, 10);
    EXPECT_FLOAT_EQ(got.y, 600 - 20 - 40);
    EXPECT_FLOAT_EQ(got.w, 100);
    RectTransform s;
    // Stretched, the rectangle takes over the parent's position and size.
    s.stretch();
    const RectTransform::Rect full = s.rectIn({5, 6, 300, 200});
    EXPECT_FLOAT_EQ(full.x, 5);
    EXPECT_FLOAT_EQ(full.w, 300);
    EXPECT_FLOAT_EQ(full.h, 200);
}

}  // namespace
}  // namespace rot
