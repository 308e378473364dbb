// The weapon codes of player records: internal weapon name, weapon class and clips.
#pragma once

#include <string>
#include <string_view>

namespace rot::world {

struct AvatarClips;

// W0 melee, W1 one-handed, W2 two-handed; None for bare hands and unknown codes.
enum class WeaponClass { None, W0, W1, W2 };

struct WeaponCode {
    std::string_view code;           // as the record carries it ("AK47", "P", ...)
    std::string_view currentWeapon;  // the internal name ("ak47", "glock", ...)
    WeaponClass weaponClass;
    std::string AvatarClips::*shotClip;
    std::string AvatarClips::*changeClip;  // null: no weapon-change clip
};

// The row of a weapon code (exact, case included), or null for any other text.
const WeaponCode* weaponOfCode(std::string_view code);

// The row of an internal weapon name, or null ("none" and unknown names).
const WeaponCode* weaponOfName(std::string_view currentWeapon);

// The shot clip of an internal weapon name: the gun clips for "glock", "dgl", "ak47", "m4a1",
// "awp" and "rpg", meleeHit2 for "none", meleeHit1 for any other name.
std::string AvatarClips::*shotClipOf(std::string_view currentWeapon);

// How long a shot is drawn: 0.1 s for the animator-based figure, else by weapon class.
float shotDuration(bool isOldChar, WeaponClass weaponClass);

}  // namespace rot::world
