/*
 * Builds the classic figure's object tree and fills in the references that oldChar works with. The
 * body and each firearm get an animator with one state for each action and direction, under the
 * names bodyState and gunState return, so playing a state by name finds it. Weapon entries, tools
 * and the spawn flash start hidden; oldChar shows them by index or handle, which makes their
 * creation order part of the contract.
 */
#include "world/avatar/old_char_template.h"

#include <string>

#include "platform/core/engine.h"
#include "world/avatar/old_char.h"

namespace rot::world {

namespace {

// The weapon entries 1..5 by the codes that select them.
constexpr std::string_view kEntryCodes[] = {"P", "DGL", "AK47", "PP", "AWP"};
// Same order as in toolOf, whose result is used as the child index: "SWORD" gives 2, the third
// child created.
constexpr std::string_view kTools[] = {"AXE", "PICKAXE", "SWORD", "BAT", "ROD"};
// Sizes under the figure's scale of 4.
constexpr Vec2 kBodySize{0.11f, 0.17f};
// Times the scale of 4 this draws 0.4 by 0.14, beside a body of 0.44 by 0.68.
constexpr Vec2 kGunSize{0.1f, 0.035f};
// The x offset becomes 0.14 after scaling, and -0.14 when the figure is mirrored, so the weapon
// changes sides with the body.
constexpr Vec3 kInHand{0.035f, -0.005f, -0.0002f};

SpriteRenderer& spriteOn(GameObject& o, std::string name, Vec2 size) {
    SpriteRenderer& r = o.add<SpriteRenderer>();
    r.sprite = std::move(name);
    r.size = size;
    return r;
}

// A placeholder clip: the state's one frame is the sprite of its name.
Animator::FrameHook frameNamed(Handle<SpriteRenderer> renderer, std::string sprite) {
    // The hook outlives this call, so it holds its own copy of the name and a handle that may turn
    // up empty.
    return [renderer, sprite = std::move(sprite)](Animator&, float) {
        if (SpriteRenderer* r = renderer.get(); r && r->sprite != sprite) r->sprite = sprite;
    };
}

// Matches parts of words to cover both spellings, "W1_run" and "Run", "W1_shoot" and "Shoot".
// "Cast_run_down" therefore lasts 0.6 s and "Cast_idle_down" 1 s.
float clipLength(std::string_view state) {
    if (state.find("hoot") != std::string_view::npos) return oldChar::kShotSeconds;
    if (state.find("un") != std::string_view::npos) return 0.6f;
    return 1.0f;
}

bool loops(std::string_view state) {
    return state.find("hoot") == std::string_view::npos &&
           state.find("Cast") == std::string_view::npos;
}

}  // namespace

oldChar& buildOldChar(Engine& engine, GameObject& figure) {
    figure.transform().localScale = {oldChar::kScale, oldChar::kScale, oldChar::kScale};
    oldChar& c = figure.add<oldChar>();

    GameObject& body = engine.create("character", &figure);
    SpriteRenderer& bodySprite = spriteOn(body, "Idle_down", kBodySize);
    Animator& anim = body.add<Animator>();
    // The entry state first: a new figure stands facing down (added again below in place).
    const std::string_view entryState = bodyState(BodyAction::Idle, 0);
    anim.addState(std::string(entryState), 1, true, {});
    for (int a = 0; a < kBodyActions; ++a)
        for (int d = 0; d < kDrawnDirections; ++d) {
            const std::string_view s = bodyState(static_cast<BodyAction>(a), d);
            anim.addState(std::string(s), clipLength(s), loops(s),
                          frameNamed(&bodySprite, std::string(s)));
        }
    c.Anim = &anim;
    c.character = &bodySprite;

    GameObject& weapons = engine.create("Weapons", &figure);
    c.Weapons = weapons.handle();
    // Holds the place of entry 0, so that the vector index equals the number from weaponEntryOf.
    // It has no animator, and changeWeapon asks for one only above 0.
    GameObject& bare = engine.create("weapon0", &weapons);
    bare.setActive(false);
    c.Weapon.push_back(bare.handle());
    for (size_t n = 0; n < std::size(kEntryCodes); ++n) {
        GameObject& entry = engine.create("weapon" + std::to_string(n + 1), &weapons);
        entry.setLocalPosition(kInHand);
        const std::string code(kEntryCodes[n]);
        SpriteRenderer& gun = spriteOn(entry, code + "_Idle_down", kGunSize);
        Animator& gunAnim = entry.add<Animator>();
        gunAnim.addState(std::string(gunState(GunAction::Idle, 0)), 1, true, {});
        for (int a = 0; a < kGunActions; ++a)
            for (int d = 0; d < kDrawnDirections; ++d) {
                const std::string_view s = gunState(static_cast<GunAction>(a), d);
                // State names are shared by all firearms; the code in front picks the picture, as
                // in "AK47_Run_up".
                gunAnim.addState(std::string(s), clipLength(s), loops(s),
                                 frameNamed(&gun, code + "_" + std::string(s)));
            }
        entry.setActive(false);
        c.Weapon.push_back(entry.handle());
    }
    // A starting value until changeWeapon selects a firearm; it relies on entry 1 having been
    // added above.
    c.Anim_gun = c.Weapon[1]->get<Animator>();

    GameObject& tools = engine.create("noAnimationTools", &figure);
    tools.setLocalPosition(kInHand);
    for (std::string_view tool : kTools) {
        GameObject& t = engine.create(std::string(tool), &tools);
        spriteOn(t, std::string(tool), kGunSize);
        t.setActive(false);
    }
    tools.setActive(false);
    c.noAnimationTools = tools.handle();

    GameObject& flash = engine.create("energyAttack", &figure);
    flash.setLocalPosition({0, 0, -0.0004f});
    SpriteRenderer& spark = spriteOn(flash, "energyAttack", {0.16f, 0.2f});
    spark.color = Color::rgba8(140, 220, 255, 220);
    flash.setActive(false);
    c.energyAttack = flash.handle();
    return c;
}

}  // namespace rot::world
