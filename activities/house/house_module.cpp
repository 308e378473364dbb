/*
 * Builds the house tile template and tells the tiles whether the player is inside. buildViews()
 * registers a factory that creates a root with a hidden highlight and one hidden child per row of
 * kParts, and stores each child's handle in the matching HouseBuilder field. The constructor
 * provides the module as InHouse, and the HUD entry bound in bindEvents() updates the flag which
 * that interface returns.
 */
#include "activities/house/house_module.h"

#include "activities/house/house_builder.h"
#include "game/hud_entries.h"
#include "game/test_socket_io.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"

namespace rot::activities {

namespace {

// One row ties a HouseBuilder field to its child object: the pointer to member says where the
// factory stores the handle.
struct Part {
    ObjectHandle HouseBuilder::*handle;
    const char* name;
    const char* sprite;
    Vec3 at;  // z: a larger z is drawn behind
    Vec2 size;
};

// The tile seen from above: the floor, the back wall with its window and door, the side ends, the
// front wall with its own, then the back roof, the roof and its edge and corner pieces on top.
constexpr float W = 3.2f;
// The z values put a window or door in front of its wall: the front wall lies at 0.02, its window
// and door at 0.015.
const Part kParts[] = {
    {&HouseBuilder::floor, "floor", "houseFloor", {0, 0, 0.05f}, {W, W}},
    {&HouseBuilder::wallB, "wallB", "houseWall", {0, 1.3f, 0.04f}, {W, 0.6f}},
    {&HouseBuilder::windowB, "windowB", "houseWindow", {-0.8f, 1.3f, 0.035f}, {0.6f, 0.4f}},
    {&HouseBuilder::doorB, "doorB", "houseDoor", {0.8f, 1.25f, 0.035f}, {0.5f, 0.5f}},
    {&HouseBuilder::endL, "endL", "houseWall", {-1.55f, 0, 0.03f}, {0.12f, W}},
    {&HouseBuilder::endR, "endR", "houseWall", {1.55f, 0, 0.03f}, {0.12f, W}},
    {&HouseBuilder::wall, "wall", "houseWall", {0, -1.3f, 0.02f}, {W, 0.6f}},
    {&HouseBuilder::window, "window", "houseWindow", {-0.8f, -1.3f, 0.015f}, {0.6f, 0.4f}},
    {&HouseBuilder::door, "door", "houseDoor", {0.8f, -1.35f, 0.015f}, {0.5f, 0.5f}},
    {&HouseBuilder::roofB, "roofB", "houseRoofBack", {0, 0.8f, 0.01f}, {W, 1.6f}},
    {&HouseBuilder::roof, "roof", "houseRoof", {0, -0.2f, 0}, {W, 2.0f}},
    {&HouseBuilder::roofBL, "roofBL", "houseRoofBack", {-1.4f, 0.8f, -0.005f}, {0.4f, 1.6f}},
    {&HouseBuilder::roofBR, "roofBR", "houseRoofBack", {1.4f, 0.8f, -0.005f}, {0.4f, 1.6f}},
    {&HouseBuilder::roofLm, "roofLm", "houseRoofEdge", {-1.4f, -0.2f, -0.01f}, {0.4f, 2.0f}},
    {&HouseBuilder::roofRm, "roofRm", "houseRoofEdge", {1.4f, -0.2f, -0.01f}, {0.4f, 2.0f}},
    {&HouseBuilder::roofLc, "roofLc", "houseRoofCorner", {-1.4f, -1.2f, -0.015f}, {0.4f, 0.4f}},
    {&HouseBuilder::roofRc, "roofRc", "houseRoofCorner", {1.4f, -1.2f, -0.015f}, {0.4f, 0.4f}},
};

}  // namespace

void registerHouseTileTemplate(Engine& engine) {
    engine.registerTemplate(std::string(game::kHouseTileTemplate), [](Engine& e) -> GameObject& {
        GameObject& root = e.create(std::string(game::kHouseTileTemplate));
        // Child 0: the selection highlight every visual carries, hidden.
        GameObject& highlight = e.create("highlight", &root);
        auto& glow = highlight.add<SpriteRenderer>();
        glow.sprite = "highlight";
        // 3.2 + 0.4 gives 3.6, so a rim of 0.2 sticks out on each side of the floor; at z 0.06 it
        // lies behind the floor's 0.05.
        glow.size = {W + 0.4f, W + 0.4f};
        glow.color = Color::rgba8(255, 230, 90, 150);
        highlight.setLocalPosition({0, 0, 0.06f});
        highlight.setActive(false);
        auto& builder = root.add<HouseBuilder>();
        for (const Part& p : kParts) {
            GameObject& part = e.create(p.name, &root);
            part.setLocalPosition(p.at);
            auto& sprite = part.add<SpriteRenderer>();
            sprite.sprite = p.sprite;
            sprite.size = p.size;
            sprite.color = Color{1, 1, 1, 1};
            // A part must start hidden: activate() returns early on an empty first list and would
            // leave it visible.
            part.setActive(false);
            builder.*p.handle = part.handle();
        }
        return root;
    });
}

HouseModule::HouseModule(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<game::InHouse>(*this);
}

void HouseModule::buildViews(GameObject&) {
    registerHouseTileTemplate(controller().engine());
}

void HouseModule::bindEvents(game::EventBinder&) {
    // The key's presence decides, not its value: {"house": null} still means inside. The callback
    // holds this, so the module must outlive the entry.
    if (auto* hud = controller().find<game::HudEntries>())
        hud->registerEntry("house", [this](const Json& d) { isInHouse = d.contains("house"); });
}

}  // namespace rot::activities
