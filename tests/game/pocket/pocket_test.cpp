// The "pocket" snapshot: mail badges, the offer, the classic quick slots and hands, the pocket of
// normal mode, gear damage, gems, ticks, and what bad values leave in place.
#include <string>

#include "game/components/item_slot.h"
#include "game/pocket/pocket_module.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// Each test calls start() first to pick the mode, then sends "pocket" messages through the fake
// socket and reads the outcome from the module's scene objects, or from PocketState for values
// that have no picture. A key missing from a message mostly leaves its part of the HUD alone, so
// many tests send a second, smaller message to see what stays.
class PocketTest : public GameSceneTest {
  protected:
    // The language is stored before the boot, so captions come out in English unless a test
    // changes it later.
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
    }
    // The mode hangs on the "classic" key of "playerAdded": it is added only for classic mode and
    // left out otherwise, rather than sent as 0. No "pocket" message goes out here, so a test can
    // still look at the slots as they are before the first snapshot.
    void start(bool classic) {
        bootAndStart();
        welcome();
        Json added{{"unit_id", 7}};
        if (classic) added["classic"] = 1;
        serverSends("playerAdded", added);
    }
    PocketModule& pocket() { return module<PocketModule>(); }
    // The object must carry an ItemSlot. The reference is to the live component, so a test may
    // keep it across messages and see it change in place.
    ItemSlot& slot(const ObjectHandle& o) {
        ItemSlot* s = itemSlotOf(o);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    ui::Image* image(const ObjectHandle& o) {
        return o.get() ? o.get()->get<ui::Image>() : nullptr;
    }
    const PocketState& state() { return *ctl()->find<const PocketState>(); }
    bool refShown() { return isShown(ctl()->objects().refForClassic[11]); }
    // A full "pl" value: an object keyed by slot index as text, not a list. Tests copy it and
    // overwrite one key, so that a single slot differs from the empty state.
    static Json empties() {
        return Json{{"0", {{"t", "empty"}}},
                    {"1", {{"t", "empty"}}},
                    {"2", {{"t", "empty"}}},
                    {"3", {{"t", "empty"}}}};
    }
};

// The order 9, 10, 1, 0 also checks the way back: the "9+" of the second case must give way to
// "1", and zero must both clear the text and hide the badge.
TEST_F(PocketTest, MailBadgesCountToNineThenSayNinePlus) {
    start(false);
    struct Case {
        int mail;
        const char* text;
        bool shown;
    } cases[] = {{9, "9", true}, {10, "9+", true}, {1, "1", true}, {0, "", false}};
    for (const Case& c : cases) {
        serverSends("pocket", Json{{"mail", c.mail}});
        // The same count is shown in two places, each with its own text and its own badge object.
        for (const ObjectHandle* t : {&pocket().mailAmount, &pocket().mailAmount2})
            EXPECT_EQ(textOf(*t), c.text) << c.mail;
        EXPECT_EQ(isShown(pocket().MailButtonNew), c.shown) << c.mail;
        EXPECT_EQ(isShown(pocket().MailButtonNew2), c.shown) << c.mail;
    }
    serverSends("pocket", Json::object());  // an absent key leaves the badges
    EXPECT_FALSE(isShown(pocket().MailButtonNew));
}

TEST_F(PocketTest, TheOfferShowsItsTimeOfDayAndItsBuyButtonOnlyWithTimeLeft) {
    start(false);
    const TestSocketIO::Panels& p = ctl()->panels;
    // 3725 = 1 * 3600 + 2 * 60 + 5, hence 01:02:05.
    serverSends("pocket", Json{{"of", 3725}});
    EXPECT_EQ(textOf(pocket().OfferDealText), "Sale!\n01:02:05");
    EXPECT_EQ(textOf(p.OfferDealTimeLeft), "The offer ends in: 01:02:05");
    EXPECT_TRUE(isShown(pocket().OfferDealButtonObj));
    EXPECT_TRUE(isShown(p.OfferDealBuy));
    // 90000 s is 25 hours. Whole days drop out (90000 - 86400 = 3600), so the text reads 01:00:00
    // and not 25:00:00.
    serverSends("pocket", Json{{"of", 90000}});
    EXPECT_EQ(textOf(pocket().OfferDealText), "Sale!\n01:00:00");
    // Zero is a value, not an absent key: it takes away the buy button in the panel, while the
    // button that opens the offer stays.
    serverSends("pocket", Json{{"of", 0}});
    EXPECT_FALSE(isShown(p.OfferDealBuy));
    EXPECT_TRUE(isShown(pocket().OfferDealButtonObj));
    // No new start is needed: the language is looked up when the message is applied. 61 s gives
    // 00:01:01.
    settings.setString("lang", "RU");
    serverSends("pocket", Json{{"of", 61}});
    EXPECT_EQ(textOf(pocket().OfferDealText), "Распродажа!\n00:01:01");
    EXPECT_EQ(textOf(p.OfferDealTimeLeft), "Осталось времени: 00:01:01");
}

TEST_F(PocketTest, ClassicModeStartsWithEmptyDisplayOnlySlots) {
    start(true);
    // Before any "pl" arrives the slots already have a type but no cell: the ID is -1, and
    // dragging is off.
    for (const ObjectHandle& q : pocket().quickSlots) {
        EXPECT_EQ(slot(q).getType(), "emptyPocket");
        EXPECT_EQ(slot(q).getSlotID(), -1);
        EXPECT_FALSE(slot(q).dragAndDropEnabled());
    }
    EXPECT_EQ(slot(pocket().classicAttackItemSlot).getType(), "emptyHand");
    // The object starts out shown; the first list with nothing but empty entries hides it, as the
    // next test checks.
    EXPECT_TRUE(refShown());
}

TEST_F(PocketTest, QuickSlotsTakeCells91To94AndTheirObjectShowsOnlyOnAChange) {
    start(true);
    serverSends("pocket", Json{{"pl", empties()}});
    EXPECT_FALSE(refShown());
    // Index i stands for cell 91 + i, so index 2 is cell 93. An empty entry gets its cell ID too,
    // unlike the -1 of the start.
    EXPECT_EQ(slot(pocket().quickSlots[2]).getSlotID(), 93);
    EXPECT_EQ(slot(pocket().quickSlots[2]).getType(), "emptyPocket");
    // Shown by hand against the state the module remembers. If the module set the object on each
    // message, the next all-empty list would hide it again.
    show(ctl()->objects().refForClassic[11], true);  // someone else shows it
    serverSends("pocket", Json{{"pl", empties()}});
    EXPECT_TRUE(refShown());  // no change of state: left alone
    // Hidden by hand once more, so that the object can be shown below only by the change from all
    // empty to one filled slot.
    show(ctl()->objects().refForClassic[11], false);

    Json one = empties();
    // "a" is the amount and "u" a list of number pairs; both are optional next to "t".
    one["1"] = {{"t", "medkit"}, {"a", 3}, {"u", Json::array({Json::array({2, 1})})}};
    serverSends("pocket", Json{{"pl", one}});
    EXPECT_TRUE(refShown());
    EXPECT_EQ(slot(pocket().quickSlots[1]).getType(), "medkit");
    EXPECT_EQ(slot(pocket().quickSlots[1]).getAmount(), 3);
    EXPECT_EQ(slot(pocket().quickSlots[1]).getSlotID(), 92);
    serverSends("pocket", Json::object());  // no "pl": slots and object as they were
    EXPECT_EQ(slot(pocket().quickSlots[1]).getType(), "medkit");
    EXPECT_TRUE(refShown());
}

// A bad entry is refused as a whole, even when its "t" is good: the slot keeps its old type. It
// still counts as filled for the shared object, since only a list of readable empty entries hides
// that object.
TEST_F(PocketTest, EntriesThatCannotBeReadLeaveTheirSlotAndCountAsNotEmpty) {
    start(true);
    serverSends("pocket", Json{{"pl", empties()}});
    ASSERT_FALSE(refShown());
    struct Case {
        const char* what;
        Json entry;
    } cases[] = {
        {"no object", 5},
        {"no \"t\"", Json{{"a", 1}}},
        {"\"t\" no text", Json{{"t", 12}}},
        {"\"a\" no number", Json{{"t", "medkit"}, {"a", "3"}}},
        {"\"u\" no list", Json{{"t", "medkit"}, {"u", "x"}}},
    };
    for (const Case& c : cases) {
        // Back to all empty before each case. Otherwise the object would still be shown from the
        // case before, and the check for it below would prove nothing.
        serverSends("pocket", Json{{"pl", empties()}});
        Json pl = empties();
        pl["0"] = c.entry;
        // "m" travels in the same message to show that one bad entry does not stop the rest of the
        // snapshot.
        serverSends("pocket", Json{{"pl", pl}, {"m", 50}});
        EXPECT_EQ(slot(pocket().quickSlots[0]).getType(), "emptyPocket") << c.what;
        EXPECT_TRUE(refShown()) << c.what;
        EXPECT_EQ(textOf(pocket().balanceText), "50") << c.what;  // the rest still applies
    }
    // The log names the slot and the key at fault, which is all there is to go by when the slot
    // simply stays the same.
    EXPECT_TRUE(logged("[pocket] quick slot 0: \"a\" is not a number; the slot stays as it was"));
}

// The fill is "p" / 400, so full durability covers a quarter of the image: 100 gives 0.25, 30
// gives 0.075 and 29.5 gives 0.07375. The red limit is strict: 29.5 is red, 30 is not. A "p" of
// zero, a missing "p" or the type "empty" each give the empty hand, the last even with "p" at 80.
TEST_F(PocketTest, TheHandsFillByDurabilityRedBelowThirty) {
    start(true);
    struct Case {
        Json hands;
        const char* type;
        bool fill;
        float amount;
        Color color;
    } cases[] = {
        {Json{{"t", "axe"}, {"p", 29.5}}, "axe", true, 0.07375f, Color::rgba8(193, 30, 21)},
        {Json{{"t", "axe"}, {"p", 30}}, "axe", true, 0.075f, Color::rgba8(117, 255, 210)},
        {Json{{"t", "axe"}, {"p", 100}, {"a", 1}}, "axe", true, 0.25f, Color::rgba8(117, 255, 210)},
        {Json{{"t", "axe"}, {"p", 0}}, "emptyHand", false, 0, {}},
        {Json{{"t", "axe"}}, "emptyHand", false, 0, {}},
        {Json{{"t", "empty"}, {"p", 80}}, "emptyHand", false, 0, {}},
    };
    for (const Case& c : cases) {
        serverSends("pocket", Json{{"h", c.hands}});
        EXPECT_EQ(slot(pocket().classicAttackItemSlot).getType(), c.type) << c.hands.dump();
        // The hands are for display only: the slot keeps ID -1 whatever it holds.
        EXPECT_EQ(slot(pocket().classicAttackItemSlot).getSlotID(), -1);
        EXPECT_EQ(isShown(pocket().classicAttackFillObj), c.fill) << c.hands.dump();
        // With the fill hidden, its amount and color are not part of the rule, so they are not
        // checked.
        if (!c.fill) continue;
        EXPECT_FLOAT_EQ(image(pocket().classicAttackFill)->fillAmount(), c.amount);
        EXPECT_EQ(image(pocket().classicAttackFill)->color, c.color);
    }
    // Without "t" the hands are not touched, even though "p" alone would be a fair durability.
    serverSends("pocket", Json{{"h", Json{{"p", 50}}}});  // no "t": unchanged
    EXPECT_EQ(slot(pocket().classicAttackItemSlot).getType(), "emptyHand");
}

// In normal mode the item's keys stand at the top level of the message, not under "pl" or "h".
TEST_F(PocketTest, ThePocketOfNormalModeIsAQuickSlotAtCell102) {
    start(false);
    ItemSlot& pocketSlot = slot(pocket().quickItemSlot2);
    // The slot turns into a quick slot with the first item message, not at the start;
    // quickSlotSetUp records that this has been done.
    EXPECT_FALSE(pocketSlot.isQuickSlot());
    serverSends("pocket", Json{{"t", "medkit"}, {"a", 2}, {"tier", 3}, {"p", 40}});
    EXPECT_TRUE(pocketSlot.isQuickSlot());
    EXPECT_FALSE(pocketSlot.dragAndDropEnabled());
    EXPECT_TRUE(pocket().quickSlotSetUp);
    EXPECT_EQ(pocketSlot.getType(), "medkit");
    EXPECT_EQ(pocketSlot.getAmount(), 2);
    EXPECT_EQ(pocketSlot.getSlotID(), 102);
    // An emptied pocket keeps cell 102; only its type changes.
    serverSends("pocket", Json{{"t", "empty"}});
    EXPECT_EQ(pocketSlot.getType(), "emptyPocket");
    EXPECT_EQ(pocketSlot.getSlotID(), 102);
    // "t" is fine here, but the bad "w" rejects the whole item, so the slot stays empty instead of
    // becoming a medkit.
    serverSends("pocket", Json{{"t", "medkit"}, {"w", true}});  // a wrong type: unchanged
    EXPECT_EQ(pocketSlot.getType(), "emptyPocket");
    // The classic slots are not touched outside classic mode.
    serverSends("pocket", Json{{"pl", empties()}});
    // An empty type, not "emptyPocket", shows that the classic slots were never set up in this
    // mode.
    EXPECT_EQ(slot(pocket().quickSlots[0]).getType(), "");
}

TEST_F(PocketTest, GearDamagePicturesAndTheFiveImagesSwitchTogether) {
    start(false);
    const PocketModule& p = pocket();
    // One damaged part is enough to switch on all five images; the undamaged ones then show their
    // "nodmg" picture.
    serverSends("pocket", Json{{"db", 1}});
    EXPECT_EQ(image(p.showDmgBoots)->sprite, "dmgBoots");
    EXPECT_EQ(image(p.showDmgWeap)->sprite, "nodmgWeapon");
    EXPECT_EQ(image(p.showDmgHead)->sprite, "nodmgHead");
    EXPECT_EQ(image(p.showDmgChest)->sprite, "nodmgChest");
    for (const ObjectHandle* i :
         {&p.showDmgWeap, &p.showDmgHead, &p.showDmgChest, &p.showDmgBoots, &p.showDmgPants})
        EXPECT_TRUE(image(*i)->enabled());
    EXPECT_EQ(image(p.showDmgPants)->sprite, "nodmgPants");  // never given a picture here
    // Each picture follows its own flag in both directions: the weapon turns to damaged while the
    // boots go back.
    serverSends("pocket", Json{{"dw", 1}, {"dh", 1}, {"dc", 1}, {"db", 0}});
    EXPECT_EQ(image(p.showDmgWeap)->sprite, "dmgWeapon");
    EXPECT_EQ(image(p.showDmgBoots)->sprite, "nodmgBoots");
    // With one gear key present, the missing ones read as 0 and do not keep their last value. "dh"
    // and "dc" were 1 in the message before, yet everything goes off.
    serverSends("pocket", Json{{"dw", 0}});  // the others absent: not damaged
    for (const ObjectHandle* i :
         {&p.showDmgWeap, &p.showDmgHead, &p.showDmgChest, &p.showDmgBoots, &p.showDmgPants})
        EXPECT_FALSE(image(*i)->enabled());
}

TEST_F(PocketTest, LeaderGemsBalanceAndTicks) {
    start(false);
    // Several unrelated keys share one message, and each is applied on its own. The clan time is
    // only kept as a number in the state.
    serverSends("pocket",
                Json{{"l", 1}, {"g", 12}, {"m", 1500}, {"aa", 1}, {"aR", 0}, {"dcct", 90}});
    EXPECT_TRUE(state().isLeader);
    EXPECT_EQ(state().dailyClanTimeLeft, 90);
    EXPECT_EQ(textOf(pocket().GemsAmount), "12");
    EXPECT_EQ(textOf(pocket().balanceText), "1500");
    EXPECT_TRUE(isShown(pocket().tickAp));
    EXPECT_FALSE(isShown(pocket().tickAr));
    EXPECT_EQ(textOf(pocket().tickTitleAp), "Players");
    EXPECT_EQ(textOf(pocket().tickTitleAm), "Monsters");
    EXPECT_EQ(textOf(pocket().tickTitleAr), "On running");
    serverSends("pocket", Json{{"aM", 1}});  // absent "l" and "aa" leave theirs
    EXPECT_TRUE(state().isLeader);
    EXPECT_TRUE(isShown(pocket().tickAp));
    EXPECT_TRUE(isShown(pocket().tickAm));
    // The bad "g" keeps the old gem count, while "l" and "m" of the same message apply. A sent 0
    // for "l" clears the flag, unlike a missing "l".
    serverSends("pocket", Json{{"l", 0}, {"g", "many"}, {"m", 7}});
    EXPECT_FALSE(state().isLeader);
    EXPECT_EQ(textOf(pocket().GemsAmount), "12");
    EXPECT_EQ(textOf(pocket().balanceText), "7");
    EXPECT_TRUE(logged("[pocket] \"g\" is not a number; taken as absent"));
    // An event without a body must be accepted and leave the balance standing.
    serverSendsNoData("pocket");
    EXPECT_EQ(textOf(pocket().balanceText), "7");
}

}  // namespace
}  // namespace rot::test
