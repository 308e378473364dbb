// The avatar part tables: which template each wanted id takes, its pool key and its throttle tag.
//
//   head   customHead 1..17   head1..head11, headPumpkin, headNewYear, headIndi, headPumpkin2,
//                             headNewYear2, headPumpkin3    "h" + id     tag "h"
//   chest  customChest 1..3   chest1..chest3                "ch" + id    tag "ch"
//   boots  customBoots 1..3   boots1..boots3                "b" + id     tag "b"
//   skin   sk 0..7            the character table's skin parts       "sk" + id    tag "sk"
//   roll   sk 0..7            roll0..roll7                  "roll" + id  never throttled
//   weapon weaponOn           weapon_ak47 ... by code       "w" + code   never throttled
//   bike   sk 0..7            rider bike_player0..7, body bike_skin      not pooled
//
// An id outside its table has no template: the avatar then holds none of that kind.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace rot::world {

enum class PartKind { Head, Chest, Boots, Skin, Roll };

// Skins 0 and 2 wear a head, a chest and boots; the others only the heads 12..17.
constexpr bool wearsFullOutfit(int skin) {
    return skin == 0 || skin == 2;
}
constexpr bool isHolidayHead(int head) {
    return head >= 12 && head <= 17;
}
// Heads 15..17 have a third child, shown in every state.
constexpr bool hasHeadExtra(int head) {
    return head >= 15 && head <= 17;
}

// The template of a part id, "" outside the table.
std::string_view partTemplate(PartKind kind, int id);
// The pool key: the kind's prefix and the id in plain decimal ("h12", "sk0").
std::string partPoolKey(PartKind kind, int id);
// "head", "chest", "boots", "skin", "roll figure" (for log lines).
std::string_view partKindName(PartKind kind);
// The throttle tag ("" for parts that are never held back).
std::string_view partTag(PartKind kind);
// The id meaning "none" (0 for head, chest and boots, -1 for skin and roll).
int noPart(PartKind kind);

struct WeaponPart {
    std::string_view code, templateName;
};
// The weapon parts: "AK47" weapon_ak47, "AWP" weapon_awp, ... (14).
std::span<const WeaponPart> weaponParts();

// The weapon template of a weapon code (exact, case included), "" for any other code.
std::string_view weaponTemplate(std::string_view code);
inline std::string weaponPoolKey(std::string_view code) {
    return "w" + std::string(code);
}

inline constexpr std::string_view kBikeBodyTemplate = "bike_skin";
// The rider of skin 0..7, "" outside.
std::string_view bikeRiderTemplate(int skin);

// Every part template name, for registering them (62).
std::array<std::string_view, 62> allPartTemplates();

}  // namespace rot::world
