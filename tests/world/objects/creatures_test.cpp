// The components on creature, pet, turret, flag and tile visuals: way sprites in the way
// numbering, the turret's attack set, the creatures' sound cycles on the recording audio, the
// flag's log, the tile variants, and the damage numbers' lifetimes by their text.
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "tests/world/objects/object_scene.h"
#include "world/effects/hp_deal.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_script.h"
#include "world/objects/object_templates.h"
#include "world/objects/user_player.h"

namespace rot::world::test {
namespace {

// The names of the shown children of `parent`, joined by spaces.
std::string shownChildren(const GameObject& parent) {
    std::string s;
    // Looks at direct children in their order and at each one's own flag, so a hidden parent does
    // not matter. With A and C shown and B hidden the result is "A C"; with none shown it is
    // empty.
    for (const GameObject* c : parent.children())
        if (c->activeSelf()) s += (s.empty() ? "" : " ") + c->name();
    return s;
}

TEST(CreatureWays, TurretPointsItsWayFromThePlainOrTheAttackSet) {
    Engine engine;
    registerObjectTemplates(engine);
    GameObject& v = *engine.instantiate("turret");
    Turret& t = *v.get<Turret>();
    const GameObject& ways = *v.find("ways");
    // -1 stands for no direction yet, so the first setDirection always counts as a change, even
    // for way 0.
    EXPECT_EQ(t.direction, -1);
    EXPECT_EQ(shownChildren(ways), "");
    struct Step {
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*act)(Turret&);
        const char* shown;
        int direction;
    };
    // The steps run in order on one turret, and each builds on the state left by the one before.
    // Switching the attack set redraws the current way: way 1 goes from turretRight to
    // turretRightA. disableAll hides the sprites but keeps both the direction and the attack set,
    // so way 3 afterwards shows turretUpA.
    const Step steps[] = {
        {[](Turret& x) { x.setDirection(1); }, "turretRight", 1},
        {[](Turret& x) { x.setAttack(true); }, "turretRightA", 1},
        // The current direction again changes nothing, not even what was hidden since.
        {[](Turret& x) { x.disableAll(); }, "", 1},
        {[](Turret& x) { x.setDirection(1); }, "", 1},
        {[](Turret& x) { x.setDirection(3); }, "turretUpA", 3},
        {[](Turret& x) { x.setAttack(false); }, "turretUp", 3},
        {[](Turret& x) { x.setDirection(2); }, "turretDown", 2},
        {[](Turret& x) { x.setDirection(0); }, "turretLeft", 0},
        // A number beyond the four ways shows none.
        {[](Turret& x) { x.setDirection(7); }, "", 7},
        {[](Turret& x) { x.setAttack(true); }, "", 7},
    };
    int n = 0;
    for (const Step& s : steps) {
        s.act(t);
        EXPECT_EQ(shownChildren(ways), s.shown) << "step " << n;
        EXPECT_EQ(t.direction, s.direction) << "step " << n;
        ++n;
    }
}

TEST(CreatureWays, WaysMapOntoTheFacingChildrenWithTheirShadows) {
    Engine engine;
    registerObjectTemplates(engine);
    // Facing groups hold down, left, right, up; the ways are left, right, down, up.
    constexpr int kFacingOfWay[] = {1, 2, 0, 3};
    for (const char* name : {"Wolf", "wolfClassic", "Bear", "ddog"}) {
        GameObject& v = *engine.instantiate(name);
        Wolf& w = *v.get<Wolf>();
        for (int way = 0; way < 4; ++way) {
            w.setDirection(way);
            // Way 2 is down, which is child 0 of the group. Since exactly one name is expected,
            // setDirection must also hide the way shown before.
            EXPECT_EQ(shownChildren(*v.child(3)), v.child(3)->child(kFacingOfWay[way])->name())
                << name << " way " << way;
            // Ways 0 and 1 are left and right and use the horizontal shadow; the other two use the
            // vertical one.
            const bool horizontal = way < 2;
            EXPECT_EQ(w.shadowHor->activeSelf(), horizontal) << name << " way " << way;
            EXPECT_EQ(w.shadowVert->activeSelf(), !horizontal) << name << " way " << way;
        }
        w.disableAll();
        EXPECT_EQ(shownChildren(*v.child(3)), "") << name;
    }
    for (const char* name : {"Zombie", "darkz", "Spirit", "Bloodsucker", "Fathammer"}) {
        GameObject& v = *engine.instantiate(name);
        zombieScript& z = *v.get<zombieScript>();
        for (int way = 0; way < 4; ++way) {
            z.setDirection(way);
            EXPECT_EQ(shownChildren(*v.child(1)), v.child(1)->child(kFacingOfWay[way])->name())
                << name << " way " << way;
        }
        // An unknown way hides the sprite shown before but is still stored, as with the turret.
        z.setDirection(9);
        EXPECT_EQ(shownChildren(*v.child(1)), "") << name;
        EXPECT_EQ(z.direction, 9);
    }
    for (const char* name : {"Dog", "Dog2", "Floppa"}) {
        GameObject& v = *engine.instantiate(name);
        PetHolder& pet = *v.get<PetHolder>();
        // Checking the first child of one group and the last of the other pins the order down,
        // left, right, up at both ends.
        EXPECT_EQ(pet.idle.down.get(), v.child(4)->child(0)) << name;
        EXPECT_EQ(pet.run.up.get(), v.child(5)->child(3)) << name;
        pet.setName("(Pet) Rex");
        EXPECT_EQ(v.child(3)->get<TextMesh>()->text, "(Pet) Rex") << name;
        // Everything is shown first, so that the empty result afterwards is the work of disableAll
        // and not the starting state.
        for (GameObject* group : {v.child(4), v.child(5)})
            for (GameObject* c : group->children()) c->setActive(true);
        pet.disableAll();
        EXPECT_EQ(shownChildren(*v.child(4)) + shownChildren(*v.child(5)), "") << name;
        EXPECT_FALSE(v.child(1)->activeSelf()) << name;
        EXPECT_FALSE(v.child(2)->activeSelf()) << name;
        EXPECT_TRUE(v.child(3)->activeSelf()) << name << ": the name tag stays";
    }
}

TEST(CreatureBars, HoldersPassTheirValuesAndTheFlagLogsEach) {
    Engine engine;
    registerObjectTemplates(engine);
    std::vector<std::string> lines;
    log::setStderr(false);
    // The sink holds a reference to the local vector, so it has to be removed before this test
    // returns.
    log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    for (const char* name : {"turret", "Wolf", "Zombie", "Dog", "Floppa", "flag"}) {
        // The component is looked up by its base type, so one loop serves every kind of holder.
        BarHolder& holder = *engine.instantiate(name)->get<BarHolder>();
        holder.setHP(0.25f);
        // A health of 0 is displayed as "1", while the flag logs the raw value as "0_".
        holder.setHPText(0);
        EXPECT_FLOAT_EQ(holder._hpBarScript->hpBarScale, 0.25f) << name;
        EXPECT_EQ(holder._hpBarScript->hpValue->text, "1") << name;
    }
    flag& f = *engine.instantiate("flag")->get<flag>();
    f.setHP(0.5f);
    f.setHPText(40);
    // NaN reaches the log as it is, but the bar's scale becomes 0.
    f.setHP(std::nanf(""));
    log::setSink(nullptr);
    const auto logged = [&](const std::string& text) {
        // Only the end of a line is compared, so whatever the log puts in front of the text does
        // not matter.
        for (const std::string& l : lines)
            if (l.ends_with(text)) return true;
        return false;
    };
    EXPECT_TRUE(logged("flag hp 0.25"));
    EXPECT_TRUE(logged("flag hp 0_"));
    EXPECT_TRUE(logged("flag hp 0.5"));
    EXPECT_TRUE(logged("flag hp 40_"));
    EXPECT_TRUE(logged("flag hp NaN"));
    EXPECT_FLOAT_EQ(f._hpBarScript->hpBarScale, 0);
}

TEST(CreatureTemplates, EveryHolderReachesItsParts) {
    Engine engine;
    registerObjectTemplates(engine);
    // A handle must resolve to an object and that object must carry a sprite renderer; one failure
    // among the four ways fails the whole set.
    const auto sprites = [](const WaySprites& w) {
        for (const ObjectHandle* h : {&w.left, &w.right, &w.down, &w.up})
            if (!h->get() || !h->get()->get<SpriteRenderer>()) return false;
        return true;
    };
    // The checks below are skipped for a template without the component, so a template that lost
    // its holder would pass unnoticed without this count.
    int holders = 0;
    for (const TemplateShape& shape : objectTemplateShapes()) {
        SCOPED_TRACE(std::string(shape.name));
        GameObject& v = *engine.instantiate(shape.name);
        if (auto* t = v.get<Turret>()) {
            EXPECT_TRUE(sprites(t->plain) && sprites(t->attack));
            ++holders;
        }
        if (auto* w = v.get<Wolf>()) {
            EXPECT_TRUE(sprites(w->ways));
            EXPECT_TRUE(w->shadowVert.get() && w->shadowHor.get());
            EXPECT_NE(v.get<AudioSource>(), nullptr);
            ++holders;
        }
        if (auto* z = v.get<zombieScript>()) {
            EXPECT_TRUE(sprites(z->ways));
            EXPECT_NE(z->audSource.get(), nullptr);
            // This has to be an assertion that stops the test, because the next line dereferences
            // the object.
            ASSERT_NE(z->MovementSoundObj.get(), nullptr);
            EXPECT_NE(z->MovementSoundObj->get<AudioSource>(), nullptr);
            ++holders;
        }
        if (auto* p = v.get<PetHolder>()) {
            EXPECT_TRUE(sprites(p->idle) && sprites(p->run));
            EXPECT_TRUE(p->shadow_hor.get() && p->shadow_vert.get() && p->nameTag.get());
            ++holders;
        }
        if (auto* u = v.get<UserPlayer>()) {
            EXPECT_TRUE(u->tile1.get() && u->tile2.get() && u->tile3.get());
        }
        // Checks both directions: the grass tile must have the component and no other template may
        // have it.
        EXPECT_EQ(v.get<UserPlayer>() != nullptr, shape.name == "grassTile");
    }
    // 1 turret, 4 beasts, 5 creatures, 3 pets.
    EXPECT_EQ(holders, 13);
}

using CreatureSceneTest = ObjectSceneTest;

TEST_F(CreatureSceneTest, SoundCyclesPlayEveryThreeSecondsAfterTheFirst) {
    struct Play {
        std::string clip;
        int step;
    };
    std::vector<Play> plays;
    // Drops earlier plays, so that the footsteps found below can only come from what is sent from
    // here on.
    h.audio().clear();
    send({{"id", 1}, {"x", 101}, {"y", 101}, {"type", "zombie"}});
    send({{"id", 2}, {"x", 99}, {"y", 99}, {"type", "Wolf"}});
    // The footsteps loop from the zombie's creation on, quietly.
    bool steps = false;
    for (const auto& e : h.audio().plays())
        if (e.clip == "zombieSteps") {
            steps = true;
            EXPECT_TRUE(e.loop);
            EXPECT_FLOAT_EQ(e.volume, 0.02f);
        }
    EXPECT_TRUE(steps);
    // Marks the first play not yet looked at. Reading just the new entries after each frame is
    // what ties a clip to the step in which it started.
    std::size_t seen = h.audio().plays().size();
    // The two creatures count as made at steps 0 and 1, so counting goes on at 2. The wolf's fifth
    // clip is due at 1 + 5 + 600 = 606, well inside the 700.
    for (int step = 2; step <= 700; ++step) {
        frames(1);
        const auto all = h.audio().plays();
        for (; seen < all.size(); ++seen) {
            const auto& e = all[seen];
            // Other sounds, such as the looping footsteps, are left out of the timing.
            if (!e.clip.starts_with("zombieSound") && !e.clip.starts_with("wolfSound")) continue;
            EXPECT_TRUE(e.oneShot) << e.clip;
            EXPECT_FLOAT_EQ(e.volume, 0.05f) << e.clip;
            plays.push_back({e.clip, step});
        }
    }
    // Each creature's first clip 0.1 s (5 steps) after it is made, the next ones 150 steps apart.
    const auto of = [&](std::string_view prefix) {
        std::vector<Play> out;
        for (const Play& p : plays)
            if (p.clip.starts_with(prefix)) out.push_back(p);
        return out;
    };
    struct Creature {
        const char* prefix;
        int madeAt;
        std::vector<std::string> clips;
    };
    // The zombie plays its first clip once and then alternates between the second and third; the
    // wolf alternates between its two from the start.
    const Creature creatures[] = {
        {"zombieSound",
         0,
         {"zombieSound1", "zombieSound2", "zombieSound3", "zombieSound2", "zombieSound3"}},
        {"wolfSound", 1, {"wolfSound1", "wolfSound2", "wolfSound1", "wolfSound2", "wolfSound1"}},
    };
    for (const Creature& c : creatures) {
        const std::vector<Play> p = of(c.prefix);
        // At least five plays must exist before they are indexed below.
        ASSERT_GE(p.size(), 5u) << c.prefix;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(p[i].clip, c.clips[i]) << c.prefix << " " << i;
            // The wolf's third clip, for example, has i = 2 and is due at 1 + 5 + 300 = 306; one
            // step either way is accepted.
            const int due = c.madeAt + 5 + 150 * static_cast<int>(i);
            EXPECT_NEAR(p[i].step, due, 1) << c.prefix << " " << i;
        }
    }
}

TEST_F(CreatureSceneTest, TurretRecordsTurnItAndSwitchItsSet) {
    // "an" carries the way and "a" the attack switch, so way 1 shows turretRight.
    send({{"id", 3}, {"x", 100}, {"y", 102}, {"type", "turret"}, {"an", 1}});
    const GameObject& ways = *visual(3).find("ways");
    EXPECT_EQ(shownChildren(ways), "turretRight");
    // A record with only "a" leaves the way as it was.
    send({{"id", 3}, {"a", 1}});
    EXPECT_EQ(shownChildren(ways), "turretRightA");
    // Both change in one record, and the result must be the plain sprite of the new way.
    send({{"id", 3}, {"an", 3}, {"a", 0}});
    EXPECT_EQ(shownChildren(ways), "turretUp");
}

TEST_F(CreatureSceneTest, GrassTilesShowOneOfThreeVariantsByTheDraw) {
    // The test changes this object's value between records, so the engine has to draw from this
    // very instance.
    FixedRandom random;
    engine->provide<RandomSource>(random);
    struct Row {
        float draw;
        const char* shown;
    };
    // Draws below 1 give the first tile, from 1 up to but not including 2 the second, and from 2
    // on the third, including the upper end 3.
    const Row rows[] = {{0, "grassTile1"},    {0.999f, "grassTile1"}, {1, "grassTile2"},
                        {1.5f, "grassTile2"}, {2, "grassTile3"},      {3, "grassTile3"}};
    int64_t id = 10;
    for (const Row& r : rows) {
        random.value = r.draw;
        // A fresh id per row makes a new tile, and so a new draw.
        send({{"id", id}, {"x", 90}, {"y", 90}, {"type", "grassTile"}});
        frames(1);
        GameObject& v = visual(id);
        std::string shown;
        // Names are joined without a separator, so two variants shown at once would fail the
        // comparison.
        for (const GameObject* c : v.children())
            if (c->activeSelf() && c->name().starts_with("grassTile")) shown += c->name();
        EXPECT_EQ(shown, r.shown) << r.draw;
        ++id;
    }
}

TEST_F(CreatureSceneTest, DamageNumbersLiveByTheirLengthInCharacters) {
    // Russian letters take two bytes each: the lifetime counts characters, not bytes.
    struct Row {
        const char* text;
        float life;
        float shift;
        bool fadesAtOnce;
    };
    // Below 12 characters the number lives 1.35 s, from 12 to 19 it lives 3 s and from 20 on 4 s.
    // Counted in bytes, the first text would reach 12 and wrongly live 3 s. The longer texts also
    // start 2 units to the left.
    const Row rows[] = {
        {"Промах", 1.35f, 0, true},                // 6 characters, 12 bytes
        {"Крит -150", 1.35f, 0, true},             // 9 characters
        {"Критический удар", 3, -2, false},        // 16 characters
        {"Критический урон -1500", 4, -2, false},  // 22 characters
        {"Кровотечение", 3, -2, false},            // exactly 12
        {"Критический урон -15", 4, -2, false},    // exactly 20
        {"Критический урон -1", 3, -2, false},     // 19
    };
    FixedRandom random;
    engine->provide<RandomSource>(random);
    int64_t id = 20;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        send({{"id", id}, {"x", 100}, {"y", 100}, {"type", "tree1"}, {"L", r.text}});
        GameObject* container = objects().listedObject(id);
        GameObject* number = nullptr;
        // The number hangs under the object's container; hidden ones are passed over, since a
        // finished number is switched off and returned to its pool.
        for (GameObject* c : container->children())
            if (c->get<hpDeal>() && c->activeSelf()) number = c;
        ASSERT_NE(number, nullptr);
        hpDeal& deal = *number->get<hpDeal>();
        EXPECT_EQ(deal.hp->text, r.text);
        EXPECT_FLOAT_EQ(deal.disappearTimeLeft, r.life);
        EXPECT_NEAR(number->worldPosition().x, container->worldPosition().x + r.shift, 1e-4);
        frames(2);  // the first step after it is armed is skipped
        // Short texts have already lost some opacity here, while the long ones are still fully
        // opaque.
        EXPECT_EQ(deal.hp->color.a < 1, r.fadesAtOnce);
        const int steps = static_cast<int>(std::lround(r.life / 0.02f));
        // Two frames have run already, so a life of 150 steps is now at 148: still shown and not
        // fully faded. The four frames further down carry it past its end, with room for the
        // skipped first step.
        frames(steps - 4);
        EXPECT_TRUE(number->activeSelf());
        EXPECT_GT(deal.hp->color.a, 0);
        frames(4);
        EXPECT_FALSE(number->activeSelf()) << "back in the pool";
        ++id;
    }
}

}  // namespace
}  // namespace rot::world::test
