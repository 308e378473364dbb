// The part assembly: which drawing of which part shows for a state, weapon class and facing,
// parts taken from and returned to the pools, the muzzle flash, rolls and vehicles.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/world/avatar/avatar_fixture.h"
#include "world/avatar/part_groups.h"
#include "world/avatar/part_tables.h"

namespace rot::world::test {
namespace {

// A null from a lookup reads as not shown, so a part that was not found fails the expectation
// instead of being dereferenced.
bool shown(GameObject* o) {
    return o && o->activeInHierarchy();
}

// The drawing of facing child `child` in sub-part `sub` of skin group `group`.
GameObject* skinDrawing(const Player_control3& pc, int group, int sub, int child) {
    // The path runs from the skin to the group, the sub-part and the facing: 1, 4, 3 is group 1's
    // drawing for an unarmed run to the left.
    return childOf(childOf(childOf(pc.current_skin_slot.get(), group), sub), child);
}

class AvatarPartsTest : public AvatarTest {
  protected:
    // An avatar facing `vector` (set directly, as the animation tick leaves it).
    Player_control3& facing(int vector, std::string_view weapon = "none", bool own = false) {
        Player_control3& pc = spawn({10, 10, 0}, own);
        pc.updateData(rec({{"w", weapon}}), sock);
        // This sets the facing but is not relied on to redraw: the tests follow it with
        // setAnimationNew() or a frame before they look at drawings.
        pc.setVector(vector);
        return pc;
    }
};

TEST(PartGroups, AFacingPicksItsChildInThePartOrder) {
    // The eight facings 0 to 7 map one to one onto children 0 to 7, though not in the same order:
    // left is facing 2 but child 3, down-right is facing 7 but child 2. Numbers outside the range,
    // here 9 and -1, fall back to child 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 5},
                                         {5, 7}, {6, 4}, {7, 2}, {9, 0}, {-1, 0}};
    for (auto [vector, child] : cases) EXPECT_EQ(vectorToChildIndex(vector), child) << vector;
}

TEST_F(AvatarPartsTest, SkinSubPartsByWeaponClassAndState) {
    struct Case {
        const char* weapon;
        const char* state;
        int group0, group1, group2;
        bool effect;  // the melee weapon's effect shows
    };
    // Group 2 depends on movement alone, 1 when running. Group 0 is 0 just for the unarmed idle
    // figure. Group 1 depends on weapon class and shooting, and a weapon keeps its sub-part
    // whether standing or running: 2 and 3 for "P", 5 and 6 for "AK47". The axe has its numbers
    // the other way round, 8 carried and 7 striking.
    const Case cases[] = {
        {"none", "idle", 0, 0, 0, false},  {"none", "run", 1, 4, 1, false},
        {"none", "shoot", 1, 1, 0, false}, {"none", "run_shoot", 1, 1, 1, false},
        {"P", "idle", 1, 2, 0, false},     {"P", "run", 1, 2, 1, false},
        {"P", "shoot", 1, 3, 0, false},    {"P", "run_shoot", 1, 3, 1, false},
        {"AK47", "idle", 1, 5, 0, false},  {"AK47", "run", 1, 5, 1, false},
        {"AK47", "shoot", 1, 6, 0, false}, {"AK47", "run_shoot", 1, 6, 1, false},
        {"AXE", "idle", 1, 8, 0, false},   {"AXE", "run", 1, 8, 1, false},
        {"AXE", "shoot", 1, 7, 0, true},   {"AXE", "run_shoot", 1, 7, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " " + c.state);
        Player_control3& pc = facing(2, c.weapon);  // left: child 3 of every group
        // The first assembly takes the weapon after the skin's drawings: its effect shows from
        // the next one.
        pc.setAnimationNew(c.state);
        pc.setAnimationNew(c.state);
        EXPECT_TRUE(shown(skinDrawing(pc, 0, c.group0, 3)));
        EXPECT_TRUE(shown(skinDrawing(pc, 1, c.group1, 3)));
        EXPECT_TRUE(shown(skinDrawing(pc, 2, c.group2, 3)));
        EXPECT_EQ(shownDrawings(pc.current_skin_slot), 3) << "one drawing per group";
        // A weapon's children are 0 carried, 1 shooting and 2 the effect. With no weapon held
        // there is no effect to find, and shownDrawings() counts a null part as 0.
        GameObject* effect = childOf(pc.current_weapon_slot.get(), 2);
        EXPECT_EQ(shownDrawings(effect), c.effect ? 1 : 0);
        if (c.effect) {
            EXPECT_TRUE(shown(childOf(effect, 3)));
        }
        // The weapon: carried in idle and run, shooting otherwise.
        const bool shot = std::string_view(c.state).ends_with("shoot");
        EXPECT_TRUE(pc.current_weapon_slotID == "none" ||
                    shown(childOf(childOf(pc.current_weapon_slot.get(), shot ? 1 : 0), 3)));
    }
}

TEST_F(AvatarPartsTest, OtherPartsShowTheirChildForTheState) {
    struct Case {
        const char* weapon;
        const char* state;
        int head, chest, boots;
    };
    // Head and chest use child 0 just for the unarmed idle figure and child 1 otherwise. The boots
    // go by movement, in the opposite sense to skin group 2: 0 when running, 1 when standing.
    const Case cases[] = {
        {"none", "idle", 0, 0, 1}, {"none", "run", 1, 1, 0},    {"none", "shoot", 1, 1, 1},
        {"P", "idle", 1, 1, 1},    {"P", "run_shoot", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " " + c.state);
        Player_control3& pc = facing(7, c.weapon);  // down-right: child 2
        pc.updateData(rec({{"s1", 16}, {"s2", 2}, {"s3", 3}}), sock);
        pc.setAnimationNew(c.state);
        pc.setAnimationNew(c.state);
        EXPECT_TRUE(shown(childOf(childOf(pc.current_head_slot.get(), c.head), 2)));
        EXPECT_TRUE(shown(childOf(childOf(pc.current_chest_slot.get(), c.chest), 2)));
        EXPECT_TRUE(shown(childOf(childOf(pc.current_boots_slot.get(), c.boots), 2)));
        EXPECT_TRUE(shown(childOf(pc.current_head_slot.get(), 2))) << "head 16's extra";
        // Head 16 shows two drawings at once, the one for the state and the extra, while chest and
        // boots show one each.
        EXPECT_EQ(shownDrawings(pc.current_head_slot), 2);
        EXPECT_EQ(shownDrawings(pc.current_chest_slot), 1);
        EXPECT_EQ(shownDrawings(pc.current_boots_slot), 1);
    }
}

TEST_F(AvatarPartsTest, AWeaponGoesBackToItsPoolAndComesBackTheSame) {
    Player_control3& pc = facing(0, "AK47");
    pc.setAnimationNew("idle");
    // A copy of the handle, because the avatar's own one is emptied when the weapon goes; the same
    // object can then be followed into the pool and back.
    const ObjectHandle gun = pc.current_weapon_slot;
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->parent(), pc.weapon_slot.get());

    pc.updateData(rec({{"w", "none"}}), sock);
    pc.setAnimationNew("idle");
    EXPECT_EQ(pc.current_weapon_slotID, "none");
    EXPECT_FALSE(pc.current_weapon_slot);
    EXPECT_EQ(pools->pooledCount("wAK47"), 1u);
    EXPECT_EQ(gun->parent(), &pools->poolingListOfDisabled());
    EXPECT_FALSE(gun->activeSelf());

    pc.updateData(rec({{"w", "AK47"}}), sock);
    pc.setAnimationNew("idle");
    // The same object is expected, not just another "AK47": the pool hands back what was returned,
    // then counts 0.
    EXPECT_EQ(pc.current_weapon_slot, gun);
    EXPECT_EQ(pools->pooledCount("wAK47"), 0u);
    EXPECT_EQ(gun->parent(), pc.weapon_slot.get());
    EXPECT_TRUE(gun->activeSelf());
}

TEST_F(AvatarPartsTest, APartOutsideItsTableHoldsNoneAndTheOldOneStaysInItsPool) {
    struct Case {
        const char* what;
        Json before, after;
        // Points to the slot member to check, so one loop body serves head, weapon and skin;
        // pc.*(c.held) reads it from the case's avatar.
        const ObjectHandle Player_control3::*held;
        const char* pool;
    };
    const Case cases[] = {
        {"head 18", {{"s1", 3}}, {{"s1", 18}}, &Player_control3::current_head_slot, "h3"},
        {"weapon code boat",
         {{"w", "P"}},
         {{"w", "boat"}},
         &Player_control3::current_weapon_slot,
         "wP"},
        {"skin 9", {{"sk", 2}}, {{"sk", 9}}, &Player_control3::current_skin_slot, "sk2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player_control3& pc = facing(0);
        pc.updateData(rec(c.before), sock);
        pc.setAnimationNew("idle");
        const ObjectHandle old = pc.*(c.held);
        ASSERT_TRUE(old);
        pc.updateData(rec(c.after), sock);
        pc.setAnimationNew("idle");
        // The second assembly checks that an empty slot stays empty: the old part must not be
        // taken out of its pool again.
        pc.setAnimationNew("idle");
        EXPECT_FALSE(pc.*(c.held));
        EXPECT_EQ(old->parent(), &pools->poolingListOfDisabled()) << "returned, never re-seated";
        EXPECT_FALSE(old->activeSelf());
        // The pools outlive the single case, but each case uses a pool of its own, so the count of
        // 1 is this case's part.
        EXPECT_EQ(pools->pooledCount(c.pool), 1u);
    }
    Player_control3& pc = facing(0);
    pc.updateData(rec({{"sk", 9}}), sock);
    pc.setAnimationNew("idle");
    EXPECT_EQ(pc.current_skin_slotID, -1);
    EXPECT_TRUE(pc.noSkinChar->activeSelf()) << "no skin: the placeholder";
    pc.updateData(rec({{"w", "bike"}}), sock);
    frames(1);
    EXPECT_EQ(pc.current_bike_slotID, -1) << "a skin outside the table rides no bike";
    EXPECT_FALSE(pc.current_bike_slot);
}

TEST_F(AvatarPartsTest, OnlySkinsZeroAndTwoWearChestsBootsAndEveryHead) {
    Player_control3& pc = facing(0);
    pc.updateData(rec({{"s1", 14}, {"s2", 2}, {"s3", 1}}), sock);
    pc.setAnimationNew("idle");
    const ObjectHandle skin0 = pc.current_skin_slot, head = pc.current_head_slot,
                       chest = pc.current_chest_slot, boots = pc.current_boots_slot;
    ASSERT_TRUE(skin0 && head && chest && boots);

    // Changing to skin 3 gives back skin 0 at once, but chest and boots stay in their slots with
    // nothing drawn. Their pools must therefore still be empty at this point.
    pc.updateData(rec({{"sk", 3}}), sock);
    pc.setAnimationNew("idle");
    EXPECT_EQ(pools->pooledCount("sk0"), 1u);
    EXPECT_EQ(pc.current_skin_slotID, 3);
    EXPECT_NE(pc.current_skin_slot, skin0);
    EXPECT_EQ(pc.current_head_slot, head);
    EXPECT_EQ(shownDrawings(head), 1) << "head 14 stays on skin 3";
    EXPECT_EQ(pc.current_chest_slot, chest);
    EXPECT_EQ(pc.current_boots_slot, boots);
    EXPECT_EQ(shownDrawings(chest) + shownDrawings(boots), 0) << "held but hidden";
    EXPECT_EQ(pools->pooledCount("ch2") + pools->pooledCount("b1"), 0u);

    pc.updateData(rec({{"sk", 0}}), sock);
    pc.setAnimationNew("idle");
    EXPECT_EQ(pools->pooledCount("ch2"), 1u) << "returned when a full outfit is worn again";
    EXPECT_EQ(pools->pooledCount("b1"), 1u);
    EXPECT_EQ(pc.current_skin_slot, skin0) << "skin 0 back from its pool";

    // Heads 13 and 14 are worn on the narrower skins tried here, 14 on skin 3 and 13 on skin 4,
    // while head 5 is refused and leaves customHead at 0.
    pc.updateData(rec({{"sk", 4}, {"s1", 5}}), sock);
    pc.setAnimationNew("idle");
    EXPECT_EQ(pc.customHead, 0) << "head 5 is not worn on skin 4";
    pc.updateData(rec({{"s1", 13}}), sock);
    pc.setAnimationNew("idle");
    EXPECT_EQ(pc.current_head_slotID, 13);
    EXPECT_EQ(shownDrawings(pc.current_head_slot), 1);
}

TEST_F(AvatarPartsTest, TheFlashSwitchesOncePerFacing) {
    Player_control3& pc = facing(2, "P");
    pc.startShooting();
    Animator& flash = *pc.flashA.get();
    // The state passed is "run", yet the sub-parts are 1, 3, 1, those of "run_shoot" with "P" in
    // the table above: the shot just started decides the drawings.
    pc.setAnimationNew("run");
    EXPECT_TRUE(shown(skinDrawing(pc, 0, 1, 3)));
    EXPECT_TRUE(shown(skinDrawing(pc, 1, 3, 3)));
    EXPECT_TRUE(shown(skinDrawing(pc, 2, 1, 3)));
    EXPECT_EQ(flash.currentState(), "pistol-left");
    // The state's name would look the same after a restart, so the entries are counted. Repeating
    // a facing must add none, as re-entering the state would begin the flash again; the turn to 5
    // adds exactly one.
    const int entries = flash.stateEntries();
    pc.setAnimationNew("run");
    pc.setAnimationNew("run");
    EXPECT_EQ(flash.stateEntries(), entries) << "the same facing switches nothing";
    pc.setVector(5);
    pc.setAnimationNew("run");
    EXPECT_EQ(flash.currentState(), "pistol-up-right");
    EXPECT_EQ(flash.stateEntries(), entries + 1);

    // A two-handed gun flashes "gun"; the toxic gun shows its effect instead; neither without a
    // shot.
    for (const char* weapon : {"AK47", "TOXIC"}) {
        SCOPED_TRACE(weapon);
        Player_control3& gun = facing(4, weapon);
        gun.setAnimationNew("shoot");
        // The "shoot" state alone lights nothing; a flash or an effect needs startShooting().
        EXPECT_EQ(gun.flashA->currentState(), "none");
        GameObject* effect = childOf(gun.current_weapon_slot.get(), 2);
        EXPECT_EQ(shownDrawings(effect), 0);
        // Takes effect at once: flash and effect are checked with no assembly or frame after it.
        gun.startShooting();
        const bool toxic = std::string_view(weapon) == "TOXIC";
        EXPECT_EQ(gun.flashA->currentState(), toxic ? "none" : "gun-up");
        EXPECT_EQ(shownDrawings(effect), toxic ? 1 : 0);
    }
}

TEST_F(AvatarPartsTest, ARollShowsItsFigureByFacing) {
    // Four figures serve eight facings: 0 and 4 have their own, 1 to 3 share figure 1, and 5 to 7
    // share figure 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1},
                                         {4, 3}, {5, 2}, {6, 2}, {7, 2}};
    for (auto [vector, child] : cases) {
        SCOPED_TRACE(vector);
        Player_control3& pc = facing(vector);
        pc.updateData(rec({{"iR", 1}}), sock);
        frames(1);
        GameObject* roll = pc.current_roll_slot.get();
        ASSERT_NE(roll, nullptr);
        EXPECT_EQ(shownDrawings(roll), 1);
        EXPECT_TRUE(shown(roll->child(child)));
    }
}

TEST_F(AvatarPartsTest, ABikeOfTypeOneFacingUpThenRightThenOff) {
    Player_control3& pc = facing(4);
    // setAnimation() numbers directions differently from setVector(): here up is 3 and right is 1,
    // while as facings they are 4 and 6. Through the facing order those become children 5 and 4,
    // which expectFacing() is given.
    pc.setAnimation("none", 3);  // facing up
    pc.updateData(rec({{"w", "bike1"}}), sock);
    frames(1);
    GameObject* body = pc.current_bike_slot.get();
    GameObject* rider = pc.current_bike_player.get();
    ASSERT_TRUE(body && rider);
    EXPECT_EQ(body->parent(), pc.bike_slot.get());
    EXPECT_EQ(shownDrawings(pc.current_skin_slot), 0) << "the bike stands in for the body";
    EXPECT_FALSE(pc.shadow->activeSelf() || pc.redShadow->activeSelf());
    auto expectFacing = [&](int child) {
        // Body and rider each have eight facing children that must turn together; checking all of
        // them catches an old facing left on.
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(body->child(i)->activeSelf(), i == child) << i;
            EXPECT_EQ(rider->child(i)->activeSelf(), i == child) << i;
        }
        // The extras are child 2 of each facing, and of their three children the bike of type one
        // shows the one at index 1.
        GameObject* extras = body->child(child)->child(2);
        EXPECT_TRUE(extras->activeSelf());
        EXPECT_FALSE(extras->child(0)->activeSelf());
        EXPECT_TRUE(extras->child(1)->activeSelf());
        EXPECT_FALSE(extras->child(2)->activeSelf());
    };
    expectFacing(5);
    pc.setAnimation("none", 1);  // right
    frames(1);
    expectFacing(4);
    // Asks for the extras' own switch, since the facing above them is off by now and would hide
    // them in any case.
    EXPECT_FALSE(body->child(5)->child(2)->activeSelf()) << "other facings' extras go off";

    pc.updateData(rec({{"w", "AK47"}}), sock);
    frames(1);
    EXPECT_FALSE(pc.current_bike_slot);
    EXPECT_EQ(pc.current_bike_slotID, -1);
    // Getting off brings back the shadows by their stored flags, not both of them, so a red shadow
    // set by "aa" would be kept.
    EXPECT_EQ(pc.shadow->activeSelf(), pc.shadowEnabled);
    EXPECT_EQ(pc.redShadow->activeSelf(), pc.redShadowEnabled);
}

TEST_F(AvatarPartsTest, TheClassicBoatStandsInForTheFigureAndKeepsTheShadowsOff) {
    Player_control3& pc = spawn({10, 10, 0}, false, kClassicPlayerTemplate);
    ASSERT_TRUE(pc.classicBoat && pc.oldCharObjRef);
    // "aa" at 0 asks for the ordinary shadow in the same record that brings the boat, so the boat
    // has to win over it.
    pc.updateData(rec({{"aa", 0}, {"w", "boat"}}), sock);
    frames(1);
    GameObject* boat = pc.classicBoat.get();
    EXPECT_TRUE(boat->activeSelf());
    EXPECT_TRUE(pc.isBoatActive);
    EXPECT_FALSE(pc.oldCharObjRef->activeSelf());
    EXPECT_EQ(shownDrawings(boat), 1);
    frames(5);
    EXPECT_FALSE(pc.shadow->activeSelf()) << "no step brings the shadow back under the boat";

    pc.updateData(rec({{"w", "P"}}), sock);
    frames(1);
    EXPECT_FALSE(boat->activeSelf());
    EXPECT_TRUE(pc.oldCharObjRef->activeSelf());
    EXPECT_TRUE(pc.shadow->activeSelf());

    // The ordinary template has no boat: "boat" shows the drawn figure.
    Player_control3& drawn = spawn({10, 10, 0});
    drawn.updateData(rec({{"w", "boat"}}), sock);
    frames(3);
    // Three drawings, one for each skin group, mean that the whole figure is still there.
    EXPECT_EQ(shownDrawings(drawn.current_skin_slot), 3);
}

TEST_F(AvatarPartsTest, WithoutAPreviewSceneEveryPartIsMadeAndDestroyed) {
    GameObject* root = h.engine().instantiate(kPlayerTemplate);
    Player_control3& pc = *root->find("player")->get<Player_control3>();
    // The flag has to be set before the first record, so the avatar is made by hand and not by
    // spawn(), which would apply a record with the scene.
    pc.isMenuPreview = true;
    pc.justCreated(rec({{"id", 3}, {"sk", 2}, {"s1", 4}, {"s2", 1}, {"s3", 2}, {"w", "DGL"}}),
                   nullptr);
    EXPECT_EQ(pc.current_skin_slotID, 2);
    EXPECT_EQ(pc.current_head_slotID, 4);
    EXPECT_EQ(pc.current_weapon_slotID, "DGL");
    const ObjectHandle skin = pc.current_skin_slot;
    EXPECT_EQ(shownDrawings(skin), 3);
    // The second record swaps the skin and drops the weapon. With no scene there is no pool to
    // give them to, so the old skin's handle must turn empty.
    pc.justCreated(rec({{"sk", 5}, {"w", "none"}}), nullptr);
    frames(1);
    EXPECT_FALSE(skin) << "given up: destroyed";
    EXPECT_EQ(pc.current_skin_slotID, 5);
    // The fixture's pools exist all the while; an empty list shows that the preview put nothing
    // into them.
    EXPECT_TRUE(pools->poolingList.empty());
}

}  // namespace
}  // namespace rot::world::test
