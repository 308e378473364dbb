/*
 * Fills in the handles through which the creature, pet and turret components draw and sound.
 * addCreatureParts picks the work by the kind of visual. Creatures, beasts and pets get existing
 * children looked up by fixed index and dressed as way marks and shadows, while turrets and the
 * grassTile template get newly created hidden sprites. Apart from UserPlayer, which is added here,
 * the driving component must already be on the root, or its case does nothing.
 */
#include "world/objects/creature_templates.h"

#include <string>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"
#include "world/objects/creatures.h"
#include "world/objects/user_player.h"

namespace rot::world {

namespace {

// A missing group or a missing child both end in an empty handle, which markWays skips, so an
// incomplete visual loses a mark instead of failing.
ObjectHandle childAt(GameObject& root, long long group, long long i) {
    GameObject* g = root.child(group);
    GameObject* c = g ? g->child(i) : nullptr;
    return c ? c->handle() : ObjectHandle();
}

// A facing group holds its children in the order down, left, right, up.
WaySprites facingGroup(GameObject& root, long long group) {
    // WaySprites lists left, right, down, up, but the children lie down, left, right, up, hence
    // the indices 1, 2, 0, 3. Reordering the fields of WaySprites would silently swap the sides
    // here.
    return {childAt(root, group, 1), childAt(root, group, 2), childAt(root, group, 0),
            childAt(root, group, 3)};
}

ObjectHandle child(GameObject& root, long long i) {
    GameObject* c = root.child(i);
    return c ? c->handle() : ObjectHandle();
}

// The name serves both as the object's name and as its picture. The object starts inactive, so
// nothing shows until a component activates it, as WaySprites::show does.
GameObject& hiddenSprite(Engine& e, GameObject& parent, const std::string& name, Vec3 at,
                         Vec2 size) {
    GameObject& o = e.create(name, &parent);
    auto& sprite = o.add<SpriteRenderer>();
    sprite.sprite = name;
    sprite.size = size;
    o.setLocalPosition(at);
    o.setActive(false);
    return o;
}

// Each way sprite marks the side the creature faces; `sprite` names the picture of the set.
void markWays(const WaySprites& ways, const char* sprite) {
    // The pairs point at the handles inside the caller's set, so this list must not outlive the
    // call.
    const std::pair<const ObjectHandle*, Vec3> kSides[] = {{&ways.left, {-0.3f, 0, -0.001f}},
                                                           {&ways.right, {0.3f, 0, -0.001f}},
                                                           {&ways.down, {0, -0.3f, -0.001f}},
                                                           {&ways.up, {0, 0.3f, -0.001f}}};
    for (const auto& [handle, at] : kSides)
        if (GameObject* o = handle->get()) {
            o->setLocalPosition(at);
            if (auto* r = o->get<SpriteRenderer>()) {
                r->sprite = sprite;
                r->size = {0.16f, 0.16f};
            }
        }
}

// A shadow under the visual, behind it; `horizontal` is the wide one of the pair.
void markShadow(const ObjectHandle& shadow, bool horizontal) {
    GameObject* o = shadow.get();
    auto* r = o ? o->get<SpriteRenderer>() : nullptr;
    // A null renderer also covers a gone object, so `o` can be used below without another test.
    if (!r) return;
    r->sprite = "objectShadow";
    r->size = horizontal ? Vec2{0.7f, 0.22f} : Vec2{0.45f, 0.22f};
    // The positive z puts the shadow behind the visual, where the way marks use a negative z to
    // lie in front.
    o->setLocalPosition({0, -0.36f, 0.01f});
}

// The turret's barrel on the side it points to, and its muzzle flash while it attacks.
void turretWays(Engine& e, GameObject& root, Turret& turret) {
    GameObject& ways = e.create("ways", &root);
    struct Way {
        const char* name;
        Vec3 at;
        // The pointer to member lets one row fill the same side of both sets: "Left" puts
        // turretLeft into plain.left and turretLeftA into attack.left.
        ObjectHandle WaySprites::*field;
    };
    const Way kWays[] = {{"Left", {-0.32f, 0, -0.001f}, &WaySprites::left},
                         {"Right", {0.32f, 0, -0.001f}, &WaySprites::right},
                         {"Down", {0, -0.32f, -0.001f}, &WaySprites::down},
                         {"Up", {0, 0.32f, -0.001f}, &WaySprites::up}};
    for (const Way& w : kWays) {
        // Both sprites of a side start hidden, which fits the turret's initial direction of -1:
        // the first setDirection with a way from 0 to 3 brings one up.
        turret.plain.*w.field =
            hiddenSprite(e, ways, std::string("turret") + w.name, w.at, {0.3f, 0.3f}).handle();
        turret.attack.*w.field =
            hiddenSprite(e, ways, std::string("turret") + w.name + "A", w.at, {0.4f, 0.4f})
                .handle();
    }
}

void userPlayerTiles(Engine& e, GameObject& root) {
    auto& variants = root.add<UserPlayer>();
    ObjectHandle* tiles[] = {&variants.tile1, &variants.tile2, &variants.tile3};
    // The three tiles stand side by side: i = 0, 1, 2 gives x = -0.3, 0, 0.3 and the name suffixes
    // 1, 2, 3.
    for (int i = 0; i < 3; ++i)
        *tiles[i] = hiddenSprite(e, root, root.name() + std::to_string(i + 1),
                                 {0.3f * static_cast<float>(i - 1), 0, -0.001f}, {0.5f, 0.5f})
                        .handle();
}

}  // namespace

void addCreatureParts(Engine& e, GameObject& root, std::string_view name, VisualRoot kind) {
    // Goes by the template name and runs before the switch, so the tile gets its sprites whatever
    // its kind.
    if (name == "grassTile") userPlayerTiles(e, root);
    switch (kind) {
        case VisualRoot::Creature:
            if (auto* z = root.get<zombieScript>()) {
                z->ways = facingGroup(root, 1);
                markWays(z->ways, "facingMark");
                z->audSource = &root.add<AudioSource>();
                // The steps get a source on a child of their own because they loop at their own
                // volume, while the root's source plays the spawn one-shots. zombieScript::start
                // reads MovementSoundObj, so it must be set before that runs.
                GameObject& steps = e.create("MovementSound", &root);
                steps.add<AudioSource>();
                z->MovementSoundObj = steps.handle();
            }
            break;
        case VisualRoot::Beast:
            if (auto* w = root.get<Wolf>()) {
                // The facing group is child 3 here, since children 1 and 2 are the two shadows.
                w->ways = facingGroup(root, 3);
                w->shadowVert = child(root, 1);
                w->shadowHor = child(root, 2);
                markWays(w->ways, "facingMark");
                markShadow(w->shadowVert, false);
                markShadow(w->shadowHor, true);
                // No handle is kept, because Wolf::fixedUpdate looks this source up on its own
                // object at every step.
                root.add<AudioSource>();
            }
            break;
        case VisualRoot::Dog:
        case VisualRoot::Dog2:
            if (auto* pet = root.get<PetHolder>()) {
                // Pets have two groups, 4 for standing and 5 for running. Their marks take the
                // same places and differ only in picture, so showing both sets at once would
                // overlap them.
                pet->idle = facingGroup(root, 4);
                pet->run = facingGroup(root, 5);
                pet->shadow_vert = child(root, 1);
                pet->shadow_hor = child(root, 2);
                markWays(pet->idle, "facingIdle");
                markWays(pet->run, "facingMark");
                markShadow(pet->shadow_vert, false);
                markShadow(pet->shadow_hor, true);
            }
            break;
        case VisualRoot::Turret:
            if (auto* t = root.get<Turret>()) turretWays(e, root, *t);
            break;
        default:
            break;
    }
}

}  // namespace rot::world
