// The update step of a listed world object: one record moves it, sets its hp and texts, shows a
// damage number and drives the parts of its visual that differ by type.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/own_pet.h"
#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "world/effects/hp_deal.h"
#include "world/objects/object_depth.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_script.h"
#include "world/objects/world_objects.h"
#include "world/pools/object_pools.h"

namespace rot::world {

namespace {

using K = ObjectKey;

void setShown(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void setText(GameObject* o, std::string_view text) {
    if (TextMesh* t = o ? o->get<TextMesh>() : nullptr) t->text = text;
}

// The grid outline: a closed rectangle wi × h centred on the object, drawn from its first child.
void gridOutline(GameObject& visual, float wi, float he) {
    GameObject* first = visual.child(0);
    LineRenderer* line = first ? first->get<LineRenderer>() : nullptr;
    if (!line) return;
    const float h = he / 1.5f;
    if (!std::isfinite(wi) || !std::isfinite(h)) {
        log::warning("[objects] a grid outline out of range was not applied");
        return;
    }
    line->useWorldSpace = false;
    line->points = {{0.5f, 0}, {wi, 0}, {wi, h}, {0, h}, {0, 0}, {0.5f, 0}};
    line->startColor = line->endColor = Color{0.6666667f, 0.72156864f, 0.6156863f, 1};
    first->setLocalPosition({-wi / 2, -h / 2, 9});
}

// Children 0 to 3 of `parent` hidden, then child `shown` shown (none when out of range).
void showOneOfFour(GameObject* parent, long long shown) {
    if (!parent) return;
    for (long long i = 0; i < 4; ++i) setShown(parent->child(i), false);
    setShown(parent->child(shown), true);
}

}  // namespace

void WorldObjects::updateObject(const DecodedRecord& r, objectScript& s, GameObject& container) {
    // 1. The type is only stored: whether it rebuilds the object was decided before.
    if (const std::string* type = r.text(K::type); type && *type != s.type) s.type = *type;
    GameObject* visual = s.visual.get();

    // 2. Grid outline and areas, whatever the type.
    if (auto wi = r.number(K::wi); wi && visual) {
        if (auto he = r.number(K::he)) gridOutline(*visual, *wi, *he);
        if (auto ar = r.number(K::ar)) {
            GameObject* areas = visual->child(1);
            const long long n = truncToInt32(*ar);
            showOneOfFour(areas, -1);
            if (n != 0 && areas) setShown(areas->child(n - 1), true);
        }
    }

    // 3. The house tile.
    if (s.type.kind() == TypeKind::hb)
        if (const std::string* sts = r.text(K::sts)) s.activate(c_, *sts);

    // 4. Creator and hp.
    if (auto o = r.exactId(K::o)) s.creator = *o;
    const std::optional<float> hp = r.number(K::hp);
    if (hp) s.hp = *hp;

    // 5. The move, over one server tick.
    const std::optional<float> x = r.number(K::x), y = r.number(K::y);
    if (x) s.x2 = *x;
    if (y) s.y2 = *y;
    if (x || y) {
        const float ty = y ? *y : s.y2;
        const Vec3 target{s.x2, ty, getZbyType(s.type, s.x2, ty, controllerY())};
        s.SetDest(target, c_.display.serverTickrate / 10 + 0.1f);
    }

    // 6. The damage number.
    if (const std::string* text = r.text(K::L)) damageNumber(*text, container);

    // 7 and 8. Hp bars and parts by type.
    if (visual) typeParts(r, s, *visual);

    // 9 and 10. The bars never show less than 0; the component keeps the raw value.
    if (hp) s.setHP(std::max(*hp, 0.0f));
    if (auto h = r.number(K::h)) s.setHPText(truncToInt32(*h));
}

void WorldObjects::damageNumber(std::string_view text, GameObject& container) {
    GameObject* number = pools_.getObjectForPooling(kHpObjectPool, kHpDealTemplate);
    if (!number) return;
    number->setParent(&container, true);
    RandomSource* random = c_.engine().service<RandomSource>();
    const float d = random ? random->range(-0.3f, 0.15f) : 0.0f;
    const Vec3 at = container.worldPosition();
    number->setWorldPosition({at.x + d, at.y + 0.8f, at.z - 1});
    if (hpDeal* deal = number->get<hpDeal>())
        deal->setHp(text, &c_);
    else
        log::warning("[objects] the damage number template has no hpDeal");
}

void WorldObjects::typeParts(const DecodedRecord& r, objectScript& s, GameObject& v) {
    const TypeKind kind = s.type.kind();
    // The independent checks.
    if (kind == TypeKind::dr1 || kind == TypeKind::dr2) {
        if (GameObject* holder = v.child(1) ? v.child(1)->child(4) : nullptr)
            s.setHpBarScript2(holder->get<hpBarScript2>());
        if (s.creator == c_.mode.playerID || s.creator == -1) setShown(v.child(0), false);
    }
    if (kind == TypeKind::bat1) {
        GameObject* second = v.child(1);
        if (second) s.setHpBarScript(second->get<hpBarScript>());
        if (auto n = r.number(K::r); n && second && second->child(1))
            setNumberText(
                second->child(1)->child(0) ? second->child(1)->child(0)->get<TextMesh>() : nullptr,
                *n);
    }
    if (kind == TypeKind::flag)
        if (auto* f = v.get<flag>()) s.setHpBarScript(f->_hpBarScript.get());
    if (kind == TypeKind::upgen)
        if (GameObject* third = v.child(2)) s.setHpBarScript(third->get<hpBarScript>());

    // Then the first row whose types match.
    const auto holdBar = [&](BarHolder* holder) {
        if (holder) s.setHpBarScript(holder->_hpBarScript.get());
    };
    const auto pet = [&](PetHolder* holder, void (objectScript::*setName)(std::string_view)) {
        holdBar(holder);
        const game::OwnPet* own = c_.find<game::OwnPet>();
        if (own && s.id == own->ownPetID()) setShown(v.child(0), false);
        if (c_.display.hideNames) {
            (s.*setName)("");
        } else if (const std::string* name = r.text(K::name)) {
            // Written into a buffer kept for it: a pet's record comes with every server tick.
            petLabel_.assign(c_.language.currentLang == "EN" ? "(Pet) " : "(Питомец) ");
            petLabel_ += *name;
            (s.*setName)(petLabel_);
        }
    };
    if (kindAmong(kind, {TypeKind::zombie, TypeKind::Bloodsucker, TypeKind::Fathammer,
                         TypeKind::spirit, TypeKind::darkz})) {
        auto* z = v.get<zombieScript>();
        holdBar(z);
        if (auto n = r.number(K::r); n && z) setNumberText(z->r.get(), *n);
    } else if (kind == TypeKind::to) {
        if (const std::string* text = r.text(K::v)) {
            v.setActive(!text->empty());
            if (!text->empty()) setText(v.child(0), *text);
        }
    } else if (kindAmong(kind, {TypeKind::Wolf, TypeKind::Bear, TypeKind::Ddog})) {
        auto* w = v.get<Wolf>();
        holdBar(w);
        if (auto n = r.number(K::r); n && w) setNumberText(w->r.get(), *n);
    } else if (kind == TypeKind::Dog) {
        pet(v.get<Dog>(), &objectScript::setNameDog);
    } else if (kind == TypeKind::Dog2 || kind == TypeKind::Floppa) {
        pet(v.get<Dog2>(), &objectScript::setNameDog2);
    } else if (kind == TypeKind::turret) {
        holdBar(v.get<Turret>());
        if (auto an = r.number(K::an)) s.setDirectionTurret(truncToInt32(*an));
        if (auto a = r.number(K::a)) s.setAttackTurret(truncToInt32(*a) >= 1);
    } else if (kind == TypeKind::icehole || kind == TypeKind::pond) {
        if (auto a = r.number(K::a))
            setShown(v.child(0) ? v.child(0)->child(0) : nullptr, truncToInt32(*a) == 1);
    } else if (kindAmong(kind, {TypeKind::h_g, TypeKind::h_gg, TypeKind::h_gp})) {
        houseGround(r, s.type, v);
    } else if (kind == TypeKind::tobj) {
        GameObject* first = v.child(0);
        if (const std::string* tit = r.text(K::tit); tit && first) setText(first->child(0), *tit);
        if (const std::string* value = r.text(K::value); value && first)
            setText(first->child(1), *value);
    }
}

void WorldObjects::houseGround(const DecodedRecord& r, std::string_view type, GameObject& v) {
    const std::optional<float> state = r.number(K::s);
    const long long s = state ? truncToInt32(*state) : -1;
    // A state beyond the table or the children picks nothing; the hiding still runs.
    const auto sprite = [&](long long element) {
        SpriteRenderer* first = v.child(0) ? v.child(0)->get<SpriteRenderer>() : nullptr;
        if (!first) return;
        if (element >= 0 && element < static_cast<long long>(h_g_states.size()))
            first->sprite = h_g_states[static_cast<std::size_t>(element)];
        else
            log::warningWith([&] {
                return "[objects] ground state " + std::to_string(element) + " is out of range";
            });
    };
    if (type == "h_g") {
        if (state) sprite(s);
        setShown(v.child(1), false);
        setShown(v.child(2), false);
        return;
    }
    if (!state) return;
    sprite(0);
    // "h_gg" shows its state on the second child, "h_gp" on the third.
    const long long on = type == "h_gg" ? 1 : 2, off = type == "h_gg" ? 2 : 1;
    showOneOfFour(v.child(on), s);
    setShown(v.child(on), true);
    setShown(v.child(off), false);
}

}  // namespace rot::world
