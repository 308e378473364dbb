// The sprite mapping (assets/sprite-map.txt) against the sprites built from it and the names the
// code draws: every mapped name is an SVG that loads at 64 and 128 pixels, and every item picture,
// emote, weapon in the hand and world object type has a mapping.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/characters/char_table.h"
#include "game/rank_pictures.h"
#include "game/smiles.h"
#include "items/character_sheet.h"
#include "items/icon_table.h"
#include "platform/render/null_backend.h"
#include "platform/render/sprite_library.h"
#include "platform/render/vector_image.h"
#include "world/avatar/part_tables.h"

namespace rot {
namespace {

// Checks names in both directions: the mapping is read into a set, one test goes from each name in
// it to its SVG file, and the others go from the game's tables to the set. The fixture reads the
// mapping afresh for each test and skips the test when the sprites have not been built. The
// coverage tests look no further than the set, so they rely on the loading test to show that a
// mapped name really has a usable picture. Paths start at the source directory compiled in, so the
// working directory does not matter.
const std::filesystem::path kAssets = std::filesystem::path(ROTLAN_SOURCE_DIR) / "assets";

// Takes the first word of each line and ignores the rest. A name listed twice counts once. A file
// that cannot be opened gives an empty set, not an error; the size check in SetUp turns that into
// a failure.
std::set<std::string> mappedNames() {
    std::set<std::string> names;
    std::ifstream in(kAssets / "sprite-map.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        // A blank line yields no word, so the first character is read only from a name that has
        // one. Both "# note" and "#note" are dropped as comments.
        if (words >> name && name[0] != '#') names.insert(name);
    }
    return names;
}

class SpriteMap : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a checkout without built
        // sprites reports skips instead of hundreds of missing files.
        if (!std::filesystem::exists(kAssets / "sprites" / ".stamp"))
            GTEST_SKIP() << "assets/sprites is not built (scripts/install-deps.sh builds it)";
        names = mappedNames();
        // With an empty or cut-off mapping the loading loop would pass after few or no rounds. The
        // fatal check stops the test before its body; exactly 400 names still fails.
        ASSERT_GT(names.size(), 400u);
    }
    // Does not stop the test, so one run lists all the missing names, with `what` telling which
    // table asked for each. An empty name fails too, since the set never holds one.
    void expectMapped(std::string_view name, std::string_view what) {
        EXPECT_TRUE(names.count(std::string(name))) << what << " \"" << name << "\" has no picture";
    }
    std::set<std::string> names;
};

// Loads each file directly, which gives an error text to print, and then asks the sprite library
// for the same name, which proves the game's own lookup finds it as well.
TEST_F(SpriteMap, EveryNameIsAnSvgThatLoadsAt64And128) {
    gfx::SpriteLibrary sprites(kAssets);
    for (const std::string& name : names) {
        const auto file = kAssets / "sprites" / (name + ".svg");
        std::string error;
        const auto image = gfx::VectorImage::load(file, &error);
        // Fatal because the image is dereferenced just below; the first file that does not load
        // ends the test.
        ASSERT_TRUE(image) << file << ": " << error;
        for (int side : {64, 128}) {
            SDL_Surface* s = image->rasterise(side);
            ASSERT_NE(s, nullptr) << name << " at " << side;
            // The side asked for is that of the longer edge, so a picture twice as wide as high
            // passes at 64 as 64 by 32.
            EXPECT_EQ(std::max(s->w, s->h), side) << name;
            // The surface belongs to the caller and has to be freed in each round.
            SDL_FreeSurface(s);
        }
        EXPECT_FALSE(sprites.isPlaceholder(name)) << name;
    }
}

TEST_F(SpriteMap, CoversTheItemPicturesEmotesAndWeapons) {
    for (const items::IconRow& row : items::iconTable()) {
        // Emote rows number their smiles from 1 while smilePicture counts from 0, so smile 1 asks
        // for picture 0. Such a row is done after that: its own picture name and overlay are not
        // looked up.
        if (row.smile > 0) {
            expectMapped(game::smilePicture(row.smile - 1), "the emote item's picture");
            continue;
        }
        expectMapped(row.pictureName(), "item picture");
        // An empty overlay means the row has none; without this test it would be reported as a
        // missing name.
        if (!row.overlay.empty()) expectMapped(row.overlay, "item overlay");
    }
    // Covers indices 0 to 27 whether or not an item row refers to them.
    for (int i = 0; i < 28; ++i) expectMapped(game::smilePicture(i), "emote");
    for (int k = 1; k <= 24; ++k) expectMapped("up" + std::to_string(k), "upgrade picture");
    for (std::string_view n : {"disabledTrade", "tierMark", "upUnknown", "blueprint"})
        expectMapped(n, "item slot picture");
    for (const world::WeaponPart& w : world::weaponParts())
        expectMapped(w.templateName, "weapon in the hand");
    // One skin number picks three pictures: the standing skin, the roll figure and the bike rider.
    // A new skin needs all three mapped and this bound raised.
    for (int skin = 0; skin < 8; ++skin) {
        expectMapped(world::partTemplate(world::PartKind::Skin, skin), "skin");
        expectMapped(world::partTemplate(world::PartKind::Roll, skin), "roll figure");
        expectMapped(world::bikeRiderTemplate(skin), "rider");
    }
    // Heads count from 1, and their sprite names carry a "part_" prefix that the template name
    // lacks.
    for (int head = 1; head <= 17; ++head)
        expectMapped("part_" + std::string(world::partTemplate(world::PartKind::Head, head)),
                     "head");
    for (int n = 1; n <= game::kRankPictures; ++n)
        expectMapped(game::rankPicture(n), "rank picture");
    for (std::string_view portrait : game::characterPartraits)
        expectMapped(portrait, "character portrait");
    for (const game::CharRow& row : game::charTable) {
        expectMapped(row.skin, "character model");
        // Poses count from 0, so each model needs the names from "_pose0" up to one below kPoses,
        // besides the plain model name.
        for (int p = 0; p < items::kPoses; ++p)
            expectMapped(std::string(row.skin) + "_pose" + std::to_string(p), "character pose");
    }
    for (const char* weapon : items::kWeaponNames) expectMapped(weapon, "weapon on the sheet");
    for (int n = 1; n <= 12; ++n) expectMapped("award" + std::to_string(n), "award badge");
}

// The world object types the server sends (every type of the object catalogue).
constexpr std::string_view kObjectTypes[] = {
    "tile",
    "sandTile",
    "waterTile",
    "grassTile",
    "safeTile",
    "redTile",
    "dot",
    "candy",
    "tower",
    "tower2",
    "dummy",
    "stocking",
    "gift1",
    "gift3",
    "gift4",
    "gift7",
    "chtree",
    "boom",
    "turret",
    "storage",
    "bat1",
    "bat2",
    "chick",
    "nade",
    "dr1",
    "dr2",
    "dr1i",
    "dr2i",
    "tree1",
    "tree2",
    "tree3",
    "tree4",
    "tree5",
    "tree6",
    "grave",
    "cDmg",
    "anomalyPit",
    "anomalyTornado",
    "anomalyBubble",
    "glock",
    "m4a1",
    "ak47",
    "awp",
    "dgl",
    "trap",
    "baseChest",
    "bch",
    "fy",
    "fv",
    "fk",
    "h_f",
    "h_g",
    "h_gg",
    "h_gp",
    "log",
    "h_b",
    "cr",
    "cseed",
    "hwall",
    "hfloor",
    "hwalltest",
    "hstone",
    "pump",
    "nexus",
    "nexus1",
    "fb",
    "ShopHouse",
    "Traveler",
    "Informant",
    "Adviser",
    "Warekeeper",
    "BigHouse",
    "PipeHouse",
    "CampHouse",
    "RuinedHouse",
    "DumbHouse",
    "gen",
    "tobj",
    "bike",
    "a1",
    "a2",
    "a3",
    "bullet",
    "zombie",
    "darkz",
    "tape",
    "spirit",
    "upgen",
    "resgen",
    "tox",
    "tox2",
    "fp",
    "hb",
    "telep",
    "cB",
    "Bloodsucker",
    "Fathammer",
    "Wolf",
    "grid",
    "g2",
    "Ddog",
    "Bear",
    "Dog",
    "Dog2",
    "Floppa",
    "to",
    "bolt",
    "metal",
    "rust",
    "gold",
    "cog",
    "copper_wire",
    "gasmask",
    "gauge",
    "gear",
    "glue",
    "jar",
    "nail",
    "nut",
    "leather",
    "fabric",
    "eBush",
    "rBush",
    "bBush",
    "yBush",
    "bag",
    "icehole",
    "pond",
    "colP",
    "colP2",
    "colS",
    "kioskP",
    "floor1",
    "df",
    "territoryBase",
    "flag",
    "bed",
    "rockmine",
    "oremine",
    "goldmine",
    "flag1",
    "n1",
    "n2",
    "bberry",
    "yberry",
    "rberry",
    "medkit",
    "head1",
    "head2",
    "head3",
    "chest1",
    "chest2",
    "chest3",
    "boots1",
    "boots2",
    "boots3",
    "gBub",
    "rBub",
    "vBub",
    "wall14",
    "wall3",
    "wall6",
    "wL1",
    "wR1",
    "wDL1",
    "wDR1",
    "wH1",
    "wDH1",
    "wV1",
    "wallL",
    "wallR",
    "wallDL",
    "wallDR",
    "wallH",
    "wallDH",
    "wallV",
    "mL",
    "mR",
    "mDL",
    "mDR",
    "mH",
    "mDH",
    "mV",
    "gL",
    "gR",
    "gDL",
    "gDR",
    "gH",
    "gDH",
    "gV",
};
// Adding or dropping a type without changing this number stops the build. It counts entries only,
// so a misspelt or repeated name gets past it.
static_assert(std::size(kObjectTypes) == 190);

// Unlike the tables above, this list is kept by hand in the test, so a new object type is checked
// only once it has been added there.
TEST_F(SpriteMap, CoversEveryWorldObjectType) {
    for (std::string_view type : kObjectTypes) expectMapped(type, "world object type");
}

}  // namespace
}  // namespace rot
