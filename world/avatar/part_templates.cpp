// The 62 avatar part templates and the four auras. Each part holds its drawings for the eight
// facings as children in the facing child order (part_groups.h), every drawing hidden until the
// assembly shows it. Each drawing shows a sprite named after its part (heads, chests and boots
// with the prefix "part_", their items' icons having the bare names); the facing shows in where
// the head, weapon and effect stand.
#include "world/avatar/part_templates.h"

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"
#include "world/avatar/part_tables.h"
#include "world/avatar/weapon_codes.h"

namespace rot::world {

namespace {

// The facing child order's directions (y upwards).
constexpr std::array<Vec2, 8> kChildDirections = {{
    {0, -1},
    {-0.7071f, -0.7071f},
    {0.7071f, -0.7071f},
    {-1, 0},
    {1, 0},
    {0, 1},
    {-0.7071f, 0.7071f},
    {0.7071f, 0.7071f},
}};
constexpr std::array<std::string_view, 8> kChildNames = {
    "down", "down-left", "down-right", "left", "right", "up", "up-left", "up-right",
};

// One drawing of a facing group: where it stands and how far it leans towards the facing.
struct Drawing {
    std::string_view sprite;
    Vec2 size;
    Vec2 at;
    float forward = 0;  // offset along the facing
    float depth = 0;    // z offset (a larger z behind); turned around when facing up
    float shade = 1;    // tint brightness
};

SpriteRenderer& draw(GameObject& o, std::string_view sprite, Vec2 size, float shade) {
    SpriteRenderer& r = o.add<SpriteRenderer>();
    r.sprite = std::string(sprite);
    r.size = size;
    r.color = {shade, shade, shade, 1};
    return r;
}

// Eight hidden drawings under `group`, one per facing.
void fillFacings(Engine& e, GameObject& group, const Drawing& d) {
    for (std::size_t i = 0; i < kChildDirections.size(); ++i) {
        const Vec2 dir = kChildDirections[i];
        GameObject& facing = e.create(std::string(kChildNames[i]), &group);
        // Seen from behind, what stood in front goes behind.
        const float depth = dir.y > 0.5f ? -d.depth : d.depth;
        facing.setLocalPosition(
            {d.at.x + dir.x * d.forward, d.at.y + dir.y * d.forward * 0.5f, depth});
        // Side views are narrower.
        const Vec2 size{d.size.x * (dir.y == 0 ? 0.8f : 1.0f), d.size.y};
        draw(facing, d.sprite, size, d.shade);
        facing.setActive(false);
    }
}

// A facing group under `parent`.
GameObject& facingGroup(Engine& e, GameObject& parent, std::string name, const Drawing& d) {
    GameObject& group = e.create(std::move(name), &parent);
    fillFacings(e, group, d);
    return group;
}

GameObject& holder(Engine& e, GameObject& parent, std::string name) {
    return e.create(std::move(name), &parent);
}

// Skin: 0 arms (bare-handed idle, every other case), 1 nine body poses, 2 legs (standing,
// moving).
GameObject& buildSkin(Engine& e, std::string_view name) {
    GameObject& root = e.create(std::string(name));
    GameObject& arms = holder(e, root, "0");
    facingGroup(e, arms, "0", {name, {0.46f, 0.12f}, {0, -0.02f}, 0, 0.0002f, 0.75f});
    facingGroup(e, arms, "1", {name, {0.5f, 0.12f}, {0, 0.02f}, 0.06f, -0.0002f, 0.75f});
    GameObject& poses = holder(e, root, "1");
    for (int p = 0; p < 9; ++p)
        facingGroup(e, poses, std::to_string(p),
                    {name, {0.32f, 0.38f}, {0, 0}, 0, 0, 1.0f - 0.03f * static_cast<float>(p)});
    GameObject& legs = holder(e, root, "2");
    facingGroup(e, legs, "0", {name, {0.24f, 0.14f}, {0, -0.25f}, 0, 0.0001f, 0.6f});
    facingGroup(e, legs, "1", {name, {0.32f, 0.14f}, {0, -0.25f}, 0.02f, 0.0001f, 0.6f});
    return root;
}

std::string partSprite(std::string_view name) {
    return "part_" + std::string(name);
}

// Head: 0 bare-handed idle, 1 every other state; heads 15..17 a plain extra as child 2.
GameObject& buildHead(Engine& e, std::string_view name, bool extra) {
    GameObject& root = e.create(std::string(name));
    const std::string sprite = partSprite(name);
    facingGroup(e, root, "0", {sprite, {0.28f, 0.26f}, {0, 0.31f}, 0.02f, -0.0003f, 1.0f});
    facingGroup(e, root, "1", {sprite, {0.28f, 0.26f}, {0, 0.31f}, 0.04f, -0.0003f, 0.9f});
    if (extra) {
        GameObject& top = e.create("2", &root);
        top.setLocalPosition({0, 0.48f, -0.0004f});
        draw(top, "headExtra", {0.16f, 0.1f}, 1);
        top.setActive(false);
    }
    return root;
}

// Chest: 0 bare-handed idle, 1 every other state.
GameObject& buildChest(Engine& e, std::string_view name) {
    GameObject& root = e.create(std::string(name));
    const std::string sprite = partSprite(name);
    facingGroup(e, root, "0", {sprite, {0.34f, 0.2f}, {0, 0.04f}, 0, -0.0001f, 1.0f});
    facingGroup(e, root, "1", {sprite, {0.36f, 0.2f}, {0, 0.04f}, 0.02f, -0.0001f, 0.9f});
    return root;
}

// Boots: 0 moving, 1 standing.
GameObject& buildBoots(Engine& e, std::string_view name) {
    GameObject& root = e.create(std::string(name));
    const std::string sprite = partSprite(name);
    facingGroup(e, root, "0", {sprite, {0.32f, 0.07f}, {0, -0.33f}, 0.02f, -0.0001f, 1.0f});
    facingGroup(e, root, "1", {sprite, {0.26f, 0.07f}, {0, -0.33f}, 0, -0.0001f, 1.0f});
    return root;
}

// Weapon: 0 carried, 1 shooting, and for melee weapons and the toxic gun 2 the weapon effect.
GameObject& buildWeapon(Engine& e, std::string_view name, bool effect) {
    GameObject& root = e.create(std::string(name));
    // Square, as the weapons' pictures are.
    facingGroup(e, root, "0", {name, {0.26f, 0.26f}, {0, -0.02f}, 0.2f, -0.0004f, 1.0f});
    facingGroup(e, root, "1", {name, {0.32f, 0.32f}, {0, 0.0f}, 0.3f, -0.0004f, 1.0f});
    if (effect)
        facingGroup(e, root, "2", {"weaponEffect", {0.22f, 0.22f}, {0, 0}, 0.5f, -0.0005f, 1.0f});
    return root;
}

// Roll figure: 0 down, 1 left side, 2 right side, 3 up.
GameObject& buildRoll(Engine& e, std::string_view name) {
    GameObject& root = e.create(std::string(name));
    constexpr std::array<std::string_view, 4> kSides = {"down", "left", "right", "up"};
    for (std::string_view side : kSides) {
        GameObject& o = e.create(std::string(side), &root);
        draw(o, name, {0.5f, 0.5f}, 1);
        o.setActive(false);
    }
    return root;
}

// Bike body: a facing group whose every facing has 0 the frame, 1 the wheels and 2 the extras
// with three plain children.
GameObject& buildBikeBody(Engine& e) {
    GameObject& root = e.create(std::string(kBikeBodyTemplate));
    for (std::size_t i = 0; i < kChildNames.size(); ++i) {
        GameObject& facing = e.create(std::string(kChildNames[i]), &root);
        const float dx = kChildDirections[i].x;
        GameObject& frame = e.create("0", &facing);
        frame.setLocalPosition({0, -0.12f, 0.0002f});
        draw(frame, kBikeBodyTemplate, {dx == 0 ? 0.36f : 0.86f, 0.3f}, 1);
        GameObject& wheels = e.create("1", &facing);
        wheels.setLocalPosition({0, -0.3f, 0.0003f});
        draw(wheels, "bikeWheels", {dx == 0 ? 0.2f : 0.9f, 0.14f}, 0.5f);
        GameObject& extras = e.create("2", &facing);
        extras.setLocalPosition({0, -0.05f, -0.0001f});
        for (int k = 0; k < 3; ++k) {
            GameObject& extra = e.create(std::to_string(k), &extras);
            extra.setLocalPosition({-0.25f + 0.25f * static_cast<float>(k), 0, 0});
            draw(extra, "bikeExtra", {0.12f, 0.12f}, 1);
        }
        extras.setActive(false);
        facing.setActive(false);
    }
    return root;
}

// Rider: a facing group.
GameObject& buildRider(Engine& e, std::string_view name) {
    GameObject& root = e.create(std::string(name));
    fillFacings(e, root, {name, {0.34f, 0.48f}, {0, 0.12f}, 0.03f, -0.0002f, 1.0f});
    return root;
}

void registerPart(Engine& engine, std::string_view name, std::function<GameObject&(Engine&)> b) {
    engine.registerTemplate(std::string(name), std::move(b));
}

void registerAura(Engine& engine, std::string name, float shade) {
    engine.registerTemplate(name, [name, shade](Engine& e) -> GameObject& {
        GameObject& aura = e.create(name);
        draw(aura, name, {0.75f, 0.75f}, shade).color.a = 0.35f;
        aura.setLocalPosition({0, 0, 0.001f});
        return aura;
    });
}

}  // namespace

void fillFacingGroup(Engine& engine, GameObject& group, std::string_view sprite, Vec2 size,
                     Vec2 at) {
    fillFacings(engine, group, {sprite, size, at, 0, 0, 1});
}

void registerPartTemplates(Engine& engine) {
    for (int id = 1; id <= 17; ++id) {
        const std::string_view name = partTemplate(PartKind::Head, id);
        const bool extra = hasHeadExtra(id);
        registerPart(engine, name,
                     [name, extra](Engine& e) -> GameObject& { return buildHead(e, name, extra); });
    }
    for (int id = 1; id <= 3; ++id) {
        const std::string_view chest = partTemplate(PartKind::Chest, id);
        registerPart(engine, chest,
                     [chest](Engine& e) -> GameObject& { return buildChest(e, chest); });
        const std::string_view boots = partTemplate(PartKind::Boots, id);
        registerPart(engine, boots,
                     [boots](Engine& e) -> GameObject& { return buildBoots(e, boots); });
    }
    for (int id = 0; id <= 7; ++id) {
        const std::string_view skin = partTemplate(PartKind::Skin, id);
        registerPart(engine, skin, [skin](Engine& e) -> GameObject& { return buildSkin(e, skin); });
        const std::string_view roll = partTemplate(PartKind::Roll, id);
        registerPart(engine, roll, [roll](Engine& e) -> GameObject& { return buildRoll(e, roll); });
        const std::string_view rider = bikeRiderTemplate(id);
        registerPart(engine, rider,
                     [rider](Engine& e) -> GameObject& { return buildRider(e, rider); });
    }
    for (const WeaponPart& weapon : weaponParts()) {
        const std::string_view name = weapon.templateName;
        // Melee weapons and the toxic gun show a weapon effect.
        const WeaponCode* row = weaponOfCode(weapon.code);
        const bool effect = (row && row->weaponClass == WeaponClass::W0) || weapon.code == "TOXIC";
        registerPart(engine, name, [name, effect](Engine& e) -> GameObject& {
            return buildWeapon(e, name, effect);
        });
    }
    registerPart(engine, kBikeBodyTemplate,
                 [](Engine& e) -> GameObject& { return buildBikeBody(e); });
    registerAura(engine, "fireAura", 1.0f);
    registerAura(engine, "iceAura", 1.0f);
    registerAura(engine, "toxicAura", 1.0f);
    registerAura(engine, "smokeAura", 0.8f);
}

}  // namespace rot::world
