/*
 * Maps part ids and weapon codes to template names, and part kinds to their pool keys, tags and
 * "none" ids. Numbered parts are looked up by position after subtracting the table's first id,
 * skins come from the character table, and weapons are found by a linear search on the code.
 * Failed lookups give an empty view rather than an error, so callers test for empty.
 */
#include "world/avatar/part_tables.h"

#include <cstddef>

#include "game/characters/char_table.h"

namespace rot::world {

namespace {

// Position sets the id, starting at 1, so inserting or reordering a name changes what existing
// head ids show.
constexpr std::array<std::string_view, 17> kHeads = {
    "head1",       "head2",    "head3",        "head4",        "head5",        "head6",
    "head7",       "head8",    "head9",        "head10",       "head11",       "headPumpkin",
    "headNewYear", "headIndi", "headPumpkin2", "headNewYear2", "headPumpkin3",
};
constexpr std::array<std::string_view, 3> kChests = {"chest1", "chest2", "chest3"};
constexpr std::array<std::string_view, 3> kBoots = {"boots1", "boots2", "boots3"};
constexpr std::array<std::string_view, 8> kRolls = {"roll0", "roll1", "roll2", "roll3",
                                                    "roll4", "roll5", "roll6", "roll7"};
constexpr std::array<std::string_view, 8> kRiders = {
    "bike_player0", "bike_player1", "bike_player2", "bike_player3",
    "bike_player4", "bike_player5", "bike_player6", "bike_player7",
};

constexpr std::array<WeaponPart, 14> kWeapons = {{
    {"AK47", "weapon_ak47"},
    {"AWP", "weapon_awp"},
    {"DGL", "weapon_dgl"},
    {"P", "weapon_glock"},
    {"PP", "weapon_m4a1"},
    {"RPG", "weapon_rpg"},
    {"AXE", "weapon_axe"},
    {"SWORD", "weapon_sword"},
    {"PICKAXE", "weapon_pickaxe"},
    {"CLUB", "weapon_club"},
    {"BAT", "weapon_bat"},
    {"ROD", "weapon_rod"},
    {"TOXIC", "weapon_toxic"},
    {"SHOTGUN", "weapon_shotgun"},
}};

template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& table, int id, int first) {
    // Shifts the id to a table position: head 12 gives 12 - 1 = 11, "headPumpkin", while head 0
    // gives -1 and an empty view.
    const long index = static_cast<long>(id) - first;
    if (index < 0 || index >= static_cast<long>(N)) return {};
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view partTemplate(PartKind kind, int id) {
    switch (kind) {
        case PartKind::Head:
            return pick(kHeads, id, 1);
        case PartKind::Chest:
            return pick(kChests, id, 1);
        case PartKind::Boots:
            return pick(kBoots, id, 1);
        case PartKind::Skin: {
            const game::CharRow* row = game::charRow(id);
            return row ? row->skin : std::string_view();
        }
        case PartKind::Roll:
            return pick(kRolls, id, 0);
    }
    return {};
}

std::string_view partKindName(PartKind kind) {
    // Indexed by the enum's value, so the names must stay in the order of PartKind.
    constexpr std::array<std::string_view, 5> kNames = {"head", "chest", "boots", "skin",
                                                        "roll figure"};
    return kNames[static_cast<std::size_t>(kind)];
}

std::string_view partTag(PartKind kind) {
    switch (kind) {
        case PartKind::Head:
            return "h";
        case PartKind::Chest:
            return "ch";
        case PartKind::Boots:
            return "b";
        case PartKind::Skin:
            return "sk";
        case PartKind::Roll:
            break;
    }
    return {};
}

std::string partPoolKey(PartKind kind, int id) {
    // Rolls have an empty tag, so they need their own prefix here; without it roll 3 would get the
    // key "3".
    const std::string_view prefix = kind == PartKind::Roll ? "roll" : partTag(kind);
    return std::string(prefix) + std::to_string(id);
}

int noPart(PartKind kind) {
    // Skin 0 and roll 0 are real parts, so their "none" lies below zero; the other tables start at
    // 1, which leaves 0 free.
    return kind == PartKind::Skin || kind == PartKind::Roll ? -1 : 0;
}

std::span<const WeaponPart> weaponParts() {
    return kWeapons;
}

std::string_view weaponTemplate(std::string_view code) {
    for (const WeaponPart& w : kWeapons)
        if (w.code == code) return w.templateName;
    return {};
}

std::string_view bikeRiderTemplate(int skin) {
    return pick(kRiders, skin, 0);
}

std::array<std::string_view, 62> allPartTemplates() {
    // The size is the sum 17 + 3 + 3 + 8 skins + 8 + 14 + 1 + 8 = 62. The writes below are
    // unchecked, so a row added to any table needs a larger size here and in the header.
    std::array<std::string_view, 62> all{};
    std::size_t n = 0;
    for (auto t : kHeads) all[n++] = t;
    for (auto t : kChests) all[n++] = t;
    for (auto t : kBoots) all[n++] = t;
    for (const game::CharRow& row : game::charTable) all[n++] = row.skin;
    for (auto t : kRolls) all[n++] = t;
    for (const WeaponPart& w : kWeapons) all[n++] = w.templateName;
    all[n++] = kBikeBodyTemplate;
    for (auto t : kRiders) all[n++] = t;
    return all;
}

}  // namespace rot::world
