/*
 * Builds objects from registered templates, switches scenes and loads assets by address, checking
 * that each change becomes visible at the right moment. Lifecycle callbacks of Tracked components
 * are appended to one file-wide list, which tests compare with the expected order or search for
 * entries. Scene switches and asset loads are requested first and take effect only when
 * engine.frame() runs, so the checks before and after a frame differ on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace rot {
namespace {

// Outlives each test, so a test that reads it must clear it first or it sees entries from an
// earlier one.
std::vector<std::string> calls;

struct Tracked : Component {
    std::string id;
    explicit Tracked(std::string i) : id(std::move(i)) {}
    void awake() override { calls.push_back(id + ".awake"); }
    void onDestroy() override { calls.push_back(id + ".destroy"); }
};

// Registers a builder, not an object: nothing exists until instantiate("row") runs the lambda.
// Creation order fixes the child indexes, icon at 0 and label at 1.
void registerRow(Engine& engine) {
    engine.registerTemplate("row", [](Engine& e) -> GameObject& {
        GameObject& root = e.create("row");
        root.add<Tracked>("row");
        e.create("icon", &root);
        e.create("label", &root);
        return root;
    });
}

TEST(Templates, InstantiateUnderParentAtWorldPosition) {
    calls.clear();
    Engine engine;
    registerRow(engine);
    GameObject& list = engine.create("list");
    list.transform().localPosition = {100, 0, 0};
    GameObject* row = engine.instantiate("row", &list, {5, 6, 7}, 30);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), &list);
    EXPECT_EQ(row->childCount(), 2u);
    EXPECT_EQ(row->child(1)->name(), "label");
    EXPECT_NEAR(row->worldPosition().x, 5, 1e-4);
    // The given position is in world space, so the local one makes up for the parent: 5 - 100 =
    // -95.
    EXPECT_NEAR(row->localPosition().x, -95, 1e-4);
    EXPECT_NEAR(row->worldRotation(), 30, 1e-4);
    EXPECT_EQ(row->templateName(), "row");
    EXPECT_EQ(engine.instantiate("missing"), nullptr);

    GameObject* copy = engine.instantiateCopy(*row, &list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->childCount(), 2u);
    // The row and its copy, both directly under the list.
    EXPECT_EQ(list.childCount(), 2u);
}

TEST(Templates, InstantiatedUnderInactivePoolStaysDormant) {
    calls.clear();
    Engine engine;
    registerRow(engine);
    GameObject& pool = engine.create("poolingList");
    // Must come before instantiate(): the template creates its root without a parent, yet awake
    // may not run for a row that ends up under an inactive pool.
    pool.setActive(false);
    GameObject* row = engine.instantiate("row", &pool);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(calls.empty());
    GameObject& world = engine.create("world");
    row->setParent(&world, false);
    // Moving under an active parent delivers the held-back awake, exactly once.
    EXPECT_EQ(calls, (std::vector<std::string>{"row.awake"}));
}

TEST(Scenes, LoadAtEndOfFrameRunsEveryDestroyCallbackOfTheOldScene) {
    calls.clear();
    Engine engine;
    engine.registerScene("Lobby", [](Engine& e) {
        GameObject& a = e.create("menu");
        a.add<Tracked>("menu");
        GameObject& hidden = e.create("hidden", &a);
        hidden.add<Tracked>("hidden");
        hidden.setActive(false);  // never woke, still gets its destroy callback
        e.create("deep", &hidden).add<Tracked>("deep");
    });
    engine.registerScene("scene11", [](Engine& e) { e.create("game").add<Tracked>("game"); });
    ASSERT_TRUE(engine.loadSceneNow("Lobby"));
    EXPECT_FALSE(engine.loadScene("nowhere"));
    ASSERT_TRUE(engine.loadScene("scene11"));
    EXPECT_EQ(engine.sceneName(), "Lobby");
    // Drops the awake entry made while loading Lobby, leaving only what the switching frame
    // produces.
    calls.clear();
    engine.frame(0.02);
    EXPECT_EQ(engine.sceneName(), "scene11");
    for (const char* id : {"menu.destroy", "hidden.destroy", "deep.destroy"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), id), calls.end()) << id;
    EXPECT_EQ(engine.find("menu"), nullptr);
    ASSERT_NE(engine.find("game"), nullptr);
    EXPECT_EQ(engine.roots().size(), 1u);
}

TEST(Assets, LoadsCompleteOnALaterFrameFailAndReleaseSafely) {
    Engine engine;
    AssetLoader& a = engine.assets();
    // The last argument is the number of frames a load takes: "classic" is still pending after one
    // frame and succeeds on the second, while "broken" fails on the first.
    a.registerAddress("classic", "row", 2);
    a.registerAddress("broken", "row", 1);
    a.setFailing("broken", true);
    const AssetHandle ok = a.load("classic");
    const AssetHandle bad = a.load("broken");
    const AssetHandle unknown = a.load("nothing");
    EXPECT_EQ(a.status(ok), LoadStatus::Pending);
    engine.frame(0.02);
    EXPECT_EQ(a.status(ok), LoadStatus::Pending);
    EXPECT_EQ(a.status(bad), LoadStatus::Failed);
    EXPECT_EQ(a.status(unknown), LoadStatus::Failed);
    engine.frame(0.02);
    EXPECT_EQ(a.status(ok), LoadStatus::Succeeded);
    a.release(ok);
    // A repeated release, a failed handle and a default-constructed one must all be accepted
    // without disturbing the loader.
    a.release(ok);
    a.release(bad);
    a.release(AssetHandle{});
    EXPECT_EQ(a.status(ok), LoadStatus::None);
    EXPECT_EQ(a.templateName(ok), "");
}

}  // namespace
}  // namespace rot
