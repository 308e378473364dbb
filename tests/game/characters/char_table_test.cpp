// The character table: its values by id, the lookups outside 0..7, the group panel's numbering,
// the objects named by key, and the model templates.
#include "game/characters/char_table.h"

#include <gtest/gtest.h>

#include "platform/ui/graphics.h"
#include "tests/support/harness.h"
#include "world/avatar/part_tables.h"

namespace rot::test {
namespace {

using game::Rgba8;

// Holds a second, handwritten copy of the table and compares the lookups with it, so a changed or
// reordered row fails here. The id is the row's index and is shared with the avatar's skin parts,
// while the key is the tail of prefab and scene object names. The other tests cover ids outside
// the table, the numbering from one, and the templates that the engine builds from the model
// names.
TEST(CharTable, RowsInIdOrder) {
    struct Want {
        const char* key;
        const char* skin;
        Rgba8 card;
    };
    const Want wants[] = {
        {"Fighter", "skin_default", {159, 159, 159, 60}},
        {"Shaman", "skin_stalker", {0, 137, 255, 60}},
        {"Dodger", "skin_blue", {0, 137, 255, 60}},
        {"Soldier", "skin_soldier", {159, 159, 159, 60}},
        {"Technos", "skin_agent", {255, 3, 0, 80}},
        {"Kibela", "skin_kibela", {255, 0, 231, 60}},
        {"Greencoat", "skin_greencoat", {60, 255, 0, 60}},
        {"Yellowsuit", "skin_yellowsuit", {255, 242, 0, 60}},
    };
    // The copy is indexed by id up to kCharCount, so it must grow together with the table.
    for (int id = 0; id < game::kCharCount; ++id) {
        const Want& w = wants[id];
        SCOPED_TRACE(w.key);
        EXPECT_EQ(game::charPrefab(id), "charPrefab" + std::string(w.key));
        EXPECT_EQ(game::cardColour(id), w.card);
        EXPECT_EQ(game::charObjectName("sk", id), "sk" + std::string(w.key));
        EXPECT_EQ(game::charObjectName("newCharsBig", id), "newCharsBig" + std::string(w.key));
        // The avatar's skin part is read from the same table.
        EXPECT_EQ(world::partTemplate(world::PartKind::Skin, id), w.skin);
        // The frame takes the card's colour at full opacity: {0, 137, 255, 60} becomes {0, 137,
        // 255, 255}.
        EXPECT_EQ(game::frameColour(w.card), (Rgba8{w.card.r, w.card.g, w.card.b, 255}));
        EXPECT_FALSE(game::characterPartrait(id).empty());
    }
}

TEST(CharTable, IdsOutsideTheTableNameNothing) {
    // The wide values catch an id narrowed before its range check: INT64_MIN cut to 32 bits is 0,
    // which would name the first character.
    for (int64_t id : {int64_t{-1}, int64_t{8}, int64_t{INT32_MAX} + 1, INT64_MIN}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(game::charRow(id), nullptr);
        EXPECT_FALSE(game::charPrefab(id));
        EXPECT_FALSE(game::cardColour(id));
        EXPECT_EQ(game::charObjectName("sk", id), "");
        EXPECT_EQ(game::characterPartrait(id), "");
        // partTemplate takes an int, so the remainder brings the ids into range as -1, 8, 48 and
        // -8, all still outside 0 to 7.
        EXPECT_EQ(world::partTemplate(world::PartKind::Skin, static_cast<int>(id % 100)), "");
    }
}

TEST(CharTable, TheGroupPanelCountsFromOne) {
    struct Case {
        int64_t n;
        std::optional<int> id;
    };
    // INT64_MIN has to be refused before 1 is subtracted, as the subtraction would overflow.
    const Case cases[] = {{0, std::nullopt}, {1, 0}, {8, 7}, {9, std::nullopt}, {INT64_MIN, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(game::charFromGroupNumber(c.n), c.id);
    }
}

TEST(CharTable, TenModelTemplatesForUiHolders) {
    Harness h;
    // The templates must be registered with the engine before instantiate can find them by name.
    game::registerCharModels(h.engine());
    GameObject& holder = h.engine().create("holder");
    holder.rect();
    struct Want {
        const char* model;
        const char* picture;
    };
    // Table characters show their skin sprite; the last two models show a sprite that bears the
    // model's own name.
    const Want wants[] = {{"charPrefabFighter", "skin_default"},
                          {"charPrefabTechnos", "skin_agent"},
                          {"charPrefabYellowsuit", "skin_yellowsuit"},
                          {"charPrefabRady", "charPrefabRady"},
                          {"charPrefabKilla", "charPrefabKilla"}};
    for (const Want& w : wants) {
        SCOPED_TRACE(w.model);
        GameObject* made = h.engine().instantiate(w.model, &holder);
        ASSERT_NE(made, nullptr);
        GameObject* body = made->find("body");
        // Fatal, like the check on the model, because the pointer is dereferenced next.
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->get<ui::Image>()->sprite, w.picture);
    }
}

}  // namespace
}  // namespace rot::test
