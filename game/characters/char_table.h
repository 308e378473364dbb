// The eight playable characters by id (charID 0..7): how each is drawn, and the names of the
// objects that stand for it in the windows. Everything else about a character (names, levels,
// ownership) comes from the server.
//
// Every window that draws a character, and the avatar's skin part, looks it up here: one table.
// Lookups give nothing for an id outside 0..7, and the caller keeps its own default.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace rot {
class Engine;
}

namespace rot::game {

inline constexpr int kCharCount = 8;

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color color() const { return Color::rgba8(r, g, b, a); }
    constexpr bool operator==(const Rgba8&) const = default;
};

struct CharRow {
    std::string_view key;     // names the per-character objects: prefix + key
    std::string_view prefab;  // the model template: "charPrefab" + key
    std::string_view skin;    // the avatar's skin part template
    Rgba8 card;               // card colour
};

// In id order; the keys are neither alphabetical nor in the order the layout declares them.
inline constexpr std::array<CharRow, kCharCount> charTable = {{
    {"Fighter", "charPrefabFighter", "skin_default", {159, 159, 159, 60}},
    {"Shaman", "charPrefabShaman", "skin_stalker", {0, 137, 255, 60}},
    {"Dodger", "charPrefabDodger", "skin_blue", {0, 137, 255, 60}},
    {"Soldier", "charPrefabSoldier", "skin_soldier", {159, 159, 159, 60}},
    {"Technos", "charPrefabTechnos", "skin_agent", {255, 3, 0, 80}},
    {"Kibela", "charPrefabKibela", "skin_kibela", {255, 0, 231, 60}},
    {"Greencoat", "charPrefabGreencoat", "skin_greencoat", {60, 255, 0, 60}},
    {"Yellowsuit", "charPrefabYellowsuit", "skin_yellowsuit", {255, 242, 0, 60}},
}};

// Two keys the layout has objects for that no id selects (their big pictures stay hidden).
inline constexpr std::array<std::string_view, 2> kUnselectableCharKeys = {"Rady", "Killa"};

// The row of an id; nullptr outside 0..7.
const CharRow* charRow(int64_t id);
// The model template's name; nullopt outside 0..7.
std::optional<std::string_view> charPrefab(int64_t id);
std::optional<Rgba8> cardColour(int64_t id);
// A card frame takes the card's red, green and blue, fully opaque.
constexpr Rgba8 frameColour(Rgba8 card) {
    return {card.r, card.g, card.b, 255};
}
// A window's per-character object: prefix + key ("sk" 5 is "skKibela"); "" outside 0..7.
std::string charObjectName(std::string_view prefix, int64_t id);
// The group panel counts from 1: number n names character n - 1; nullopt when that is no id.
std::optional<int> charFromGroupNumber(int64_t n);
// The portrait picture of a character (element k of the portraits list); "" outside 0..7.
std::string_view characterPartrait(int64_t id);
inline constexpr std::array<std::string_view, kCharCount> characterPartraits = {
    "portraitFighter", "portraitShaman", "portraitDodger",    "portraitSoldier",
    "portraitTechnos", "portraitKibela", "portraitGreencoat", "portraitYellowsuit",
};

// Registers the ten model templates ("charPrefab" + each key, Rady and Killa included), made for
// UI holders: a selectable character is drawn in its avatar skin, Rady and Killa as labelled
// placeholders.
void registerCharModels(Engine& engine);

}  // namespace rot::game
