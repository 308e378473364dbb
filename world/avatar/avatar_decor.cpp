// Auras, shadows, floating damage numbers and emote bubbles.
#include <array>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "world/avatar/player_control3.h"
#include "world/effects/emotes.h"
#include "world/effects/hp_deal.h"

namespace rot::world {

namespace {

// Pointers to members let one enable and one disable function serve the whole table: a row says
// which string names the template, which handle holds the live object and which flag tells that it
// is on, and this->*(...) picks them out of the avatar at hand.
struct AuraRow {
    std::string_view type;
    std::string Player_control3::*templateName;
    ObjectHandle Player_control3::*instance;
    bool Player_control3::*on;
};

constexpr std::array<AuraRow, 4> kAuras = {{
    {"fire", &Player_control3::fireAura, &Player_control3::fireAuraObj,
     &Player_control3::auraFireIndex},
    {"ice", &Player_control3::iceAura, &Player_control3::iceAuraObj,
     &Player_control3::auraIceIndex},
    {"toxic", &Player_control3::toxicAura, &Player_control3::toxicAuraObj,
     &Player_control3::auraToxicIndex},
    {"smoke", &Player_control3::smokeAura, &Player_control3::smokeAuraObj,
     &Player_control3::auraSmokeIndex},
}};

// The result points into the constant table and stays valid. An unlisted type gives nullptr, which
// enableAura and disableAura take as nothing to do.
const AuraRow* auraOf(std::string_view type) {
    for (const AuraRow& row : kAuras)
        if (row.type == type) return &row;
    return nullptr;
}

void setShown(const ObjectHandle& h, bool shown) {
    if (GameObject* o = h.get()) o->setActive(shown);
}

}  // namespace

void Player_control3::enableAura(std::string_view type) {
    GameObject* slot = auraSlot.get();
    const AuraRow* row = auraOf(type);
    // The flag makes repeated calls harmless: records may carry the same key with 1 again and
    // again, and just one object is made.
    if (!slot || !row || this->*(row->on)) return;
    GameObject* aura = engine().instantiate(this->*(row->templateName), slot, slot->worldPosition(),
                                            slot->worldRotation());
    // The flag is still false here, so a failed creation is tried again at the next call.
    if (!aura) return;
    this->*(row->instance) = aura->handle();
    this->*(row->on) = true;
}

void Player_control3::disableAura(std::string_view type) {
    const AuraRow* row = auraOf(type);
    if (!auraSlot || !row || !(this->*(row->on))) return;
    // The object may already be gone. The flag is cleared either way, or the aura could not be
    // switched on again.
    if (GameObject* aura = (this->*(row->instance)).get()) engine().destroy(*aura);
    (this->*(row->instance)).reset();
    this->*(row->on) = false;
}

void Player_control3::pvpShadow() {
    shadowEnabled = false;
    redShadowEnabled = true;
    setShown(shadow, false);
    setShown(redShadow, true);
}

void Player_control3::pveShadow() {
    shadowEnabled = true;
    redShadowEnabled = false;
    setShown(shadow, true);
    setShown(redShadow, false);
}

GameObject* Player_control3::floatOver(std::string_view key, std::string_view templateName,
                                       GameObject* parent) {
    GameObject* root = container();
    if (!root) return nullptr;
    // The empty tag skips the creation throttle in getObjectForPooling, so numbers and bubbles are
    // not held back as tagged parts can be.
    GameObject* effect = getObjectForPooling(key, templateName, root, {});
    if (!effect) return nullptr;
    RandomSource* random = engine().service<RandomSource>();
    // The sideways scatter keeps effects that follow each other from lying exactly on top of one
    // another. With the root at x 10 and r at -0.2 the effect stands at 9.8; without a random
    // source it is centred.
    const float r = random ? random->range(-0.3f, 0.15f) : 0.0f;
    const Vec3 at = root->worldPosition();
    effect->setWorldPosition({at.x + r, at.y + 0.8f, at.z - 1});
    // Taken from a pool it still hangs under the disabled holder: it always gets a shown parent.
    effect->setParent(parent);
    return effect;
}

void Player_control3::dealDamage(std::string_view text) {
    GameObject* list = hpList.get();
    GameObject* number = floatOver(kHpObjectPool, templateHpDeal, list);
    if (!number) return;
    if (hpDeal* deal = number->get<hpDeal>()) {
        deal->setHp(text, _sock.get());
    } else {
        log::warning("[world] the damage number template has no hpDeal");
    }
}

// The scene comes first because it names the bubble's template. Emote 3 shows picture 2, while 0
// or less passes -1.
void Player_control3::showEmote(int em) {
    game::AvatarScene* scene = _sock.get();
    if (!scene) return;
    GameObject* bubble = floatOver(kEmoteObjectPool, scene->emoteObject(), container());
    if (!bubble) return;
    // Emote n is picture n - 1; a number below 1 names no picture.
    if (emotes* e = bubble->get<emotes>()) e->setEmote(em > 0 ? em - 1 : -1, scene);
}

}  // namespace rot::world
