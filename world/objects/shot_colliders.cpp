/*
 * Sorts template names by two fixed lists and hangs a matching trigger box on a visual.
 * addShotCollider asks shotColliderOf for the kind, then puts the box either straight under the
 * visual or under an extra child in between; a name in neither list leaves the visual unchanged.
 * No state is kept, so a second call on the same visual would add a second box.
 */
#include "world/objects/shot_colliders.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/layers.h"

namespace rot::world {

namespace {

// Creatures, beasts, turrets, flags and the standing things a fight is about.
constexpr std::array<std::string_view, 31> kHittable = {
    "Zombie", "darkz",    "Spirit",  "Bloodsucker", "Fathammer", "Wolf",   "wolfClassic", "ddog",
    "Bear",   "turret",   "flag",    "dummy",       "tree1",     "tree2",  "tree3",       "tree4",
    "tree5",  "tree6",    "storage", "baseChest",   "nexus",     "nexus1", "gen",         "upgen",
    "resgen", "rockmine", "oremine", "goldmine",    "bed",       "tower",  "tower2"};

// The walls players build.
constexpr std::array<std::string_view, 31> kBuilt = {
    "wall14", "wall3",  "wall6",  "wL1",   "wR1",    "wDL1",  "wDR1", "wH1", "wDH1", "wV1", "wallL",
    "wallR",  "wallDL", "wallDR", "wallH", "wallDH", "wallV", "mL",   "mR",  "mDL",  "mDR", "mH",
    "mDH",    "mV",     "gL",     "gR",    "gDL",    "gDR",   "gH",   "gDH", "gV"};

constexpr float kBox = 0.8f;

// Exact, case-sensitive match: "wolfClassic" is found, "WolfClassic" is not. N is deduced, so the
// lists may differ in length.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void addBox(Engine& e, GameObject& parent, const char* name) {
    GameObject& col = e.create(name, &parent);
    col.setLayer(layerFromName("Barrier"));
    auto& box = col.add<BoxCollider2D>();
    box.setSize({kBox, kBox});
    // A trigger: shots find it, the own avatar walks through as the server lets it.
    box.setTrigger(true);
}

}  // namespace

ShotCollider shotColliderOf(std::string_view name) {
    // The lists share no name, so the order of the two tests does not matter; a name put in both
    // would count as Object.
    if (listed(kHittable, name)) return ShotCollider::Object;
    if (listed(kBuilt, name)) return ShotCollider::Built;
    return ShotCollider::None;
}

void addShotCollider(Engine& engine, GameObject& visual, std::string_view name) {
    switch (shotColliderOf(name)) {
        case ShotCollider::Object:
            addBox(engine, visual, "objCol");
            break;
        case ShotCollider::Built:
            addBox(engine, engine.create("buildPart", &visual), "buildCol");
            break;
        case ShotCollider::None:
            break;
    }
}

}  // namespace rot::world
