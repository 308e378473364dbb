// The assembly: on every animation tick and shot, one drawing of each sub-part for the state,
// weapon class and facing; the muzzle flash; the roll figure, the bike and the boat.
#include <charconv>

#include "platform/core/game_object.h"
#include "world/avatar/flash_states.h"
#include "world/avatar/part_groups.h"
#include "world/avatar/part_tables.h"
#include "world/avatar/player_control3.h"

namespace rot::world {

namespace {

// Draws the avatar by switching child objects on and off, with setAnimationNew as the main path.
// It settles the state name, hides the normal figure during a roll or on a bike, and otherwise
// clears old drawings when its key changes, then adds and enables each part. The enable methods
// turn state, weapon flags and facing into child indices. vehicleDisplay handles boat, bike and
// shadows separately, using remembered flags and facings to avoid needless switching. Slots,
// weapon flags and the roll timer are shared with the shooting and weapon code.
enum class State { Idle, Run, Shoot, RunShoot, Other };

// Names outside the four become Other, which the enable methods treat as a reason to draw nothing.
State stateOf(std::string_view type) {
    if (type == "idle") return State::Idle;
    if (type == "run") return State::Run;
    if (type == "shoot") return State::Shoot;
    if (type == "run_shoot") return State::RunShoot;
    return State::Other;
}

bool shooting(State s) {
    return s == State::Shoot || s == State::RunShoot;
}

// The values are row numbers in kSkinPoses, so the order here and the order of the rows must
// change together.
enum class Class { None, W0, W1, W2 };

// The skin's sub-part of each of its three groups, by class and state (idle, run, shoot,
// run_shoot).
struct SkinPose {
    int group0, group1, group2;
};
// A pistol-class W1 in the shoot state reads {1, 3, 0}: child 1 of the first group, child 3 of the
// second and child 0 of the third. No index may reach the group sizes 2, 9 and 2 that
// disableAllPlayer clears, or that drawing would stay visible.
constexpr SkinPose kSkinPoses[4][4] = {
    /* none */ {{0, 0, 0}, {1, 4, 1}, {1, 1, 0}, {1, 1, 1}},
    /* W0 */ {{1, 8, 0}, {1, 8, 1}, {1, 7, 0}, {1, 7, 1}},
    /* W1 */ {{1, 2, 0}, {1, 2, 1}, {1, 3, 0}, {1, 3, 1}},
    /* W2 */ {{1, 5, 0}, {1, 5, 1}, {1, 6, 0}, {1, 6, 1}},
};

// The roll figure's child by facing: 0 down, 1 left side, 2 right side, 3 up.
int rollChildOf(int vector) {
    // Facing 0 and any value outside 1 to 7 fall through to child 0.
    if (vector >= 5 && vector <= 7) return 2;
    if (vector >= 1 && vector <= 3) return 1;
    if (vector == 4) return 3;
    return 0;
}

// Head and chest: child 0 for bare-handed idle, child 1 in every other state.
void showOutfitPart(GameObject* part, State state, bool armed, int vector) {
    if (!part || state == State::Other) return;
    enableSelectedObject(childOf(part, state == State::Idle && !armed ? 0 : 1), vector);
}

void setShown(const ObjectHandle& h, bool shown) {
    if (GameObject* o = h.get()) o->setActive(shown);
}

}  // namespace

// Clears every sub-part the enable methods can switch on, whatever the current state. A new child
// index in one of them needs a matching entry here.
void Player_control3::disableAllPlayer() {
    if (GameObject* head = current_head_slot.get()) {
        setActiveObj(head, 0, false);
        setActiveObj(head, 1, false);
        if (hasHeadExtra(current_head_slotID)) setActiveObjOne(head, 2, false);
    }
    for (const ObjectHandle* part : {&current_chest_slot, &current_boots_slot}) {
        setActiveObj(part->get(), 0, false);
        setActiveObj(part->get(), 1, false);
    }
    if (GameObject* weapon = current_weapon_slot.get())
        for (int c = 0; c < 3; ++c) setActiveObj(weapon, c, false);
    if (GameObject* skin = current_skin_slot.get()) {
        constexpr int kSubParts[3] = {2, 9, 2};
        for (int group = 0; group < 3; ++group)
            for (int sub = 0; sub < kSubParts[group]; ++sub) setActiveObj2(skin, group, sub, false);
    }
}

void Player_control3::playAnimation(Animator* anim, std::string_view type) {
    if (!anim) return;
    const int vector = facing.vector;
    // Twelve characters hold any 32-bit int, the longest being -2147483648 with eleven.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, vector).ptr;
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    // Compares with type and number joined without building a string. For "gun" and facing 4 the
    // cache must be four long, start with "gun" and end with "4"; since the lengths add up, the
    // two checks cover every character.
    const bool cached = playAnimationCache.size() == type.size() + number.size() &&
                        playAnimationCache.starts_with(type) &&
                        playAnimationCache.ends_with(number);
    if (cached) return;
    // Stored before the lookup, so a type with no flash for this facing is also remembered and not
    // looked up again on each tick.
    playAnimationCache.assign(type);
    playAnimationCache.append(number);
    if (type == "none") {
        anim->playFromStart("none");
        return;
    }
    if (const std::string_view state = flashState(type, vector); !state.empty())
        anim->playFromStart(state);
}

void Player_control3::enableCustomSkin(std::string_view type) {
    GameObject* skin = current_skin_slot.get();
    if (current_skin_slotID == -1 || !skin) return;
    const State state = stateOf(type);
    // Other must leave here, because its value would index past the four columns of the pose
    // table.
    if (state == State::Other) return;
    const Class weaponClass = Weapon1_on   ? Class::W1
                              : Weapon2_on ? Class::W2
                              : Weapon0_on ? Class::W0
                                           : Class::None;
    const SkinPose& pose = kSkinPoses[static_cast<int>(weaponClass)][static_cast<int>(state)];
    const int vector = facing.vector;
    enableSelectedObject(childOf(childOf(skin, 0), pose.group0), vector);
    enableSelectedObject(childOf(childOf(skin, 1), pose.group1), vector);
    enableSelectedObject(childOf(childOf(skin, 2), pose.group2), vector);
    if (!shooting(state)) return;
    GameObject* weapon = current_weapon_slot.get();
    GameObject* effect = weapon && weapon->childCount() >= 3 ? weapon->child(2) : nullptr;
    switch (weaponClass) {
        case Class::W1:
            // Aiming also leads to the shooting states, so the pose alone does not prove a shot.
            // Without this test a pistol that is merely aimed would flash.
            if (isShooting) playAnimation(flashA.get(), "pistol");
            break;
        case Class::W2:
            if (!isShooting) break;
            // This weapon shows the third child of its own object for the facing, in place of the
            // shared flash animation.
            if (currentWeapon == "toxic") {
                enableSelectedObject(effect, vector);
            } else {
                playAnimation(flashA.get(), "gun");
            }
            break;
        case Class::W0:
            // A melee weapon shows its effect in these states, shot or not.
            enableSelectedObject(effect, vector);
            break;
        case Class::None:
            break;
    }
}

void Player_control3::enableCustomWeapon(std::string_view type) {
    const State state = stateOf(type);
    if (state == State::Other) return;
    enableSelectedObject(childOf(current_weapon_slot.get(), shooting(state) ? 1 : 0),
                         facing.vector);
}

void Player_control3::enableCustomHead(std::string_view type) {
    GameObject* head = current_head_slot.get();
    if (!head || stateOf(type) == State::Other) return;
    showOutfitPart(head, stateOf(type), Weapon0_on || Weapon1_on || Weapon2_on, facing.vector);
    // Uses the same test as disableAllPlayer, so an extra child shown here is also one that gets
    // hidden.
    if (hasHeadExtra(current_head_slotID)) setActiveObjOne(head, 2, true);
}

void Player_control3::enableCustomChest(std::string_view type) {
    showOutfitPart(current_chest_slot.get(), stateOf(type), Weapon0_on || Weapon1_on || Weapon2_on,
                   facing.vector);
}

void Player_control3::enableCustomBoots(std::string_view type) {
    const State state = stateOf(type);
    if (state == State::Other) return;
    // The boots' moving drawing is child 0 and the standing one child 1. Shooting makes no
    // difference to them.
    const bool moving = state == State::Run || state == State::RunShoot;
    enableSelectedObject(childOf(current_boots_slot.get(), moving ? 0 : 1), facing.vector);
}

void Player_control3::setAnimationNew(std::string_view type) {
    std::string_view state = type;
    // While shooting or aiming, "run" becomes "run_shoot" whatever isRunningBool says. Names other
    // than "run_shoot" follow that flag, so "idle" turns into "shoot" when standing and
    // "run_shoot" when running.
    if (isShooting || isAiming) {
        if (state == "run") {
            state = "run_shoot";
        } else if (state != "run_shoot") {
            state = isRunningBool ? "run_shoot" : "shoot";
        }
    }
    if (isOldChar) {
        if (oldChar* figure = oldCharRef.get()) {
            if (isShooting) figure->startShooting();
            figure->Vector = facing.vector;
            // The direction is zeroed when the player is not running, so the old figure gets no
            // movement from a leftover vector.
            figure->Vector_X = isRunningBool ? facing.vectorX : 0;
            figure->Vector_Y = isRunningBool ? facing.vectorY : 0;
            figure->setWeaponIntoPlayer(weaponOn, false);
        }
        disableAllPlayer();
        setShown(noSkinChar, false);
    }
    // This exit skips the key below although the parts were just hidden. That does no harm: the
    // next normal call enables its parts again even when the key has not changed.
    if (rollingTimeLeft > 0 || isBike) {
        setShown(noSkinChar, false);
        if (oldCharRef && oldCharObjBool) {
            if (GameObject* figure = oldCharObjRef.get()) {
                figure->setActive(false);
                oldCharObjBool = false;
            }
        }
        disableAllPlayer();
        return;
    }
    if (!isOldChar) {
        // Skins outside the full outfit lose chest and boots, and the head too unless it is a
        // holiday head. This happens before the key check and the add calls, so they work from the
        // cleaned values.
        if (!wearsFullOutfit(sk)) {
            if (!isHolidayHead(customHead)) customHead = 0;
            customChest = 0;
            customBoots = 0;
        }
        AssemblyKey& key = currentNewAnimation;
        const bool same = key.state == state && key.sk == sk && key.vector == facing.vector &&
                          key.weapon0 == Weapon0_on && key.weapon1 == Weapon1_on &&
                          key.weapon2 == Weapon2_on && key.weaponOn == weaponOn &&
                          key.head == current_head_slotID && key.chest == current_chest_slotID &&
                          key.boots == current_boots_slotID;
        // The key decides only whether old drawings are cleared. The add and enable calls below
        // run every time, so an equal key saves the clearing and nothing else. Anything new that
        // affects which child is shown belongs in the key, or the earlier drawing could remain
        // beside the new one.
        if (!same) {
            disableAllPlayer();
            key.state.assign(state);
            key.sk = sk;
            key.vector = facing.vector;
            key.weapon0 = Weapon0_on;
            key.weapon1 = Weapon1_on;
            key.weapon2 = Weapon2_on;
            key.weaponOn.assign(weaponOn);
            key.head = current_head_slotID;
            key.chest = current_chest_slotID;
            key.boots = current_boots_slotID;
        }
        // Each add call precedes the enable call for the same part, because enabling reads the
        // part's current slot.
        addCustomSkin(sk);
        enableCustomSkin(state);
        addCustomWeapon(weaponOn);
        enableCustomWeapon(state);
        if (wearsFullOutfit(sk)) {
            addCustomHead(customHead);
            addCustomChest(customChest);
            addCustomBoots(customBoots);
            enableCustomHead(state);
            enableCustomChest(state);
            enableCustomBoots(state);
        } else if (isHolidayHead(customHead)) {
            // A holiday head is drawn alone, without chest or boots.
            addCustomHead(customHead);
            enableCustomHead(state);
        }
    } else if (oldCharRef && !oldCharObjBool) {
        // oldCharObjBool records whether the figure is on, so it is activated once after a roll or
        // bike ride and not on each tick.
        if (GameObject* figure = oldCharObjRef.get()) {
            figure->setActive(true);
            oldCharObjBool = true;
        }
    }
    addCustomRoll(sk);
}

void Player_control3::resetForPool() {
    // The source stays muted until startShooting or changeWeaponSound unmutes it.
    if (AudioSource* s = weaponSound.get()) s->setMute(true);
    chatMsg2.clear();
    // The bubble's text goes too: the next player's first message is never taken as shown.
    if (TextMesh* t = ChatMessageText.get()) t->text.clear();
    if (TextMesh* t = NameTMP.get()) t->text.clear();
    clanName.clear();
    playerName.clear();
    tmpTextNicknameCheck.clear();
    disableAllPlayer();
}

void Player_control3::showRollFacing() {
    GameObject* roll = current_roll_slot.get();
    if (!roll) return;
    // All four children go off first, so a turn during the roll leaves no earlier facing visible.
    for (int c = 0; c < 4; ++c) setActiveObjOne(roll, c, false);
    setActiveObjOne(roll, rollChildOf(facing.vector), true);
}

// stopRolling calls this on every weapon change too, even when no roll is under way.
void Player_control3::hideRollFigure() {
    GameObject* roll = current_roll_slot.get();
    for (int c = 0; c < 4; ++c) setActiveObjOne(roll, c, false);
}

void Player_control3::vehicleDisplay() {
    const int vector = facing.vector;
    if (GameObject* boat = classicBoat.get(); boat && oldCharObjRef) {
        if (isBoat) {
            setShown(shadow, false);
            setShown(redShadow, false);
            disableAllPlayer();
            // isBoatActive marks the change of state: boat and figure are swapped once on entering
            // and once on leaving, while the facing is redrawn on each call.
            if (!isBoatActive) {
                boat->setActive(true);
                setShown(oldCharObjRef, false);
                isBoatActive = true;
            }
            disableAllForObject(boat);
            enableSelectedObject(boat, vector);
        } else if (isBoatActive) {
            boat->setActive(false);
            setShown(oldCharObjRef, true);
            isBoatActive = false;
        }
    }
    if (isBike) {
        setShown(shadow, false);
        setShown(redShadow, false);
        disableAllPlayer();
        addCustomBike(sk);
    }
    GameObject* body = current_bike_slot.get();
    // Redraws only after a turn or a change of bike type. Both remembered values are updated
    // inside, so repeated calls with the same facing leave the children alone.
    if (body && (vector != bikeVector || bikeType != currentBikeType)) {
        GameObject* rider = current_bike_player.get();
        disableAllForObject(body);
        disableAllForObject(rider);
        enableSelectedObject(body, vector);
        enableSelectedObject(rider, vector);
        bikeVector = vector;
        currentBikeType = bikeType;
        disableAllForObjectChild(body, 2);
        GameObject* extras = childOf(childOf(body, vectorToChildIndex(vector)), 2);
        // Type 0 keeps its extras hidden, type 1 shows child 1, and type 2 shows children 0 and 1.
        if (extras && (bikeType == 1 || bikeType == 2)) {
            extras->setActive(true);
            setActiveObjOne(extras, 0, bikeType == 2);
            setActiveObjOne(extras, 1, true);
            setActiveObjOne(extras, 2, false);
        }
    }
    // The timer has to be exactly zero, the value stopRolling sets.
    if (!isBike && rollingTimeLeft == 0) {
        // The boat keeps the shadows off while it shows.
        if (!isBoatActive) {
            setShown(shadow, shadowEnabled);
            setShown(redShadow, redShadowEnabled);
        }
        // No facing from 0 to 7 equals -1, so the next bike is drawn even if the player has not
        // turned since the last ride.
        bikeVector = -1;
        addCustomBike(-1);
    }
}

}  // namespace rot::world
