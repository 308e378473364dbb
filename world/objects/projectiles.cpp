/*
 * Builds the two projectile templates and flies their instances in a straight line from start to
 * end. setData stores the endpoints and sets the object moving, then each fixed step adds a share
 * to delta and places the object at that fraction of the way. Arrival calls the subclass's land,
 * which destroys the object; a tracer can also end early through contact.
 */
#include "world/objects/projectiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace rot::world {

namespace {
constexpr float kArrived = 0.001f;
// The order must match the way numbers of setDirection, because buildFlight stores the sprite
// named at i in ways[i].
constexpr std::array<const char*, 8> kWayNames = {"left",   "right",   "down",     "up",
                                                  "upLeft", "upRight", "downLeft", "downRight"};

GameObject& sprite(Engine& e, GameObject& parent, const std::string& name, std::string picture,
                   Vec2 size, Color color, bool shown) {
    GameObject& o = e.create(name, &parent);
    auto& s = o.add<SpriteRenderer>();
    s.sprite = std::move(picture);
    s.size = size;
    s.color = color;
    o.setActive(shown);
    return o;
}

template <class Flight>
Flight& buildFlight(Engine& e, GameObject& root, Color trailColor, Vec2 trailSize) {
    Flight& f = root.add<Flight>();
    for (std::size_t i = 0; i < kWayNames.size(); ++i)
        f.ways[i] =
            sprite(e, root, kWayNames[i], "bullet", {0.3f, 0.12f}, {1, 1, 1, 1}, false).handle();
    f.shadow = sprite(e, root, "shadow", "shadow", {0.2f, 0.08f}, Color::rgba8(0, 0, 0, 110), true)
                   .handle();
    f.trail = sprite(e, root, "trail", "bulletTrail", trailSize, trailColor, false).handle();
    return f;
}
}  // namespace

void ProjectileFlight::setDirection(int number) {
    disableAll();
    if (number >= 0 && number < static_cast<int>(ways.size()))
        if (GameObject* o = ways[static_cast<std::size_t>(number)].get()) o->setActive(true);
}

void ProjectileFlight::disableAll() {
    for (const ObjectHandle& w : ways)
        if (GameObject* o = w.get()) o->setActive(false);
}

// Call setDirection after this, since the disableAll here hides a way sprite shown earlier.
void ProjectileFlight::begin(Vec3 start, Vec3 end) {
    move = true;
    gameObject().setWorldPosition(start);
    startPos = start;
    endPos = end;
    if (GameObject* t = trail.get()) t->setActive(true);
    disableAll();
}

void ProjectileFlight::fixedUpdate() {
    if (!move) return;
    delta += stepShare();
    // Capped so the last step can't overshoot: ten steps of 0.11 sum to about 1.1, but k stays 1
    // and the object stops at endPos.
    const float k = std::min(1.0f, delta);
    const Vec3 way = endPos - startPos;
    const Vec3 at = startPos + Vec3{way.x * k, way.y * k, way.z * k};
    gameObject().setWorldPosition(at);
    // The tolerance absorbs float rounding; z is not compared. A way under 0.1 on both axes can
    // land a step early, as a bullet's ninth step leaves about 1% of it.
    if (std::fabs(at.x - endPos.x) <= kArrived && std::fabs(at.y - endPos.y) <= kArrived) land();
}

void Bullet::setData(Vec3 start, Vec3 end, game::AvatarScene*) {
    begin(start, end);
}

void Bullet::land() {
    move = false;
    disableAll();
    for (const ObjectHandle& h : {shadow, trail})
        if (GameObject* o = h.get()) o->setActive(false);
    engine().destroy(gameObject());
}

void newBullet::setData(Vec3 start, Vec3 end, game::AvatarScene* main) {
    begin(start, end);
    mainScript = main;
}

void newBullet::land() {
    move = false;
    engine().destroy(gameObject());
}

// Without a live mainScript the contact is ignored and the tracer flies on to endPos.
void newBullet::contact() {
    if (mainScript.get()) engine().destroy(gameObject());
}

void registerProjectileTemplates(Engine& engine) {
    engine.registerTemplate(std::string(kBulletTemplate), [](Engine& e) -> GameObject& {
        GameObject& root = e.create(std::string(kBulletTemplate));
        buildFlight<Bullet>(e, root, Color::rgba8(255, 190, 80), {0.4f, 0.14f});
        return root;
    });
    engine.registerTemplate(std::string(kTracerTemplate), [](Engine& e) -> GameObject& {
        GameObject& root = e.create(std::string(kTracerTemplate));
        buildFlight<newBullet>(e, root, Color::rgba8(255, 250, 190), {0.55f, 0.16f});
        auto& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Dynamic);
        body.setFreezeRotation(true);
        auto& circle = root.add<CircleCollider2D>();
        circle.setRadius(0.05f);
        // As a trigger the circle reports overlaps without pushing other bodies or being pushed.
        circle.setTrigger(true);
        return root;
    });
}

}  // namespace rot::world
