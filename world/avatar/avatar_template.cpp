/*
 * Builds the object tree of an avatar in code and registers the builders as templates, so that
 * instantiating a name yields a finished tree. buildAvatar makes a root and a "player" child with
 * Player_control3, then hands both child and component to buildFigure, buildNamePlate and, for the
 * classic look, buildBoat. These create the child objects and store handles to them in the
 * component, through which the record and step code later reaches the tree. Elements that depend
 * on a player's state mostly start inactive. The part templates must be registered before an
 * avatar is built, as buildFigure instantiates a roll.
 */
#include "world/avatar/avatar_template.h"

#include <string>

#include "game/rank_pictures.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "world/avatar/flash_states.h"
#include "world/avatar/old_char_template.h"
#include "world/avatar/part_tables.h"
#include "world/avatar/part_templates.h"
#include "world/avatar/player_control3.h"
#include "world/effects/effect_templates.h"

namespace rot::world {
namespace {

// The hp bar colour the template starts with, which the fixed step knows as "red": the colour of
// players in no team, so an enemy looks the same before and after a team. The fixed step
// recolours it when the team's colour name changes.
constexpr Color kTemplateBarColor = Color::rgba8(255, 119, 97);
// applyAward takes the size of the list filled from this as its upper limit: award 12 has a badge
// and 13 has none.
constexpr int kAwardPictures = 12;

// The position is local to the parent, so nested offsets add up: the hp background at z 0.01 under
// elements at -0.5 lies at -0.49 from the player, just behind the fill. Smaller z is nearer the
// camera.
GameObject& child(Engine& engine, GameObject& parent, std::string name, Vec3 at) {
    GameObject& o = engine.create(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

// An empty name is allowed and leaves the picture to be set later, as for the award badge and the
// rank icon.
SpriteRenderer& sprite(GameObject& o, std::string_view name, Vec2 size, Color color = {}) {
    SpriteRenderer& r = o.add<SpriteRenderer>();
    r.sprite = std::string(name);
    r.size = size;
    r.color = color;
    return r;
}

TextMesh& label(GameObject& o, float characterSize) {
    TextMesh& t = o.add<TextMesh>();
    t.characterSize = characterSize;
    return t;
}

// Declared ahead because buildNamePlate calls it before its definition.
void buildChatBubble(Engine& engine, GameObject& player, Player_control3& pc);

// The classic template's boat, and the holder the animator-based figure stands in.
void buildBoat(Engine& engine, GameObject& player, Player_control3& pc) {
    GameObject& boat = child(engine, player, "classicBoat", {0, -0.1f, 0.0001f});
    fillFacingGroup(engine, boat, "boat", {1.1f, 0.5f}, {0, 0});
    boat.setActive(false);
    pc.classicBoat = boat.handle();
    GameObject& figure = child(engine, player, "oldCharObj", {0, 0, 0});
    pc.oldCharRef = &buildOldChar(engine, figure);
    pc.oldCharObjRef = figure.handle();
    // Set for the classic look alone, together with the references to the old figure stored above.
    pc.isOldChar = true;
    // The badge of a figure just made, hidden on its first step.
    GameObject& badge = child(engine, player, "newRankObj", {0.72f, 0.85f, -0.5f});
    sprite(badge, "newRankObj", {0.3f, 0.3f});
    pc.newRankObj = badge.handle();
}

void buildNamePlate(Engine& engine, GameObject& player, Player_control3& pc) {
    GameObject& nick = child(engine, player, "nicknameObj", {0, 0.85f, -0.5f});
    pc.nicknameObj = nick.handle();
    pc.NameTMP = &label(nick, 0.008f);

    GameObject& prize = child(engine, player, "prizeSprite", {-0.75f, 0.85f, -0.5f});
    pc.prizeSprite = &sprite(prize, "", {0.3f, 0.3f});
    // The names are added in order from 1, so award n sits at entry n - 1, which is how applyAward
    // looks it up.
    for (int n = 1; n <= kAwardPictures; ++n) pc.awSprites.push_back("award" + std::to_string(n));

    // The level number and the rank icon share one place, since updateRank shows one or the other.
    // The legend number stands to their right, where it reads as an addition to the icon. All
    // three start off until a rank is drawn.
    GameObject& level = child(engine, player, "newLvlObj", {0.72f, 0.85f, -0.5f});
    pc.newLvlObj = level.handle();
    pc.newLvl = &label(level, 0.008f);
    pc.newLvl->color = Color::rgba8(255, 230, 120);
    level.setActive(false);
    GameObject& icon = child(engine, player, "rankIcon", {0.72f, 0.85f, -0.5f});
    sprite(icon, "", {0.28f, 0.28f});
    pc.rankIcon = icon.handle();
    icon.setActive(false);
    // The order matters: updateRank takes rank n from entry n - 1.
    for (int n = 1; n <= game::kRankPictures; ++n) pc.ranksSprites.push_back(game::rankPicture(n));
    GameObject& legend = child(engine, player, "legendRankObj", {0.98f, 0.85f, -0.5f});
    pc.legendRankObj = legend.handle();
    pc.LegendRank = &label(legend, 0.007f);
    legend.setActive(false);

    GameObject& elements = child(engine, player, "elements", {0, 0.6f, -0.5f});
    // The bar is measured in its own units and shrunk here: 2.56 units of fill come out as 0.768
    // in the player's units. applyHpFraction sets sizes in the unscaled units.
    elements.transform().localScale = {0.3f, 0.3f, 1};
    pc.elements = elements.handle();
    GameObject& bg = child(engine, elements, "hpBarBg", {0, 0, 0.01f});
    sprite(bg, "hpBarBg", {2.6f, 0.52f}, Color::rgba8(30, 30, 30));
    GameObject& fill = child(engine, elements, "hpRightBar", {0, 0, 0});
    // This size is the full bar applyHpFraction assumes, which has the same 2.56 and 0.48 written
    // in; change them together. The background is larger by 0.04 each way and leaves a rim of 0.02
    // on each side.
    pc.hpRightBar = &sprite(fill, "hpBarFill", {2.56f, 0.48f}, kTemplateBarColor);
    GameObject& value = child(engine, elements, "hpValue", {0, 0, -0.01f});
    pc.hpValue = &label(value, 0.012f);

    GameObject& armour = child(engine, player, "armorValueTMP", {0.55f, 0.6f, -0.5f});
    pc.armorValueTMP = armour.handle();
    pc.armorValueTMPText = &label(armour, 0.006f);
    pc.armorValueTMPText->color = Color::rgba8(150, 200, 255);
    armour.setActive(false);

    buildChatBubble(engine, player, pc);

    GameObject& statusBg = child(engine, player, "statusBarBg", {0, 0.45f, -0.5f});
    sprite(statusBg, "statusBarBg", {0.8f, 0.1f}, Color::rgba8(30, 30, 30));
    // Kept as an object handle because stepStatusBar changes the scale, not the sprite's size:
    // scale 1 is the full 0.78, and 0.5 gives 0.39.
    GameObject& status = child(engine, statusBg, "statusBar", {0, 0, -0.01f});
    sprite(status, "statusBar", {0.78f, 0.08f}, Color::rgba8(250, 200, 60));
    pc.statusBarBg = statusBg.handle();
    pc.statusBar = status.handle();
    statusBg.setActive(false);

    // Damage numbers are hung under this by dealDamage.
    pc.hpList = child(engine, player, "hpList", {0, 0, -0.6f}).handle();
}

// The bubble is drawn in its own units (a hundredth of the world's): the background's scale is
// fitted to the text by the record code, its sprite 2.5 by 1.36 units at scale 1.
void buildChatBubble(Engine& engine, GameObject& player, Player_control3& pc) {
    GameObject& chat = child(engine, player, "ChatMessage", {0, 1.35f, -0.6f});
    // Sizes below are a hundred times larger than they appear: the 60 by 30 sign comes out as 0.6
    // by 0.3. For the background, a fitted scale of 40 by 22 gives 40 * 2.5 * 0.01 = 1.0 in width
    // and about 0.3 in height.
    chat.transform().localScale = {0.01f, 0.01f, 1};
    pc.ChatMessage = chat.handle();
    GameObject& background = child(engine, chat, "ChatMessageBackground", {0, 0, 0.01f});
    sprite(background, "chatBubble", {2.5f, 1.36f}, Color::rgba8(250, 250, 250, 230));
    pc.ChatMessageBackground = background.handle();
    GameObject& text = child(engine, chat, "ChatMessageText", {0, 0, 0});
    pc.ChatMessageText = &label(text, 0.5f);
    pc.ChatMessageText->color = Color::rgba8(20, 20, 20);
    // What players type is drawn as it stands, never as markup.
    pc.ChatMessageText->richText = false;
    // Sits beside the background, not under it, because showChat turns one on and the other off.
    // The message label is a third sibling and is emptied, not switched off, when the sign shows.
    GameObject& hidden = child(engine, chat, "ChatMessageHiddenObj", {0, 0, 0});
    sprite(hidden, "chatHidden", {60, 30}, Color::rgba8(200, 200, 200, 220));
    GameObject& sign = child(engine, hidden, "ChatMessageHiddenText", {0, 0, -0.01f});
    pc.ChatMessageHiddenText = &label(sign, 0.4f);
    pc.ChatMessageHiddenText->color = Color::rgba8(70, 70, 70);
    pc.ChatMessageHiddenObj = hidden.handle();
    hidden.setActive(false);
    // The whole bubble stays off until showChat has a text to show.
    chat.setActive(false);
}

// The slots the parts hang under, the placeholder shown while no skin is held, the roll figure
// every new avatar starts with, the shadows, the aura anchor and the muzzle flash.
void buildFigure(Engine& engine, GameObject& player, Player_control3& pc) {
    GameObject& plain = child(engine, player, "shadow", {0, -0.36f, 0.0006f});
    sprite(plain, "shadow", {0.5f, 0.16f}, Color::rgba8(0, 0, 0, 110));
    pc.shadow = plain.handle();
    GameObject& red = child(engine, player, "redShadow", {0, -0.36f, 0.0006f});
    sprite(red, "redShadow", {0.56f, 0.18f}, Color::rgba8(220, 40, 40, 140));
    pc.redShadow = red.handle();
    // Starts as pveShadow leaves it, with the plain shadow on and the red one off.
    red.setActive(false);
    pc.auraSlot = child(engine, player, "auraSlot", {0, 0, 0}).handle();

    // Left active, as a new avatar has no skin; addCustomSkin switches it off once one is held.
    GameObject& placeholder = child(engine, player, "noSkinChar", {0, 0, 0});
    sprite(placeholder, "noSkinChar", {0.4f, 0.66f}, Color::rgba8(160, 160, 160));
    pc.noSkinChar = placeholder.handle();

    // Parts are seated at the origin of their slot. Head, chest, boots and weapon parts also copy
    // the slot's scale, so changing a slot's scale changes the parts put there later.
    pc.skin_slot = child(engine, player, "skin_slot", {0, 0, 0}).handle();
    pc.chest_slot = child(engine, player, "chest_slot", {0, 0, 0}).handle();
    pc.boots_slot = child(engine, player, "boots_slot", {0, 0, 0}).handle();
    pc.head_slot = child(engine, player, "head_slot", {0, 0, 0}).handle();
    pc.weapon_slot = child(engine, player, "weapon_slot", {0, 0, 0}).handle();
    GameObject& rollSlot = child(engine, player, "roll_slot", {0, 0, 0});
    pc.roll_slot = rollSlot.handle();
    // Made straight from the template, since the component has no scene yet and so no pools.
    // Handle and id are set together: with the id alone, addCustomRoll(0) would take an empty slot
    // for a filled one.
    if (GameObject* roll = engine.instantiate(partTemplate(PartKind::Roll, 0), &rollSlot)) {
        roll->setLocalPosition({0, 0, 0});
        pc.current_roll_slot = roll->handle();
        pc.current_roll_slotID = 0;
    }
    pc.bike_slot = child(engine, player, "bike_slot", {0, 0, 0}).handle();

    GameObject& flash = child(engine, player, "flashA", {0, 0, -0.0006f});
    SpriteRenderer& spark = sprite(flash, "muzzleFlash", {0.2f, 0.2f}, Color::rgba8(255, 220, 80));
    spark.setEnabled(false);
    Animator& animator = flash.add<Animator>();
    // The state callbacks run long after this function has returned, so they capture a handle and
    // check it on each call; the sprite may be gone by then.
    const Handle<SpriteRenderer> shown = &spark;
    animator.addState("none", 1, true, [shown](Animator&, float) {
        if (SpriteRenderer* r = shown.get()) r->setEnabled(false);
    });
    for (const FlashState& state : flashStates()) {
        // Half a unit out along the facing: a direction of (0, -1) puts the spark at (0, -0.5).
        // The point is captured by value, as the loop variable does not outlive its turn.
        const Vec2 at = state.direction * 0.5f;
        animator.addState(std::string(state.name), 0.1f, false, [shown, at](Animator&, float) {
            if (SpriteRenderer* r = shown.get()) {
                r->setEnabled(true);
                // The whole position is replaced, so the depth given to flashA at its creation has
                // to be repeated here.
                r->gameObject().transform().localPosition = {at.x, at.y, -0.0006f};
            }
        });
    }
    pc.flashA = &animator;
}

}  // namespace

// Two levels are made: the root carries the body circle, and the player below it carries the
// component and everything that is drawn. The caller gets the root, and moving it moves the whole
// avatar.
GameObject& buildAvatar(Engine& engine, const AvatarLook& look) {
    GameObject& root = engine.create("avatar");
    CircleCollider2D& body = root.add<CircleCollider2D>();
    body.setRadius(0.25f);
    // The body circle starts disabled, and nothing in the builders turns it on.
    body.setEnabled(false);

    GameObject& player = child(engine, root, "player", {0, 0, 0});
    Player_control3& pc = player.add<Player_control3>();
    pc.isMenuPreview = look.isMenuPreview;
    // Three separate sources on one object, so that muting weaponSound in resetForPool leaves the
    // other two as they are.
    pc.RunningSound = &player.add<AudioSource>();
    pc.audSource = &player.add<AudioSource>();
    pc.weaponSound = &player.add<AudioSource>();
    pc.CurrentRunningSound = pc.clips.GrassRunningSound;

    buildFigure(engine, player, pc);

    // Nearer the camera than the hit circle, so a point query on the avatar finds the box.
    GameObject& touch = child(engine, player, "BoxCollider", {0, 0, -0.01f});
    BoxCollider2D& box = touch.add<BoxCollider2D>();
    // With the offset of 0.15 the box reaches from y -0.3 to 0.6, covering the figure and part of
    // the space above it.
    box.setSize({0.6f, 0.9f});
    box.setOffset({0, 0.15f});
    box.setTrigger(true);

    GameObject& hit = child(engine, player, "pCol", {0, 0, 0});
    // The layer sits on this child alone, so queries and contacts can tell the hit circle from the
    // touch box and the body circle.
    hit.setLayer(layerFromName("Barrier2"));
    CircleCollider2D& hitCircle = hit.add<CircleCollider2D>();
    hitCircle.setRadius(0.3f);
    hitCircle.setTrigger(true);
    pc.pCol = hit.handle();

    buildNamePlate(engine, player, pc);
    if (look.classic) buildBoat(engine, player, pc);
    return root;
}

// Must run before an avatar is instantiated by name. The part and effect templates come first, as
// the avatar builders and the pooling code ask for them by name.
void registerAvatarTemplates(Engine& engine) {
    registerPartTemplates(engine);
    registerEffectTemplates(engine);
    engine.registerTemplate(std::string(kPlayerTemplate),
                            [](Engine& e) -> GameObject& { return buildAvatar(e, {}); });
    engine.registerTemplate(std::string(kClassicPlayerTemplate), [](Engine& e) -> GameObject& {
        AvatarLook classic;
        classic.classic = true;
        return buildAvatar(e, classic);
    });
    // The address must lead to the very name registered above. The plain template gets no address
    // here and is reached by its template name.
    engine.assets().registerAddress(std::string(kClassicPlayerAddress),
                                    std::string(kClassicPlayerTemplate));
}

}  // namespace rot::world
