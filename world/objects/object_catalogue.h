// The world object catalogue: for each world object type, the template its visual is made from,
// whether that visual is pooled under the type's name, and what is set up on it at creation.
//
// Names are matched exactly, case included, in table order; a name the table does not hold (and
// the empty name) takes the row "bag". The table is fixed; lookups do not allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/house_tile.h"

namespace rot::world {

// What creation does to a new visual besides making it.
enum class CreationSetup : uint8_t {
    None,
    ClassicWolf,   // "Wolf": the classic template while the scene is in classic mode
    HpBar2,        // "nexus1": the bar on the first child of the second child is attached
    FloorSprite,   // "floor1": the first child takes the scene's first floor sprite
    AreaChildren,  // "g2": "ar" picks the shown child of the second child
    HouseTile,     // "hb": "sts" draws the house tile
    Wall,          // the 21 fading wall types
};

struct CatalogueRow {
    std::string_view type;
    std::string_view templateField;
    bool pooled = false;
    CreationSetup setup = CreationSetup::None;
};

// The 190 rows in match order.
std::span<const CatalogueRow> objectCatalogue();

// The row of `type`, else the row "bag" (never null).
const CatalogueRow& catalogueRow(std::string_view type);
// True when `type` has a row of its own.
bool isCatalogued(std::string_view type);

// The template of a row: "Wolf" takes `wolfClassic` in classic mode.
std::string_view templateOf(const CatalogueRow& row, bool classic);

// The visual's template that no row names: the classic wolf.
inline constexpr std::string_view kClassicWolfTemplate = "wolfClassic";
// The house tile template, loaded at run time.
inline constexpr std::string_view kHouseBuildingTemplate = game::kHouseTileTemplate;

}  // namespace rot::world
