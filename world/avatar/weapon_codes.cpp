/*
 * Finds a weapon's row by record code or internal name, and picks the clip and duration of its
 * shot. Both lookups scan one constant table and return pointers into it, so a result stays valid
 * and the caller does not own it. Clips are pointers to members of AvatarClips, to be applied to
 * an AvatarClips object.
 */
#include "world/avatar/weapon_codes.h"

#include <array>

#include "world/avatar/player_control3.h"

namespace rot::world {
namespace {

using C = AvatarClips;

// The two text columns are matched case-sensitively and may differ: "PP" gives "m4a1", while "ROD"
// keeps its capitals in both.
constexpr std::array kWeapons = {
    WeaponCode{"AK47", "ak47", WeaponClass::W2, &C::AK47Shot, &C::AK47Reload},
    WeaponCode{"PP", "m4a1", WeaponClass::W2, &C::M4A1Shot, &C::M4A1Reload},
    WeaponCode{"P", "glock", WeaponClass::W1, &C::GlockShot, &C::GlockReload},
    WeaponCode{"DGL", "dgl", WeaponClass::W1, &C::DeagleShot, &C::DeagleReload},
    WeaponCode{"AWP", "awp", WeaponClass::W2, &C::AWPShot, &C::AWPReload},
    WeaponCode{"RPG", "rpg", WeaponClass::W2, &C::RPGShot, nullptr},
    WeaponCode{"TOXIC", "toxic", WeaponClass::W2, &C::meleeHit1, nullptr},
    WeaponCode{"SHOTGUN", "shotgun", WeaponClass::W2, &C::meleeHit1, nullptr},
    WeaponCode{"AXE", "axe", WeaponClass::W0, &C::meleeHit1, nullptr},
    WeaponCode{"CLUB", "club", WeaponClass::W0, &C::meleeHit1, nullptr},
    WeaponCode{"BAT", "bat", WeaponClass::W0, &C::meleeHit1, nullptr},
    WeaponCode{"ROD", "ROD", WeaponClass::W0, &C::meleeHit1, nullptr},
    WeaponCode{"SWORD", "sword", WeaponClass::W0, &C::meleeHit1, nullptr},
    WeaponCode{"PICKAXE", "pickaxe", WeaponClass::W0, &C::meleeHit1, nullptr},
};

}  // namespace

const WeaponCode* weaponOfCode(std::string_view code) {
    for (const WeaponCode& w : kWeapons)
        if (w.code == code) return &w;
    return nullptr;
}

const WeaponCode* weaponOfName(std::string_view currentWeapon) {
    for (const WeaponCode& w : kWeapons)
        if (w.currentWeapon == currentWeapon) return &w;
    return nullptr;
}

std::string AvatarClips::*shotClipOf(std::string_view currentWeapon) {
    if (const WeaponCode* w = weaponOfName(currentWeapon)) return w->shotClip;
    // Names without a row end here, "none" among them, so the result is not null.
    return currentWeapon == "none" ? &C::meleeHit2 : &C::meleeHit1;
}

float shotDuration(bool isOldChar, WeaponClass weaponClass) {
    // The old figure ignores the class. For the others, None leaves the switch and gets the
    // longest time, 0.65 s.
    if (isOldChar) return 0.1f;
    switch (weaponClass) {
        case WeaponClass::W0:
            return 0.25f;
        case WeaponClass::W1:
        case WeaponClass::W2:
            return 0.35f;
        case WeaponClass::None:
            break;
    }
    return 0.65f;
}

}  // namespace rot::world
