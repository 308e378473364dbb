// The update step of listed world objects: moves over one server tick, hp bars, damage numbers
// and the parts that differ by type, each driven by the keys a record carries.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "tests/world/objects/object_scene.h"
#include "world/effects/hp_deal.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_script.h"
#include "world/objects/object_templates.h"
#include "world/world_module.h"

namespace rot::world::test {
namespace {

// Feeds object records through the scene as the server would and reads the result back from two
// places: the objectScript on the container and the parts of its visual. Most tests call make(),
// which creates an object with one record and updates it with a second, then send further partial
// records to show what a missing key leaves alone. The local player's id is set to 100 once the
// scene is up, and the creator rule depends on it. The bar arithmetic is tested apart, on
// templates in a bare Engine with no scene.
class ObjectUpdateTest : public ObjectSceneTest {
  protected:
    void SetUp() override {
        ObjectSceneTest::SetUp();
        ctl()->mode.playerID = 100;
    }
    // Creates object `id` of `type` at (1, 1), then applies `update` to it.
    void make(int64_t id, std::string_view type, Values update = {}) {
        // Creation and update travel as two records, so the keys under test reach an object that
        // already exists.
        send({{"id", id}, {"x", 1}, {"y", 1}, {"type", std::string(type)}});
        if (update.empty()) return;
        // Callers leave the id out of `update`; it is added to the by-value copy, because the
        // record needs it to find its object.
        update.insert(update.begin(), {"id", id});
        send(update);
    }
    static std::string textOf(GameObject* o) {
        TextMesh* t = o ? o->get<TextMesh>() : nullptr;
        return t ? t->text : "<none>";
    }
};

TEST_F(ObjectUpdateTest, MovesToTheRecordsPlaceOverOneServerTick) {
    make(1, "tree1");
    // Only "x": the stored y stays; only "y": the stored x stays.
    send({{"id", 1}, {"x", 5}});
    EXPECT_FLOAT_EQ(script(1).target.x, 5);
    EXPECT_FLOAT_EQ(script(1).target.y, 1);
    EXPECT_FLOAT_EQ(script(1).timeToReachTarget, 0.2f);
    send({{"id", 1}, {"y", 7}});
    EXPECT_FLOAT_EQ(script(1).target.x, 5);
    EXPECT_FLOAT_EQ(script(1).target.y, 7);
    EXPECT_FLOAT_EQ(script(1).y2, 7);
    ctl()->display.serverTickrate = 2;
    send({{"id", 1}, {"x", 6}, {"y", 8}});
    // The tick rate is read when a record arrives: the same object got 0.2 s before the setting
    // changed and gets 0.3 s now.
    EXPECT_FLOAT_EQ(script(1).timeToReachTarget, 0.3f);
    // A record without a position starts no move.
    script(1).timeToReachTarget = 0;
    send({{"id", 1}, {"hp", 0.5}});
    // The zero written before the record is a marker: a new move would have replaced it with a
    // positive time.
    EXPECT_FLOAT_EQ(script(1).timeToReachTarget, 0);
}

TEST_F(ObjectUpdateTest, HpBarsShowAtLeastZeroWhileTheComponentKeepsTheRawValue) {
    make(1, "zombie", {{"hp", -5}, {"h", 12.9}});
    hpBarScript* bar = script(1).hpBar.get();
    ASSERT_NE(bar, nullptr);
    // The component keeps a handle to the very bar the visual's script holds, so later updates and
    // the visual work on one object.
    EXPECT_EQ(bar, visual(1).get<zombieScript>()->_hpBarScript.get());
    EXPECT_FLOAT_EQ(script(1).hp, -5);
    EXPECT_FLOAT_EQ(bar->hpBarScale, 0);
    // "h" is cut to a whole number, not rounded: 12.9 shows as 12.
    EXPECT_EQ(bar->hpValue->text, "12");
    send({{"id", 1}, {"hp", 0.75}});
    EXPECT_FLOAT_EQ(bar->hpBarScale, 0.75f);
    // "hp" and "h" are independent: a record with "hp" alone moves the fill and leaves the number
    // as it was.
    EXPECT_EQ(bar->hpValue->text, "12");

    // Both kinds on "dr1": the second kind from child 4 of the second child.
    make(2, "dr1", {{"hp", 0.5}, {"h", 3}});
    ASSERT_NE(script(2).hpBar2.get(), nullptr);
    EXPECT_EQ(script(2).hpBar2.get(), visual(2).child(1)->child(4)->get<hpBarScript2>());
    EXPECT_FLOAT_EQ(script(2).hpBar2->hpBarScale, 0.5f);
    EXPECT_EQ(script(2).hpBar2->hpValue->text, "3");

    // Where each type's bar hangs.
    struct Row {
        const char* type;
        // Given the visual of a freshly made object, returns the bar that the update step is
        // expected to have found by its own route.
        hpBarScript* (*where)(GameObject&);
    };
    const Row rows[] = {
        {"bat1", [](GameObject& v) { return v.child(1)->get<hpBarScript>(); }},
        {"upgen", [](GameObject& v) { return v.child(2)->get<hpBarScript>(); }},
        {"flag", [](GameObject& v) { return v.get<flag>()->_hpBarScript.get(); }},
        {"Wolf", [](GameObject& v) { return v.get<Wolf>()->_hpBarScript.get(); }},
        {"Bear", [](GameObject& v) { return v.get<Wolf>()->_hpBarScript.get(); }},
        {"Ddog", [](GameObject& v) { return v.get<Wolf>()->_hpBarScript.get(); }},
        {"spirit", [](GameObject& v) { return v.get<zombieScript>()->_hpBarScript.get(); }},
        {"Bloodsucker", [](GameObject& v) { return v.get<zombieScript>()->_hpBarScript.get(); }},
        {"Dog", [](GameObject& v) { return v.get<Dog>()->_hpBarScript.get(); }},
        {"Floppa", [](GameObject& v) { return v.get<Dog2>()->_hpBarScript.get(); }},
        {"turret", [](GameObject& v) { return v.get<Turret>()->_hpBarScript.get(); }},
    };
    // The eleven rows take ids 10 to 20, clear of objects 1 and 2 above and 30 below, so each row
    // starts with a new object.
    int64_t id = 10;
    for (const Row& row : rows) {
        make(id, row.type, {{"hp", 0.25}});
        hpBarScript* expected = row.where(visual(id));
        ASSERT_NE(expected, nullptr) << row.type;
        // Comparing pointers first shows that the right bar was picked; the scale then shows that
        // the value reached it.
        EXPECT_EQ(script(id).hpBar.get(), expected) << row.type;
        EXPECT_FLOAT_EQ(expected->hpBarScale, 0.25f) << row.type;
        ++id;
    }
    // A type without bars keeps none.
    make(30, "tree1", {{"hp", 0.5}});
    EXPECT_EQ(script(30).hpBar.get(), nullptr);
}

TEST(HpBars, FillWidthsAndTexts) {
    Engine engine;
    registerObjectTemplates(engine);
    GameObject* turret = engine.instantiate("turret");
    GameObject* door = engine.instantiate("dr1");
    hpBarScript& bar = *turret->get<Turret>()->_hpBarScript.get();
    hpBarScript2& bar2 = *door->child(1)->child(4)->get<hpBarScript2>();
    struct Row {
        float v, width, fillX, width2;
    };
    // Width is 2.36 times the value (2.56 for the second kind), with the value held to 0..1, NaN
    // taken as 0, and a floor of 0.2. The fill shifts so that position minus half the width stays
    // at -1.08: for 0.5 that is -0.49 - 0.59, and for 0 it is -0.98 - 0.1.
    const Row rows[] = {
        {0, 0.2f, -0.98f, 0.2f}, {0.5f, 1.18f, -0.49f, 1.28f},
        {1, 2.36f, 0.1f, 2.56f}, {std::nanf(""), 0.2f, -0.98f, 0.2f},
        {2, 2.36f, 0.1f, 2.56f}, {-3, 0.2f, -0.98f, 0.2f},
    };
    for (const Row& r : rows) {
        // Hidden before each row, so setHP itself has to show the bar again, even for a value of 0
        // or below.
        bar.hpBarObj->setActive(false);
        bar.setHP(r.v);
        bar2.setHP(r.v);
        EXPECT_TRUE(bar.hpBarObj->activeSelf()) << r.v;
        EXPECT_FLOAT_EQ(bar.hpRightBar->size.x, r.width) << r.v;
        EXPECT_FLOAT_EQ(bar.hpRightBar->size.y, 0.48f) << r.v;
        EXPECT_NEAR(bar.hpRightBarObj->transform().localPosition.x, r.fillX, 1e-6) << r.v;
        EXPECT_FLOAT_EQ(bar2.hpRightBar->size.x, r.width2) << r.v;
    }
    // Zero is the exception and reads "1"; negative numbers are printed as they are.
    for (const auto& [n, text] : {std::pair{0, "1"}, {250, "250"}, {-4, "-4"}}) {
        bar.setHPText(n);
        bar2.setHPText(n);
        EXPECT_EQ(bar.hpValue->text, text);
        EXPECT_EQ(bar2.hpValue->text, text);
    }
}

TEST_F(ObjectUpdateTest, PerTypeRows) {
    // "dr1": made by the local player or by nobody hides child 0; by another keeps it.
    struct Creator {
        int64_t o;
        bool shown;
    };
    // Here 100 is the local player's id from SetUp and -1 stands for nobody. Adding 1000 gives the
    // distinct ids 1100, 999 and 1007.
    for (const Creator c : {Creator{100, false}, Creator{-1, false}, Creator{7, true}}) {
        send({{"id", 1000 + c.o}, {"x", 1}, {"y", 1}, {"type", "dr1"}, {"o", c.o}});
        EXPECT_EQ(visual(1000 + c.o).child(0)->activeSelf(), c.shown) << c.o;
    }

    // Turret: "an" the way, "a" 0 stops and 2 starts the attack.
    make(2, "turret", {{"an", 3.9}, {"a", 2}});
    // The fraction of "an" is dropped, so 3.9 gives direction 3.
    EXPECT_EQ(visual(2).get<Turret>()->direction, 3);
    EXPECT_TRUE(visual(2).get<Turret>()->isAttack);
    send({{"id", 2}, {"a", 0}});
    EXPECT_FALSE(visual(2).get<Turret>()->isAttack);

    // "to": "" hides the visual, a text shows it; no "v" leaves both.
    make(3, "to", {{"v", "hello"}});
    EXPECT_TRUE(visual(3).activeSelf());
    EXPECT_EQ(textOf(visual(3).child(0)), "hello");
    send({{"id", 3}, {"v", ""}});
    EXPECT_FALSE(visual(3).activeSelf());
    // Hiding leaves the last text in place, so the empty string is never written to the mesh.
    EXPECT_EQ(textOf(visual(3).child(0)), "hello");
    send({{"id", 3}, {"hp", 1}});
    // This record has no "v", so the visual stays hidden from the record before it.
    EXPECT_FALSE(visual(3).activeSelf());

    // "g2": "ar" without "wi" leaves the areas; with "wi" "ar" 3 shows area 2; "ar" 9 none.
    make(4, "g2", {{"ar", 1}});
    GameObject* areas = visual(4).child(1);
    const auto shownAreas = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i) s += areas->child(i)->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shownAreas(), "0000");
    send({{"id", 4}, {"wi", 3}, {"ar", 3}});
    // "ar" counts from 1 and the children from 0, so 3 lights the third child. The record also
    // needs "wi"; "ar" alone was ignored above.
    EXPECT_EQ(shownAreas(), "0010");
    send({{"id", 4}, {"wi", 3}, {"ar", 9}});
    // A number past the last area still clears the one shown before, since hiding does not depend
    // on a match.
    EXPECT_EQ(shownAreas(), "0000");
    // The outline: six points, "he" in server y scale, centred on the object.
    send({{"id", 4}, {"wi", 4}, {"he", 3}});
    const LineRenderer* line = visual(4).child(0)->get<LineRenderer>();
    ASSERT_EQ(line->points.size(), 6u);
    // With "wi" 4 and "he" 3 the far corner is (4, 2), because a server height of 3 becomes 2 in
    // the scene. Half of each, taken negative, gives the offset (-2, -1) that centres the outline.
    EXPECT_FLOAT_EQ(line->points[2].x, 4);
    EXPECT_FLOAT_EQ(line->points[2].y, 2);
    EXPECT_FLOAT_EQ(line->points[0].x, 0.5f);
    EXPECT_FLOAT_EQ(visual(4).child(0)->transform().localPosition.x, -2);
    EXPECT_FLOAT_EQ(visual(4).child(0)->transform().localPosition.y, -1);
    EXPECT_FLOAT_EQ(visual(4).child(0)->transform().localPosition.z, 9);
    EXPECT_FLOAT_EQ(line->startColor.g, 0.72156864f);

    // Creature numbers, "bat1"'s text, "icehole"'s inner child, "tobj"'s two texts.
    make(5, "darkz", {{"r", 4.8}});
    EXPECT_EQ(visual(5).get<zombieScript>()->r->text, "4");
    make(6, "bat1", {{"r", -2.5}});
    // Conversion goes toward zero, so -2.5 reads "-2" where rounding down would give "-3".
    EXPECT_EQ(textOf(visual(6).child(1)->child(1)->child(0)), "-2");
    make(7, "icehole", {{"a", 1}});
    EXPECT_TRUE(visual(7).child(0)->child(0)->activeSelf());
    send({{"id", 7}, {"a", 2}});
    EXPECT_FALSE(visual(7).child(0)->child(0)->activeSelf());
    make(8, "tobj", {{"tit", "Title"}, {"value", "42"}});
    EXPECT_EQ(textOf(visual(8).child(0)->child(0)), "Title");
    EXPECT_EQ(textOf(visual(8).child(0)->child(1)), "42");
}

TEST_F(ObjectUpdateTest, PetNamesByLanguageHideNamesAndTheOwnPet) {
    // Names 44 as the own pet before any pet exists; the row with that id is the one that expects
    // child 0 hidden.
    serverSends("HUD", Json{{"dog", 44}});
    struct Row {
        const char* lang;
        bool hideNames;
        const char* type;
        int64_t id;
        const char* name;
        bool childZeroShown;
    };
    const Row rows[] = {
        {"EN", false, "Dog", 40, "(Pet) Rex", true},
        {"RU", false, "Dog", 41, "(Питомец) Rex", true},
        {"EN", false, "Dog", 44, "(Pet) Rex", false},
        {"EN", true, "Dog", 42, "", true},
        {"RU", false, "Floppa", 43, "(Питомец) Rex", true},
        {"EN", true, "Dog2", 45, "", true},
    };
    for (const Row& r : rows) {
        // Language and name hiding are set before make(), because the tag is filled in when the
        // record with "name" is applied. Hiding names empties the whole tag, prefix included.
        ctl()->language.currentLang = r.lang;
        ctl()->display.hideNames = r.hideNames;
        make(r.id, r.type, {{"name", "Rex"}});
        // Dog and Dog2 are separate components, so the cast gives both branches the common type
        // PetHolder. "Floppa" takes the Dog2 branch.
        const PetHolder* pet = std::string_view(r.type) == "Dog"
                                   ? static_cast<const PetHolder*>(visual(r.id).get<Dog>())
                                   : visual(r.id).get<Dog2>();
        ASSERT_NE(pet, nullptr) << r.type;
        EXPECT_EQ(pet->nameTag->text, r.name) << r.id;
        EXPECT_EQ(visual(r.id).child(0)->activeSelf(), r.childZeroShown) << r.id;
    }
}

TEST_F(ObjectUpdateTest, HouseGroundStatesAndTheirRename) {
    make(1, "h_g", {{"s", 2}});
    GameObject& v = visual(1);
    EXPECT_EQ(v.child(0)->get<SpriteRenderer>()->sprite, objects().h_g_states[2]);
    EXPECT_FALSE(v.child(1)->activeSelf());
    EXPECT_FALSE(v.child(2)->activeSelf());
    // Renamed, not rebuilt: the "h_gg" rules act on the same visual.
    send({{"id", 1}, {"type", "h_gg"}, {"s", 3}});
    // The address is unchanged, so the reference `v` stays good for the rest of the test.
    EXPECT_EQ(&visual(1), &v);
    EXPECT_EQ(script(1).type, "h_gg");
    // Under "h_gg" the state no longer picks the ground sprite, which goes back to entry 0; "s" 3
    // picks a child of the second child instead.
    EXPECT_EQ(v.child(0)->get<SpriteRenderer>()->sprite, objects().h_g_states[0]);
    EXPECT_TRUE(v.child(1)->activeSelf());
    EXPECT_FALSE(v.child(2)->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.child(1)->child(i)->activeSelf(), i == 3) << i;
    send({{"id", 1}, {"type", "h_gp"}, {"s", 1}});
    EXPECT_FALSE(v.child(1)->activeSelf());
    EXPECT_TRUE(v.child(2)->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.child(2)->child(i)->activeSelf(), i == 1) << i;
    // A state out of range picks nothing; the hiding still runs.
    send({{"id", 1}, {"s", 9}});
    // Child 1 was on after the previous record, so all four being off shows that the hiding ran.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(v.child(2)->child(i)->activeSelf()) << i;
    send({{"id", 1}, {"type", "h_g"}, {"s", -4}});
    // A negative state ends on entry 0 and is not used as an index below the array.
    EXPECT_EQ(v.child(0)->get<SpriteRenderer>()->sprite, objects().h_g_states[0]);
    EXPECT_FALSE(v.child(2)->activeSelf());
}

TEST_F(ObjectUpdateTest, DamageNumberFloatsOverTheContainer) {
    FixedRandom random;
    engine->provide<RandomSource>(random);
    // The drawn value moves the number sideways, so one negative and one positive draw cover both
    // sides; the height offset stays 0.8.
    for (const float d : {-0.3f, 0.15f}) {
        random.value = d;
        make(1, "zombie", {{"x", 3}, {"y", 4}, {"L", "-12"}});
        GameObject* container = objects().listedObject(1);
        GameObject* number = nullptr;
        // The container has other children, such as the visual, so the number is recognised by an
        // hpDeal whose hpSet is true.
        for (GameObject* child : container->children())
            if (child->get<hpDeal>() && child->get<hpDeal>()->hpSet) number = child;
        ASSERT_NE(number, nullptr) << d;
        // The record also moves the object toward (3, 4), so the number is measured from where the
        // container stands now, not from the target.
        const Vec3 at = container->worldPosition();
        EXPECT_FLOAT_EQ(number->worldPosition().x, at.x + d);
        EXPECT_FLOAT_EQ(number->worldPosition().y, at.y + 0.8f);
        EXPECT_FLOAT_EQ(number->worldPosition().z, at.z - 1);
        EXPECT_EQ(number->get<hpDeal>()->hp->text, "-12");
        // Six seconds pass before the next draw, so the second search is not left with two fresh
        // numbers to choose between.
        frames(300);
    }
}

TEST_F(ObjectUpdateTest, BadValuesChangeNothingElse) {
    make(1, "turret", {{"an", 2}, {"hp", 0.5}});
    // Wrong types are dropped by the decoder; what is left of the record applies.
    send({{"id", 1}, {"an", "x"}, {"hp", 0.25}, {"a", Json::array()}});
    // The bad "an" leaves the earlier direction 2 in place, while "hp" from the same record still
    // takes effect.
    EXPECT_EQ(visual(1).get<Turret>()->direction, 2);
    EXPECT_FLOAT_EQ(script(1).hp, 0.25f);
    // Huge numbers saturate.
    send({{"id", 1}, {"an", 1e30}, {"h", -1e30}});
    // Casting 1e30 straight to int would be undefined in C++, so the value has to be clamped to
    // the int range first; -1e30 ends at the lower limit in the same way.
    EXPECT_EQ(visual(1).get<Turret>()->direction, 2147483647);
    EXPECT_EQ(script(1).hpBar->hpValue->text, "-2147483648");
}

}  // namespace
}  // namespace rot::world::test
