// The catalogue's rows and the stand-in templates: every name, the template exceptions, the 27
// pooled types and the 21 walls, and every template's children checked against the paths the
// object steps address.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "world/objects/object_catalogue.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_templates.h"
#include "world/pools/pooled_types.h"

namespace rot::world::test {
namespace {

// Two tests hold the object tables together. The first treats the catalogue as data: it folds the
// rows into sets, compares their sizes and members, then looks up single types through
// catalogueRow and templateOf. The second registers the templates in a bare Engine, instantiates
// them and walks child indices down to the component that must hang there. Both take template
// names from the catalogue, so a new row changes the row count here and, if its template is new,
// needs a shape as well.
TEST(ObjectCatalogue, RowsNamesAndTemplates) {
    const auto rows = objectCatalogue();
    ASSERT_EQ(rows.size(), 190u);
    std::set<std::string_view> names, pooled, walls, templates;
    for (const CatalogueRow& row : rows) {
        // The second member of insert's result is false for a name already in the set, so a
        // duplicate type fails here and is printed.
        EXPECT_TRUE(names.insert(row.type).second) << row.type;
        if (row.pooled) pooled.insert(row.type);
        if (row.setup == CreationSetup::Wall) walls.insert(row.type);
        // Rows may share a template, as "h_f" and "hfloor" both use "hfloor", so the set counts
        // distinct names rather than rows.
        if (row.templateField != kHouseBuildingTemplate) templates.insert(row.templateField);
    }
    EXPECT_EQ(rows.front().type, "tile");
    EXPECT_EQ(rows.back().type, "gV");
    // Set equality works both ways: a row marked pooled but absent from kPooledObjectTypes fails,
    // and so does a listed type whose row is not marked.
    EXPECT_EQ(pooled,
              std::set<std::string_view>(kPooledObjectTypes.begin(), kPooledObjectTypes.end()));
    EXPECT_EQ(walls.size(), 21u);
    EXPECT_FALSE(walls.contains("wH1"));
    EXPECT_TRUE(walls.contains("wallH"));
    // The classic wolf is chosen by the flag given to templateOf, so its name is added by hand
    // before the count: 186 other names plus this one make 187.
    templates.insert(kClassicWolfTemplate);
    EXPECT_EQ(templates.size(), 187u);

    struct Case {
        const char* type;
        // With the flag set, "Wolf" turns from "Wolf" into "wolfClassic", while "Bear" keeps its
        // own template.
        bool classic;
        const char* templateName;
    };
    const Case cases[] = {
        {"tile", false, "stoneTile"},    {"boom", false, "explosion"},
        {"cDmg", false, "circleDamage"}, {"h_f", false, "hfloor"},
        {"hfloor", false, "hfloor"},     {"h_gp", false, "hground"},
        {"zombie", false, "Zombie"},     {"hb", false, "HouseBuilding"},
        {"Wolf", false, "Wolf"},         {"Wolf", true, "wolfClassic"},
        {"Bear", true, "Bear"},          {"kioskP", false, "pumpkinKiosk"},
        {"floor1", false, "floor"},      {"bolt", false, "bold"},
        {"rberry", false, "rBerry"},     {"turret", false, "turret"},
        {"Tree1", false, "bagSprite"},   {"", false, "bagSprite"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(templateOf(catalogueRow(c.type), c.classic), c.templateName) << c.type;
    // An uncatalogued name still gets a row: the lookup falls back to "bag", which is why "Tree1"
    // and the empty string both end at "bagSprite" in the table.
    EXPECT_FALSE(isCatalogued("Tree1"));
    EXPECT_EQ(catalogueRow("Tree1").type, "bag");
}

// Walks `path` of child indices down from `root`.
GameObject* at(GameObject& root, std::vector<int> path) {
    // A null child ends the descent and the remaining indices leave it null, so the caller can
    // assert once on the result. An empty path returns the root itself.
    GameObject* o = &root;
    for (int i : path) o = o ? o->child(i) : nullptr;
    return o;
}

TEST(ObjectTemplates, EveryTemplateHasTheChildrenItsStepsAddress) {
    Engine engine;
    registerObjectTemplates(engine);
    std::set<std::string_view> catalogued;
    for (const CatalogueRow& row : objectCatalogue()) catalogued.insert(row.templateField);
    catalogued.insert(kClassicWolfTemplate);
    catalogued.erase(kHouseBuildingTemplate);  // the activities layer's, loaded by address
    // The counts must agree and each name must have a shape, so together the two checks catch a
    // missing shape as well as one that no row asks for.
    EXPECT_EQ(objectTemplateShapes().size(), catalogued.size());
    for (std::string_view name : catalogued) EXPECT_NE(shapeOf(name), nullptr) << name;

    // Bar stands for hpBarScript2 and Bar1 for hpBarScript, the reverse of what the digits
    // suggest.
    enum class Is { Line, Text, Bar, Bar1, Sprite };
    struct Path {
        const char* templateName;
        // Indices start at the instantiated root: {1, 3} is the fourth child of the second child.
        std::vector<int> path;
        Is is;
    };
    const Path paths[] = {
        {"northGrid", {0}, Is::Line},
        {"g2", {0}, Is::Line},
        {"g2", {1, 3}, Is::Sprite},
        {"dr1", {0}, Is::Sprite},
        {"dr2", {1, 4}, Is::Bar},
        {"nexus1", {1, 0}, Is::Bar},
        {"bat1", {1, 1, 0}, Is::Text},
        {"to", {0}, Is::Text},
        {"tobj", {0, 0}, Is::Text},
        {"tobj", {0, 1}, Is::Text},
        {"icehole", {0, 0}, Is::Sprite},
        {"pond", {0, 0}, Is::Sprite},
        {"hground", {0}, Is::Sprite},
        {"hground", {1, 3}, Is::Sprite},
        {"hground", {2, 3}, Is::Sprite},
        {"floor", {0}, Is::Sprite},
        {"Dog", {0}, Is::Sprite},
        {"Floppa", {0}, Is::Sprite},
        {"upgen", {2}, Is::Bar1},
        {"bat1", {1}, Is::Bar1},
        {"Dog", {3}, Is::Text},
        {"Floppa", {3}, Is::Text},
        {"Dog", {5, 3}, Is::Sprite},
        {"Dog2", {4, 3}, Is::Sprite},
        {"Wolf", {3, 3}, Is::Sprite},
        {"Zombie", {1, 3}, Is::Sprite},
        {"chick", {2, 3}, Is::Sprite},
        {"dr1i", {1, 3}, Is::Sprite},
        {"bat2", {3}, Is::Sprite},
        {"bat1", {1, 3}, Is::Sprite},
        {"wallL", {1, 1}, Is::Sprite},
        {"gV", {1}, Is::Sprite},
        {"circleDamage", {0}, Is::Sprite},
    };
    for (const Path& p : paths) {
        GameObject* visual = engine.instantiate(p.templateName);
        // A failed ASSERT leaves the whole test at once, so the dereference below cannot meet
        // null, but the later rows are then not tried.
        ASSERT_NE(visual, nullptr) << p.templateName;
        GameObject* child = at(*visual, p.path);
        ASSERT_NE(child, nullptr) << p.templateName;
        switch (p.is) {
            case Is::Line:
                EXPECT_NE(child->get<LineRenderer>(), nullptr) << p.templateName;
                break;
            case Is::Text:
                EXPECT_NE(child->get<TextMesh>(), nullptr) << p.templateName;
                break;
            case Is::Bar:
                EXPECT_NE(child->get<hpBarScript2>(), nullptr) << p.templateName;
                break;
            case Is::Bar1:
                EXPECT_NE(child->get<hpBarScript>(), nullptr) << p.templateName;
                break;
            case Is::Sprite:
                EXPECT_NE(child->get<SpriteRenderer>(), nullptr) << p.templateName;
                break;
        }
    }
    // The creatures' number, the house tile's builder, and a hidden highlight at child 0 of
    // every template whose child 0 no step uses.
    for (const char* name : {"Zombie", "Bloodsucker", "Fathammer", "Spirit", "darkz"}) {
        GameObject* v = engine.instantiate(name);
        ASSERT_TRUE(v && v->get<zombieScript>()) << name;
        EXPECT_NE(v->get<zombieScript>()->r.get(), nullptr) << name;
    }
    for (const char* name : {"Wolf", "wolfClassic", "Bear", "ddog"}) {
        GameObject* v = engine.instantiate(name);
        // "Bear" and "ddog" carry the Wolf component too, so a change to its number affects all
        // four templates.
        ASSERT_TRUE(v && v->get<Wolf>()) << name;
        EXPECT_NE(v->get<Wolf>()->r.get(), nullptr) << name;
    }
    // Every bar holder holds a bar.
    for (const char* name :
         {"Zombie", "Bloodsucker", "Fathammer", "Spirit", "darkz", "Wolf", "wolfClassic", "Bear",
          "ddog", "Dog", "Dog2", "Floppa", "turret", "flag"}) {
        // "bat1" and "upgen" are not listed because their bars sit on child objects, which the
        // path table covers.
        GameObject* v = engine.instantiate(name);
        ASSERT_TRUE(v && v->get<BarHolder>()) << name;
        EXPECT_NE(v->get<BarHolder>()->_hpBarScript.get(), nullptr) << name;
    }
    // A template named here skips the highlight check, so one whose child 0 comes to be used by a
    // step has to be added.
    const std::set<std::string_view> childZeroUsed = {
        "northGrid", "g2",   "dr1",     "dr2",  "to",    "Dog",  "Dog2",        "Floppa",
        "icehole",   "pond", "hground", "tobj", "floor", "bat2", "circleDamage"};
    for (const TemplateShape& shape : objectTemplateShapes()) {
        GameObject* v = engine.instantiate(shape.name);
        ASSERT_NE(v, nullptr) << shape.name;
        // This runs before the skip, so the templates in childZeroUsed need a first child too, and
        // child(0) exists by the time it is read.
        ASSERT_GE(v->childCount(), 1u) << shape.name;
        if (childZeroUsed.contains(shape.name)) continue;
        EXPECT_FALSE(v->child(0)->activeSelf()) << shape.name;
        EXPECT_EQ(v->child(0)->get<SpriteRenderer>()->sprite, "highlight") << shape.name;
    }
    EXPECT_NE(engine.instantiate(kEmptyObjectTemplate), nullptr);
    EXPECT_NE(engine.instantiate(kSnowTileTemplate), nullptr);
}

}  // namespace
}  // namespace rot::world::test
