// Holding parts: taking them from the scene's pools (or their templates), returning them, and the
// addCustom family that makes the avatar hold the part of a wanted id.
#include <string>

#include "game/pool_store.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "world/avatar/part_tables.h"
#include "world/avatar/player_control3.h"

namespace rot::world {

namespace {

// Null both when the scene is gone and when it has no pools, so callers need a single test.
game::PoolStore* poolsOf(const Handle<game::AvatarScene>& sock) {
    game::AvatarScene* scene = sock.get();
    return scene ? scene->pools() : nullptr;
}

}  // namespace

// Tries the pool first, then the throttle, then the template. A pooled object comes back as it was
// left, neither moved nor given a parent, so the caller must place it: seatPart does so for parts,
// floatOver for effects. Null means that nothing could be had now.
GameObject* Player_control3::getObjectForPooling(std::string_view key,
                                                 std::string_view templateName, GameObject* parent,
                                                 std::string_view tag) {
    game::AvatarScene* scene = _sock.get();
    if (game::PoolStore* pools = poolsOf(_sock))
        if (GameObject* pooled = pools->takeFromPool(key)) return pooled;
    // The limit applies to tagged parts of other players' avatars. The own avatar is exempt, and
    // so is a pooled object, which has already been returned above.
    if (!tag.empty() && scene && !isClient && !scene->canInstantiateSk()) return nullptr;
    // Created without a parent, at the parent's world pose; the caller hangs it there afterwards.
    return engine().instantiate(templateName, nullptr, parent ? parent->worldPosition() : Vec3{},
                                parent ? parent->worldRotation() : 0.0f);
}

// Takes the object off the caller's hands in either case: without pools it is destroyed, as nobody
// would hold it any more. The caller must drop its handle afterwards.
void Player_control3::maybeAddToPool(std::string_view key, GameObject& object) {
    if (game::PoolStore* pools = poolsOf(_sock)) {
        pools->maybeAddToPool(key, object);
    } else {
        engine().destroy(object);
    }
}

void Player_control3::seatPart(GameObject& part, GameObject* slot, bool slotScale) {
    // The parent is set before the position, which is local to it. Resetting position and scale
    // matters for pooled parts, which may still carry the values of an earlier wearer.
    part.setParent(slot, false);
    part.setLocalPosition({0, 0, 0});
    part.transform().localScale = slotScale && slot ? slot->transform().localScale : Vec3{1, 1, 1};
}

// Makes the slot hold the part of the wanted id and keeps heldId and held in step. Returns false
// when that id is held already, and true after any attempt to change, even one that ends with an
// empty slot.
bool Player_control3::holdPart(PartKind kind, int& heldId, ObjectHandle& held, int elem,
                               GameObject* slot, bool slotScale) {
    if (elem == heldId) return false;
    const int none = noPart(kind);
    // The old part must go back before heldId is overwritten, because its pool key is built from
    // the old id.
    if (heldId != none) {
        // A returned part is no longer this avatar's, whatever happens next.
        if (GameObject* old = held.get()) maybeAddToPool(partPoolKey(kind, heldId), *old);
        held.reset();
    }
    heldId = elem;
    GameObject* part = nullptr;
    const std::string_view templateName = partTemplate(kind, elem);
    if (!templateName.empty()) {
        part = getObjectForPooling(partPoolKey(kind, elem), templateName, slot, partTag(kind));
    } else if (elem != none && unknownPartLogged_[static_cast<int>(kind)] != elem) {
        // Once per wanted id: the assembly asks again at every tick.
        unknownPartLogged_[static_cast<int>(kind)] = elem;
        log::warningWith([&] {
            return "[world] avatar " + std::to_string(playerID) + ": no " +
                   std::string(partKindName(kind)) + " " + std::to_string(elem) + "; it wears none";
        });
    }
    if (!part) {
        // Outside the table, or held back by the throttle (asked for again next tick).
        heldId = none;
        // Say 3 is held and 7 is wanted but throttled: 3 has gone back and heldId is none, so the
        // next call with 7 passes the equality test and tries again. The result is true because
        // the slot did change.
        return true;
    }
    held = part->handle();
    seatPart(*part, slot, slotScale);
    return true;
}

// customHead keeps the wish and current_head_slotID what is really worn. They differ after a
// failed attempt, and the wish must survive so that it can be asked for again. Chest and boots
// work the same way.
void Player_control3::addCustomHead(int elem) {
    customHead = elem;
    holdPart(PartKind::Head, current_head_slotID, current_head_slot, elem, head_slot.get(), true);
}

void Player_control3::addCustomChest(int elem) {
    customChest = elem;
    holdPart(PartKind::Chest, current_chest_slotID, current_chest_slot, elem, chest_slot.get(),
             true);
}

void Player_control3::addCustomBoots(int elem) {
    customBoots = elem;
    holdPart(PartKind::Boots, current_boots_slotID, current_boots_slot, elem, boots_slot.get(),
             true);
}

void Player_control3::addCustomSkin(int elem) {
    // Leaving early when the skin is unchanged keeps the placeholder and bikeVector as they are.
    if (!holdPart(PartKind::Skin, current_skin_slotID, current_skin_slot, elem, skin_slot.get(),
                  false))
        return;
    // The placeholder stands in exactly while no skin is held, which includes the time a throttled
    // skin is awaited.
    if (GameObject* placeholder = noSkinChar.get()) placeholder->setActive(!current_skin_slot);
    // A new skin or bike starts with no remembered vector; addCustomBike ends with the same reset.
    bikeVector = -1;
}

// A new avatar normally holds roll 0 from buildFigure already, so asking for 0 then does nothing.
void Player_control3::addCustomRoll(int elem) {
    holdPart(PartKind::Roll, current_roll_slotID, current_roll_slot, elem, roll_slot.get(), false);
}

// The same exchange as holdPart, but keyed by a text code with "none" for the empty hand. The tag
// is empty, so weapons are not throttled.
void Player_control3::addCustomWeapon(std::string_view elem) {
    if (elem == current_weapon_slotID) return;
    if (current_weapon_slotID != "none") {
        if (GameObject* old = current_weapon_slot.get())
            maybeAddToPool(weaponPoolKey(current_weapon_slotID), *old);
        current_weapon_slot.reset();
    }
    current_weapon_slotID.assign(elem);
    GameObject* slot = weapon_slot.get();
    GameObject* part = nullptr;
    // The codes "none", "boat" and those starting with "bike" may lack a template without a
    // warning: "bike7" then simply leaves the hand empty.
    const std::string_view templateName = weaponTemplate(elem);
    if (!templateName.empty()) {
        part = getObjectForPooling(weaponPoolKey(elem), templateName, slot, {});
    } else if (elem != "none" && elem != "boat" && !elem.starts_with("bike") &&
               unknownWeaponLogged_ != elem) {
        // Just the latest unknown code is remembered. Without it a repeated request would log each
        // time, since the held code falls back to "none" and the equality test lets it through.
        unknownWeaponLogged_.assign(elem);
        log::warningWith([&] {
            return "[world] avatar " + std::to_string(playerID) + ": no weapon for the code \"" +
                   previewJson(Json(std::string(elem)), 40) + "\"; it holds none";
        });
    }
    if (!part) {
        current_weapon_slotID = "none";
        return;
    }
    current_weapon_slot = part->handle();
    seatPart(*part, slot, true);
}

// A bike is two objects, a body common to all skins and a rider chosen by skin id. Both are made
// from templates and destroyed when given up; they do not pass through the pools.
void Player_control3::addCustomBike(int elem) {
    auto destroyHeld = [this] {
        if (GameObject* body = current_bike_slot.get()) engine().destroy(*body);
        if (GameObject* rider = current_bike_player.get()) engine().destroy(*rider);
        current_bike_slot.reset();
        current_bike_player.reset();
    };
    if (elem == current_bike_slotID) return;
    if (current_bike_slotID != -1) destroyHeld();
    const std::string_view riderTemplate = bikeRiderTemplate(elem);
    if (riderTemplate.empty()) {
        // -1 gives the bike up; a skin outside the table rides none.
        current_bike_slotID = -1;
        constexpr int kSkin = static_cast<int>(PartKind::Skin);
        // Shares its memory with the skin warning in holdPart, so a skin that is missing as a part
        // and as a rider is logged once, by whichever asks first.
        if (elem != -1 && unknownPartLogged_[kSkin] != elem) {
            unknownPartLogged_[kSkin] = elem;
            log::warningWith([&] {
                return "[world] avatar " + std::to_string(playerID) + ": no bike for skin " +
                       std::to_string(elem);
            });
        }
        return;
    }
    current_bike_slotID = elem;
    GameObject* slot = bike_slot.get();
    const Vec3 at = slot ? slot->worldPosition() : Vec3{};
    const float turn = slot ? slot->worldRotation() : 0.0f;
    GameObject* body = engine().instantiate(kBikeBodyTemplate, nullptr, at, turn);
    GameObject* rider = engine().instantiate(riderTemplate, nullptr, at, turn);
    if (body) {
        current_bike_slot = body->handle();
        seatPart(*body, slot, false);
    }
    if (rider) {
        current_bike_player = rider->handle();
        seatPart(*rider, slot, false);
    }
    bikeVector = -1;
}

}  // namespace rot::world
