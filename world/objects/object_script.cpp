/*
 * Moves an object container towards its server position and redraws what depends on its type, one
 * fixed step at a time. SetDest stores a target and picks how to get there; fixedUpdate reads the
 * current place into `_pos`, runs the wall, tile and damage-area looks, turns the creature by the
 * way it still has to go, and moves the container last. `x2` and `y2` steer the facing and the
 * close following while `target` steers the timed move, so a caller has to keep both in line. A
 * change of visual clears the cached builder and look, which are then found or drawn afresh.
 */
#include "world/objects/object_script.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "world/objects/object_parts.h"
#include "world/pools/pooled_types.h"

namespace rot::world {

namespace {

bool oneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// hypot of two floats as the C library works it out (in double, one rounding), without its call:
// every object asks twice a step.
float length2d(float x, float y) {
    // hypot gives infinity when one side is infinite, even if the other is NaN; the plain formula
    // below would give NaN. For finite floats the squares cannot overflow a double.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::hypot(x, y);
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// z is left out because it holds the draw depth, not a place on the map.
float distance2d(Vec3 a, float x, float y) {
    return length2d(a.x - x, a.y - y);
}

void setShown(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

// Child `shown` of `group` shown and the others of its first four hidden. `before`: the child
// this look showed last (the others stand hidden since), or -1 to set all four.
void showFacing(GameObject* group, int shown, int before = -1) {
    if (!group) return;
    // The short way changes two children only: `before` 0 and `shown` 3 hides child 0 and shows
    // child 3. It holds only while nothing else has switched the group since the last look.
    if (before >= 0) {
        if (before == shown) return;
        setShown(group->child(before), false);
        setShown(group->child(shown), true);
        return;
    }
    for (int i = 0; i < 4; ++i) setShown(group->child(i), i == shown);
}

// -1 equals no index, so the full pass hides all four children.
void hideFacings(GameObject* group) {
    showFacing(group, -1);
}

// The pets' and beasts' shadows: child 1 for down and up, child 2 for left and right.
void shadowFor(GameObject& visual, int facing, int before = -1) {
    const bool vertical = facing == 0 || facing == 3;
    // Down and up share one shadow, as do left and right, so a turn from 0 to 3 leaves both
    // children as they are.
    if (before >= 0 && vertical == (before == 0 || before == 3)) return;
    setShown(visual.child(1), vertical);
    setShown(visual.child(2), !vertical);
}

// A remainder from 0 to m - 1, whatever the sign of `id`.
int positiveMod(int64_t id, int m) {
    // The % operator keeps the sign of `id`, so m is added before the second remainder: -1 with m
    // = 4 gives -1, then 3.
    return static_cast<int>(((id % m) + m) % m);
}

// Depth first, the object itself before its children; null when there is no sprite in the whole
// tree.
SpriteRenderer* firstSprite(GameObject& o) {
    if (auto* s = o.get<SpriteRenderer>()) return s;
    for (GameObject* child : o.children())
        if (SpriteRenderer* s = firstSprite(*child)) return s;
    return nullptr;
}

// Within this distance of (x2, y2), in world units, a creature counts as standing.
constexpr float kFar = 0.05f;

Vec3 lerp(Vec3 a, Vec3 b, float k) {
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}

}  // namespace

float directionAngle(Vec3 from, float toX, float toY) {
    const float vx = toX - from.x, vy = toY - from.y;
    const float len = length2d(vx, vy);
    // acos covers only 0 to 180, so a target below is mirrored by 360 - f: straight down gives 90,
    // then 270. The clamp stops rounding from pushing the ratio past 1, where acos returns NaN;
    // equal points give 0.
    const float f = len > 0 ? std::acos(std::clamp(vx / len, -1.0f, 1.0f)) * 57.29578f : 0.0f;
    return toY >= from.y ? f : 360 - f;
}

// Right is the fallthrough because its range wraps around 0: above 300 and below 60, or below 30
// with `wideDown`. An angle of 230 is left with the normal borders but down with the wide ones.
int mobFacing(float d, bool wideDown) {
    if (d >= (wideDown ? 220 : 240) && d <= 300) return 0;
    if (d >= 120 && d < (wideDown ? 220 : 240)) return 1;
    if (d >= (wideDown ? 30 : 60) && d < 120) return 3;
    return 2;
}

int batQuadrant(float d) {
    if (d >= 270) return 1;
    if (d >= 180) return 0;
    if (d >= 90) return 3;
    return 2;
}

// With `sprite` empty, the next step searches the new visual and places it on the container. With
// `shownLook_` at -1, the first look sets every facing child, since a visual from the pool may
// still show an old one.
void objectScript::setVisual(GameObject& object, std::string_view madeFor) {
    visual = object.handle();
    visualPoolKey = isPooledObjectType(madeFor) ? std::string(madeFor) : std::string();
    sprite = {};
    builderLooked_ = false;
    builder_ = {};
    shownLook_ = -1;
}

// `sprite` may keep its old value here: no step gets past the missing visual, and setVisual clears
// it.
void objectScript::dropVisual() {
    visual.reset();
    visualPoolKey.clear();
    // A pooled visual lives on: its builder must not draw this container's lists any more.
    builder_ = {};
    builderLooked_ = false;
    shownLook_ = -1;
}

// Does not move the container itself. With both ends equal, the timed move yields this point
// whatever `t` is.
void objectScript::SetPos(float x, float y, float z) {
    t = 0;
    startPosition = target = Vec3{x, y, z};
    timeToReachTarget = 1;
}

void objectScript::SetDest(Vec3 destination, float seconds) {
    // Refused before any field changes, so the move under way goes on as it was.
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
        !std::isfinite(destination.z)) {
        log::warning("[objects] a move target out of range was not applied");
        return;
    }
    oldRunMode = false;
    timeToReachTarget = seconds;
    t = 0;
    // Starting from the present place rather than the old target keeps a move that is replaced
    // halfway from jumping.
    startPosition = gameObject().worldPosition();
    target = destination;
    // Measured without z. The time is tested before nearness, so a distance of 2 with 0 seconds
    // snaps instead of being followed; `!(seconds > 0)` also catches NaN.
    const float d = distance2d(startPosition, destination.x, destination.y);
    // A move that cannot take a time is made at once.
    if (d > 10 || !(seconds > 0) || !std::isfinite(seconds))
        snap(destination);
    else if (d < 3)
        oldRunMode = true;
}

void objectScript::snap(Vec3 at) {
    t = 0;
    startPosition = target = at;
    timeToReachTarget = 1;
    // Two decimals, halves to even (the default rounding mode).
    const auto round2 = [](float v) { return std::nearbyint(v * 100.0f) / 100.0f; };
    // z stays unrounded because 0.01 of depth is a whole unit of y, and rounding would lose the
    // order of close objects. `target` keeps the exact place, so the next timed step puts the
    // container there.
    gameObject().setWorldPosition({round2(at.x), round2(at.y), at.z});
}

void objectScript::setHpBarScript(hpBarScript* bar) {
    if (!hpBar.get() && bar) hpBar = Handle<hpBarScript>(bar);
}

void objectScript::setHpBarScript2(hpBarScript2* bar) {
    if (!hpBar2.get() && bar) hpBar2 = Handle<hpBarScript2>(bar);
}

void objectScript::setHP(float fraction) {
    if (hpBarScript* b = hpBar.get()) b->setHP(fraction);
    if (hpBarScript2* b = hpBar2.get()) b->setHP(fraction);
}

void objectScript::setHPText(int value) {
    if (hpBarScript* b = hpBar.get()) b->setHPText(value);
    if (hpBarScript2* b = hpBar2.get()) b->setHPText(value);
}

// Looked up at each call, so it follows a change of visual; null when there is no visual or it
// lacks the component, and the callers then do nothing.
template <class T>
T* objectScript::visualPart() const {
    GameObject* v = visual.get();
    return v ? v->get<T>() : nullptr;
}

void objectScript::setDirectionTurret(int way) {
    if (Turret* t = visualPart<Turret>()) t->setDirection(way);
}

void objectScript::setAttackTurret(bool attack) {
    if (Turret* t = visualPart<Turret>()) t->setAttack(attack);
}

void objectScript::setNameDog(std::string_view name) {
    if (Dog* d = visualPart<Dog>()) d->setName(name);
}

void objectScript::setNameDog2(std::string_view name) {
    if (Dog2* d = visualPart<Dog2>()) d->setName(name);
}

void objectScript::activate(game::TestSocketIO& controller, std::string_view housePartList) {
    // The flag is set even when no HouseTile is found, so a visual without one is searched once.
    // setVisual and dropVisual clear it.
    if (!builderLooked_) {
        builderLooked_ = true;
        if (GameObject* v = visual.get())
            if (auto* b = v->get<game::HouseTile>()) builder_ = Handle<game::HouseTile>(b);
    }
    if (game::HouseTile* b = builder_.get()) b->activate(controller, housePartList);
}

// The order matters: `_pos` is read before anything moves, so facing and following start from the
// same place, and `justMade` stays true through the whole first step because the wall, damage-area
// and move steps each test it. Without a visual nothing runs and the container stays where it is.
void objectScript::fixedUpdate() {
    GameObject* v = visual.get();
    if (!v) return;
    const float dt = engine().deltaTime();
    _pos = gameObject().worldPosition();
    if (!sprite.get()) {
        sprite = firstSprite(*v);
        v->setWorldPosition(_pos);
    }
    if (isWall) wallStep(*v, dt);
    if (!tileSetUp && id != -1) tileFlip();
    if (type.kind() == TypeKind::cDmg) damageAreaStep(*v, dt);
    // false ends the step before the move; by then `justMade` is already cleared and `ticker` has
    // reached 2.
    if (!facingStep(*v)) return;
    interpolate(dt);
    justMade = false;
    // Stops at 2, so the third step is the first to see that value.
    if (ticker < 2) ++ticker;
}

// Looks for the own avatar every 0.35 seconds instead of at each step. Id 7 has remainder 2 and so
// first checks after 0.75 seconds.
void objectScript::wallStep(GameObject& v, float dt) {
    // The first checks are spread over five phases by id.
    if (justMade) timer1 = 0.25f + 0.25f * static_cast<float>(positiveMod(id, 5));
    timer1 -= dt;
    if (timer1 >= 0) return;
    // Restarted before the scene is asked, so a missing scene or avatar also waits for the next
    // round.
    timer1 = 0.35f;
    game::AvatarScene* scene = sock.get();
    GameObject* own = scene ? scene->userPlayer() : nullptr;
    if (!own) return;
    const Vec3 at = v.worldPosition();
    const bool near = distance2d(own->worldPosition(), at.x, at.y) < 2;
    const int h = truncToInt32(hp);
    // Tints only when nearness flips or the truncated hp differs from the last tint. With `hp`
    // going from 1 to 0.6, h goes from 1 to 0 and the wall is coloured again. A distance of
    // exactly 2 counts as far.
    if (near && (!wall || h != hpCache)) {
        tint(v, 120);
        wall = true;
        hpCache = h;
    } else if (!near && (wall || h != hpCache)) {
        tint(v, 255);
        wall = false;
        hpCache = h;
    }
}

void objectScript::tint(GameObject& v, int alpha) {
    // Lower hp turns the wall from white to red: 0.5 gives 127 for green and blue, and a value
    // that is not finite gives 0.
    const float g = std::isfinite(hp) ? std::clamp(hp * 255.0f, 0.0f, 255.0f) : 0.0f;
    const auto g8 = static_cast<uint8_t>(g);
    const Color c = Color::rgba8(255, g8, g8, static_cast<uint8_t>(alpha));
    // Child 0 of a wall is its highlight; the body is child 1.
    GameObject* body = v.child(1);
    if (!body) return;
    if (auto* s = body->get<SpriteRenderer>()) s->color = c;
    // The bodies of these types carry two more sprites, which take the same colour so that the
    // wall fades as one.
    if (oneOf(type, {"wallL", "wallR", "wallDL", "wallDR", "mL", "mR", "mDL", "mDR", "gL", "gR",
                     "gDL", "gDR"}))
        for (long long i = 0; i < 2; ++i)
            if (GameObject* part = body->child(i))
                if (auto* s = part->get<SpriteRenderer>()) s->color = c;
}

void objectScript::tileFlip() {
    // Set before the type test, so other types are not asked again either.
    tileSetUp = true;
    if (!oneOf(type, {"tile", "sandTile", "waterTile", "redTile", "grassTile"})) return;
    GameObject* v = visual.get();
    SpriteRenderer* s = v ? v->get<SpriteRenderer>() : nullptr;
    if (!s) return;
    // Taken from the id, so a tile looks the same each time it is made: remainder 0 flips nothing,
    // 1 both axes, 2 only y, 3 only x.
    const int flip = positiveMod(id, 4);
    s->flipX = flip == 1 || flip == 3;
    s->flipY = flip == 1 || flip == 2;
}

void objectScript::damageAreaStep(GameObject& v, float dt) {
    if (justMade) {
        hpCache2 = 0.01f;
    } else if (tL > 0) {
        // At a step of 0.02 seconds tL * 50 is the number of steps left, so each step adds an
        // equal share: from 0.01 with 5 seconds left it adds 0.99 / 250, about 0.004. Near the end
        // the divisor falls below 1 and would overshoot, hence the cap.
        hpCache2 += (1 - hpCache2) / (tL * 50);
        tL -= dt;
        hpCache2 = std::min(hpCache2, 1.0f);
        if (tL <= 0) hpCache2 = 1;
    } else {
        hpCache2 = 1;
    }
    if (GameObject* area = v.child(0)) area->transform().localScale = {hpCache2, hpCache2, 1};
}

bool objectScript::facingStep(GameObject& v) {
    const TypeKind kind = type.kind();
    const bool pet = kind == TypeKind::Dog || kind == TypeKind::Dog2 || kind == TypeKind::Floppa;
    const bool chick = kind == TypeKind::chick;
    // Each look is drawn once: the same look again leaves every facing as it stands, and another
    // facing of the same kind of look switches only the two that change.
    const auto look = [&](int lookKind, int index, auto&& draw) {
        // Kind and index share one number: look 5 with facing 3 is 83, and 83 / 16 and 83 % 16
        // give them back. A change of kind, such as from walking to standing, passes -1 so that
        // the other group gets hidden.
        const int code = lookKind * 16 + index;
        if (code == shownLook_) return;
        const bool sameKind = shownLook_ >= 0 && shownLook_ / 16 == lookKind && index >= 0 &&
                              index < 16 && shownLook_ % 16 < 4;
        draw(sameKind ? shownLook_ % 16 : -1);
        shownLook_ = code;
    };
    // Pets and the chick have a separate group for standing: child 4 against 5 for pets, child 1
    // against 2 for the chick. Other types keep the last facing they showed while moving.
    const auto standing = [&] {
        if (pet) {
            look(1, lastAngle, [&](int before) {
                if (before < 0) hideFacings(v.child(5));
                showFacing(v.child(4), lastAngle, before);
                shadowFor(v, lastAngle, before);
            });
        } else if (chick) {
            look(2, lastAngle, [&](int before) {
                if (before < 0) hideFacings(v.child(2));
                showFacing(v.child(1), lastAngle, before);
            });
        }
    };
    // Standing on its server position from the third step on: nothing more to do.
    if (ticker == 2 && _pos.x == x2 && _pos.y == y2) {
        standing();
        return false;
    }
    // So close to the target the angle would turn on tiny differences, so the standing look is
    // used, but true lets the move finish.
    if (distance2d(_pos, x2, y2) <= kFar) {
        standing();
        return true;
    }
    // Worked out only for the types that face their way.
    const auto angle = [&] { return directionAngle(_pos, x2, y2); };
    // The group here is the holder of the hp bar; its first four children are the quadrants, and
    // the bar's own parts come after them.
    if (kind == TypeKind::bat1) {
        const int q = batQuadrant(angle());
        look(3, q, [&](int before) { showFacing(v.child(1), q, before); });
    } else if (kind == TypeKind::bat2) {
        // The quadrants are direct children of this visual, so it serves as the group itself.
        const int q = batQuadrant(angle());
        look(4, q, [&](int before) { showFacing(&v, q, before); });
    } else if (pet) {
        const int i = mobFacing(angle(), false);
        look(5, i, [&](int before) {
            if (before < 0) hideFacings(v.child(4));
            showFacing(v.child(5), i, before);
            shadowFor(v, i, before);
        });
        // Kept so that the pet stands facing the way it last walked.
        lastAngle = i;
    } else if (kindAmong(kind, {TypeKind::zombie, TypeKind::Fathammer, TypeKind::Bloodsucker,
                                TypeKind::darkz})) {
        lastAngle = mobFacing(angle(), false);
        look(6, lastAngle, [&](int before) { showFacing(v.child(1), lastAngle, before); });
    } else if (kindAmong(kind, {TypeKind::Wolf, TypeKind::Ddog, TypeKind::Bear})) {
        lastAngle = mobFacing(angle(), false);
        look(7, lastAngle, [&](int before) {
            shadowFor(v, lastAngle, before);
            showFacing(v.child(3), lastAngle, before);
        });
    } else if (kindAmong(kind, {TypeKind::dr1, TypeKind::dr2, TypeKind::dr1i, TypeKind::dr2i})) {
        const int f = mobFacing(angle(), true);
        look(8, f, [&](int before) { showFacing(v.child(1), f, before); });
    } else if (chick) {
        lastAngle = mobFacing(angle(), true);
        look(9, lastAngle, [&](int before) {
            if (before < 0) hideFacings(v.child(1));
            showFacing(v.child(2), lastAngle, before);
        });
    }
    return true;
}

void objectScript::interpolate(float dt) {
    Vec3 p;
    if (justMade) {
        // The first step puts a new object straight on its target instead of gliding in from where
        // it was made.
        p = target;
    } else if (oldRunMode) {
        // Covers a share of the remaining way, 0.18 at a step of 0.02 seconds, so the object slows
        // as it nears. The cap prevents overshooting once a step exceeds a ninth of a second.
        const float k = std::min(1.0f, 9 * dt);
        p = lerp(_pos, Vec3{x2, y2, target.z}, k);
    } else {
        // A zero time reaches the target at once.
        t += timeToReachTarget > 0 ? dt / timeToReachTarget : 1.0f;
        // `t` goes on growing past 1; the cap holds the object on the target until a new move
        // resets it.
        p = lerp(startPosition, target, std::min(1.0f, t));
    }
    gameObject().setWorldPosition(p);
}

float HpBarState::scale(float v) {
    // NaN is tested first because clamp would let it through.
    hpBarScale = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return hpBarScale;
}

void HpBarState::setHPText(int hp) {
    if (TextMesh* t = hpValue.get()) t->text = hp == 0 ? "1" : std::to_string(hp);
}

void hpBarScript::setHP(float v) {
    if (GameObject* bar = hpBarObj.get()) bar->setActive(true);
    // At 0.5 the fill is 1.18 wide and centred at -0.49, at 1 it is 2.36 wide and centred at 0.1:
    // the left edge stays at -1.08 and only the right one moves. The minimum of 0.2 leaves a
    // sliver at zero.
    const float w = std::max(2.36f * scale(v), 0.2f);
    if (GameObject* fill = hpRightBarObj.get()) fill->setLocalPosition({w / 2 - 1.08f, 0, -0.001f});
    if (SpriteRenderer* r = hpRightBar.get()) r->size = {w, 0.48f};
}

void hpBarScript2::setHP(float v) {
    const float w = std::max(2.56f * scale(v), 0.2f);
    if (SpriteRenderer* r = hpRightBar.get()) r->size = {w, 0.48f};
}

void setNumberText(TextMesh* text, float number) {
    if (!text) return;
    // Records admit only finite numbers within the float range; clamp before the cast anyway.
    const double n = std::clamp(static_cast<double>(number), -9.2e18, 9.2e18);
    text->text = std::to_string(static_cast<long long>(n));
}

}  // namespace rot::world
