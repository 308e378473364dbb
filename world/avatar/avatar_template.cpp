#include "world/avatar/avatar_template.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "world/avatar/player_control3.h"

namespace rot::world {
namespace {

// The hp bar colour the template starts with, which the fixed step knows as "red": the colour of
// players in no team, so an enemy looks the same before and after a team. The fixed step
// recolours it when the team's colour name changes.
constexpr Color kTemplateBarColor = Color::rgba8(255, 119, 97);

GameObject& child(Engine& engine, GameObject& parent, std::string name, Vec3 at) {
    GameObject& o = engine.create(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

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

void buildNamePlate(Engine& engine, GameObject& player, Player_control3& pc) {
    GameObject& nick = child(engine, player, "nicknameObj", {0, 0.85f, -0.5f});
    pc.nicknameObj = nick.handle();
    pc.NameTMP = &label(nick, 0.008f);

    GameObject& prize = child(engine, player, "prizeSprite", {-0.75f, 0.85f, -0.5f});
    pc.prizeSprite = &sprite(prize, "", {0.3f, 0.3f});

    GameObject& elements = child(engine, player, "elements", {0, 0.6f, -0.5f});
    elements.transform().localScale = {0.3f, 0.3f, 1};
    pc.elements = elements.handle();
    GameObject& bg = child(engine, elements, "hpBarBg", {0, 0, 0.01f});
    sprite(bg, "hpBarBg", {2.6f, 0.52f}, Color::rgba8(30, 30, 30));
    GameObject& fill = child(engine, elements, "hpRightBar", {0, 0, 0});
    pc.hpRightBar = &sprite(fill, "hpBarFill", {2.56f, 0.48f}, kTemplateBarColor);
    GameObject& value = child(engine, elements, "hpValue", {0, 0, -0.01f});
    pc.hpValue = &label(value, 0.012f);

    GameObject& chat = child(engine, player, "ChatMessage", {0, 1.3f, -0.6f});
    pc.ChatMessage = chat.handle();
    GameObject& chatText = child(engine, chat, "ChatMessageText", {0, 0, 0});
    pc.ChatMessageText = &label(chatText, 0.008f);
    chat.setActive(false);

    GameObject& statusBg = child(engine, player, "statusBarBg", {0, 0.45f, -0.5f});
    sprite(statusBg, "statusBarBg", {0.8f, 0.1f}, Color::rgba8(30, 30, 30));
    GameObject& status = child(engine, statusBg, "statusBar", {0, 0, -0.01f});
    sprite(status, "statusBar", {0.78f, 0.08f}, Color::rgba8(250, 200, 60));
    pc.statusBarBg = statusBg.handle();
    pc.statusBar = status.handle();
    statusBg.setActive(false);
}

}  // namespace

GameObject& buildAvatar(Engine& engine, const AvatarLook& look) {
    GameObject& root = engine.create("avatar");
    CircleCollider2D& body = root.add<CircleCollider2D>();
    body.setRadius(0.25f);
    body.setEnabled(false);

    GameObject& player = child(engine, root, "player", {0, 0, 0});
    Player_control3& pc = player.add<Player_control3>();
    pc.isMenuPreview = look.isMenuPreview;
    pc.RunningSound = &player.add<AudioSource>();
    pc.audSource = &player.add<AudioSource>();
    pc.weaponSound = &player.add<AudioSource>();
    pc.CurrentRunningSound = pc.clips.GrassRunningSound;

    GameObject& figure = child(engine, player, "body", {0, 0, 0});
    pc.figure.body = &sprite(figure, look.bodySprite, {0.6f, 0.6f}, look.otherColor);
    GameObject& marker = child(engine, player, "facingMarker", {0, -0.28f, -0.01f});
    pc.figure.marker = &sprite(marker, "avatarMarker", {0.16f, 0.16f}, Color::rgba8(20, 20, 20));
    GameObject& flash = child(engine, player, "shotFlash", {0, -0.55f, -0.02f});
    pc.figure.flash = &sprite(flash, "avatarFlash", {0.22f, 0.22f}, Color::rgba8(255, 220, 80));
    pc.figure.flash->setEnabled(false);
    pc.figure.otherColor = look.otherColor;
    pc.figure.ownColor = look.ownColor;

    // Nearer the camera than the hit circle, so a point query on the avatar finds the box.
    GameObject& touch = child(engine, player, "BoxCollider", {0, 0, -0.01f});
    BoxCollider2D& box = touch.add<BoxCollider2D>();
    box.setSize({0.6f, 0.9f});
    box.setOffset({0, 0.15f});
    box.setTrigger(true);

    GameObject& hit = child(engine, player, "pCol", {0, 0, 0});
    hit.setLayer(layerFromName("Barrier2"));
    CircleCollider2D& hitCircle = hit.add<CircleCollider2D>();
    hitCircle.setRadius(0.3f);
    hitCircle.setTrigger(true);
    pc.pCol = hit.handle();

    buildNamePlate(engine, player, pc);
    return root;
}

void registerAvatarTemplates(Engine& engine) {
    engine.registerTemplate(std::string(kPlayerTemplate),
                            [](Engine& e) -> GameObject& { return buildAvatar(e, {}); });
    engine.registerTemplate(std::string(kClassicPlayerTemplate), [](Engine& e) -> GameObject& {
        AvatarLook classic;
        classic.bodySprite = "classicBody";
        classic.otherColor = Color::rgba8(200, 120, 60);
        classic.ownColor = Color::rgba8(230, 200, 70);
        return buildAvatar(e, classic);
    });
    engine.assets().registerAddress(std::string(kClassicPlayerAddress),
                                    std::string(kClassicPlayerTemplate));
}

}  // namespace rot::world
