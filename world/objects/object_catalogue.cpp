/*
 * Maps object type names to the template an object is made from and to the special setup its
 * creation needs. A type goes to catalogueRow, which scans the table and falls back to the bag
 * row, and the row then goes to templateOf, which swaps the wolf's template in classic mode.
 * Because of the fallback, isCatalogued is the way to tell a known type from an unknown one. The
 * table is constant, so rows handed out by pointer, reference or span stay valid for the whole
 * run.
 */
#include "world/objects/object_catalogue.h"

#include <array>

namespace rot::world {

namespace {

using S = CreationSetup;

// Template fields bear the type's name but for the rows that say otherwise.
constexpr std::array<CatalogueRow, 190> kRows = {{
    {"tile", "stoneTile", true, S::None},
    {"sandTile", "sandTile", true, S::None},
    {"waterTile", "waterTile", true, S::None},
    {"grassTile", "grassTile", true, S::None},
    {"safeTile", "safeTile", true, S::None},
    {"redTile", "redTile", true, S::None},
    {"dot", "dot", false, S::None},
    {"candy", "candy", false, S::None},
    {"tower", "tower", false, S::None},
    {"tower2", "tower2", false, S::None},
    {"dummy", "dummy", false, S::None},
    {"stocking", "stocking", false, S::None},
    {"gift1", "gift1", false, S::None},
    {"gift3", "gift3", false, S::None},
    {"gift4", "gift4", false, S::None},
    {"gift7", "gift7", false, S::None},
    {"chtree", "chtree", false, S::None},
    {"boom", "explosion", true, S::None},
    {"turret", "turret", false, S::None},
    {"storage", "storage", false, S::None},
    {"bat1", "bat1", false, S::None},
    {"bat2", "bat2", false, S::None},
    {"chick", "chick", false, S::None},
    {"nade", "nade", true, S::None},
    {"dr1", "dr1", false, S::None},
    {"dr2", "dr2", false, S::None},
    {"dr1i", "dr1i", false, S::None},
    {"dr2i", "dr2i", false, S::None},
    {"tree1", "tree1", true, S::None},
    {"tree2", "tree2", true, S::None},
    {"tree3", "tree3", true, S::None},
    {"tree4", "tree4", true, S::None},
    {"tree5", "tree5", true, S::None},
    {"tree6", "tree6", true, S::None},
    {"grave", "grave", true, S::None},
    {"cDmg", "circleDamage", true, S::None},
    {"anomalyPit", "anomalyPit", true, S::None},
    {"anomalyTornado", "anomalyTornado", true, S::None},
    {"anomalyBubble", "anomalyBubble", true, S::None},
    {"glock", "pWeapon", false, S::None},
    {"m4a1", "ppWeapon", false, S::None},
    {"ak47", "akWeapon", false, S::None},
    {"awp", "awpWeapon", false, S::None},
    {"dgl", "dglWeapon", false, S::None},
    {"trap", "trap", false, S::None},
    {"baseChest", "baseChest", false, S::None},
    {"bch", "bch", false, S::None},
    {"fy", "fy", false, S::None},
    {"fv", "fv", false, S::None},
    {"fk", "fk", false, S::None},
    {"h_f", "hfloor", false, S::None},
    {"h_g", "hground", false, S::None},
    {"h_gg", "hground", false, S::None},
    {"h_gp", "hground", false, S::None},
    {"log", "wood", false, S::None},
    {"h_b", "h_b", false, S::None},
    {"cr", "crObj", false, S::None},
    {"cseed", "cseed", false, S::None},
    {"hwall", "hwall", false, S::None},
    {"hfloor", "hfloor", false, S::None},
    {"hwalltest", "hwalltest", false, S::None},
    {"hstone", "hstone", false, S::None},
    {"pump", "pump", false, S::None},
    {"nexus", "nexus", false, S::None},
    {"nexus1", "nexus1", false, S::HpBar2},
    {"fb", "fb", false, S::None},
    {"ShopHouse", "ShopHouse", false, S::None},
    {"Traveler", "Traveler", false, S::None},
    {"Informant", "Informant", false, S::None},
    {"Adviser", "Adviser", false, S::None},
    {"Warekeeper", "Warekeeper", false, S::None},
    {"BigHouse", "BigHouse", false, S::None},
    {"PipeHouse", "PipeHouse", false, S::None},
    {"CampHouse", "CampHouse", false, S::None},
    {"RuinedHouse", "RuinedHouse", false, S::None},
    {"DumbHouse", "DumbHouse", false, S::None},
    {"gen", "gen", false, S::None},
    {"tobj", "tobj", false, S::None},
    {"bike", "bike", false, S::None},
    {"a1", "artefact1", false, S::None},
    {"a2", "artefact2", false, S::None},
    {"a3", "artefact3", false, S::None},
    {"bullet", "bullet", true, S::None},
    {"zombie", "Zombie", false, S::None},
    {"darkz", "darkz", false, S::None},
    {"tape", "tape", false, S::None},
    {"spirit", "Spirit", false, S::None},
    {"upgen", "upgen", false, S::None},
    {"resgen", "resgen", false, S::None},
    {"tox", "tox", false, S::None},
    {"tox2", "tox2", false, S::None},
    {"fp", "fireplace", false, S::None},
    {"hb", "HouseBuilding", false, S::HouseTile},
    {"telep", "telep", false, S::None},
    {"cB", "consoleButton", false, S::None},
    {"Bloodsucker", "Bloodsucker", false, S::None},
    {"Fathammer", "Fathammer", false, S::None},
    {"Wolf", "Wolf", false, S::ClassicWolf},
    {"grid", "northGrid", false, S::None},
    {"g2", "g2", false, S::AreaChildren},
    {"Ddog", "ddog", false, S::None},
    {"Bear", "Bear", false, S::None},
    {"Dog", "Dog", false, S::None},
    {"Dog2", "Dog2", false, S::None},
    {"Floppa", "Floppa", false, S::None},
    {"to", "to", false, S::None},
    {"bolt", "bold", false, S::None},
    {"metal", "metal", false, S::None},
    {"rust", "rust", false, S::None},
    {"gold", "gold", false, S::None},
    {"cog", "cog", false, S::None},
    {"copper_wire", "copper_wire", false, S::None},
    {"gasmask", "gasmask", false, S::None},
    {"gauge", "gauge", false, S::None},
    {"gear", "gear", false, S::None},
    {"glue", "glue", false, S::None},
    {"jar", "jar", false, S::None},
    {"nail", "nail", false, S::None},
    {"nut", "nut", false, S::None},
    {"leather", "leather", false, S::None},
    {"fabric", "fabric", false, S::None},
    {"eBush", "eBush", true, S::None},
    {"rBush", "rBush", true, S::None},
    {"bBush", "bBush", true, S::None},
    {"yBush", "yBush", true, S::None},
    {"bag", "bagSprite", false, S::None},
    {"icehole", "icehole", false, S::None},
    {"pond", "pond", false, S::None},
    {"colP", "colP", false, S::None},
    {"colP2", "colP2", false, S::None},
    {"colS", "colS", false, S::None},
    {"kioskP", "pumpkinKiosk", false, S::None},
    {"floor1", "floor", false, S::FloorSprite},
    {"df", "df", false, S::None},
    {"territoryBase", "territoryBase", false, S::None},
    {"flag", "flag", false, S::None},
    {"bed", "bed", false, S::None},
    {"rockmine", "rockmine", true, S::None},
    {"oremine", "oremine", true, S::None},
    {"goldmine", "goldmine", true, S::None},
    {"flag1", "flag1", false, S::None},
    {"n1", "n1", false, S::None},
    {"n2", "n2", false, S::None},
    {"bberry", "bBerry", false, S::None},
    {"yberry", "yBerry", false, S::None},
    {"rberry", "rBerry", false, S::None},
    {"medkit", "medkit", false, S::None},
    {"head1", "head1", false, S::None},
    {"head2", "head2", false, S::None},
    {"head3", "head3", false, S::None},
    {"chest1", "chest1", false, S::None},
    {"chest2", "chest2", false, S::None},
    {"chest3", "chest3", false, S::None},
    {"boots1", "boots1", false, S::None},
    {"boots2", "boots2", false, S::None},
    {"boots3", "boots3", false, S::None},
    {"gBub", "gBub", false, S::None},
    {"rBub", "rBub", false, S::None},
    {"vBub", "vBub", false, S::None},
    {"wall14", "wall14", false, S::None},
    {"wall3", "wall3", false, S::None},
    {"wall6", "wall6", false, S::None},
    {"wL1", "wL1", false, S::None},
    {"wR1", "wR1", false, S::None},
    {"wDL1", "wDL1", false, S::None},
    {"wDR1", "wDR1", false, S::None},
    {"wH1", "wH1", false, S::None},
    {"wDH1", "wDH1", false, S::None},
    {"wV1", "wV1", false, S::None},
    {"wallL", "wallL", false, S::Wall},
    {"wallR", "wallR", false, S::Wall},
    {"wallDL", "wallDL", false, S::Wall},
    {"wallDR", "wallDR", false, S::Wall},
    {"wallH", "wallH", false, S::Wall},
    {"wallDH", "wallDH", false, S::Wall},
    {"wallV", "wallV", false, S::Wall},
    {"mL", "mL", false, S::Wall},
    {"mR", "mR", false, S::Wall},
    {"mDL", "mDL", false, S::Wall},
    {"mDR", "mDR", false, S::Wall},
    {"mH", "mH", false, S::Wall},
    {"mDH", "mDH", false, S::Wall},
    {"mV", "mV", false, S::Wall},
    {"gL", "gL", false, S::Wall},
    {"gR", "gR", false, S::Wall},
    {"gDL", "gDL", false, S::Wall},
    {"gDR", "gDR", false, S::Wall},
    {"gH", "gH", false, S::Wall},
    {"gDH", "gDH", false, S::Wall},
    {"gV", "gV", false, S::Wall},
}};

// The lambda is called on the spot and evaluated by the compiler, so the fallback for an unknown
// type costs no second scan at run time. Searching by name instead of writing the index down lets
// rows be added or moved freely: as the table stands the result is 125, since bag is the 126th
// row, and one more row above it would make it 126 without an edit here.
constexpr std::size_t kBagRow = [] {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].type == "bag") return i;
    // One past the last index, 190 for this table, stands for "not found". It must not be used as
    // an index, which the assertion below makes sure of.
    return kRows.size();
}();
// Renaming or removing the bag row stops the build here. Without this check catalogueRow would
// read past the end of the table for every unknown type.
static_assert(kBagRow < kRows.size());

}  // namespace

// A view of the table itself in its written order, not a copy. The array's size is written out by
// hand, so it has to change with the number of rows: a size too small does not compile, while one
// too large leaves default rows at the end that this view would include.
std::span<const CatalogueRow> objectCatalogue() {
    return kRows;
}

// Compares whole names, case included, and only in the type column: "Wolf" is found but "wolf" is
// not, and "ak47" is found but its template name "akWeapon" is not. The first match wins, so a
// second row with the same type could never be reached. Searching by template would be ambiguous,
// as h_g, h_gg and h_gp all share "hground".
static const CatalogueRow* findRow(std::string_view type) {
    for (const CatalogueRow& row : kRows)
        if (row.type == type) return &row;
    return nullptr;
}

// Gives a usable row for any input. A known type such as "m4a1" gets its own row with the template
// "ppWeapon", while a name not in the table, say "m4a2", gets the bag row with the template
// "bagSprite" and no special setup. The type field of that row then reads "bag", so a caller that
// still needs the requested name must keep it.
const CatalogueRow& catalogueRow(std::string_view type) {
    const CatalogueRow* row = findRow(type);
    return row ? *row : kRows[kBagRow];
}

bool isCatalogued(std::string_view type) {
    // Asks findRow directly, because catalogueRow would answer with a row for every name. For
    // "bag" itself the result is true, which sets a real bag apart from the fallback.
    return findRow(type) != nullptr;
}

// The result depends on `classic` for a single row: "Wolf" gives kClassicWolfTemplate when it is
// true and "Wolf" when it is false. Every other row gives its template field either way.
std::string_view templateOf(const CatalogueRow& row, bool classic) {
    // The test is on the setup value and not on the type name, so another row given ClassicWolf
    // would switch to the same classic template.
    if (row.setup == CreationSetup::ClassicWolf && classic) return kClassicWolfTemplate;
    return row.templateField;
}

}  // namespace rot::world
