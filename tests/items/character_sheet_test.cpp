// The character sheet drawn from "inventory": header, rank badge, health bar, stat lines,
// statistics, the owned characters and the picture's pose, its buttons, and bad input.
#include "items/character_sheet.h"

#include <gtest/gtest.h>

#include "game/widgets.h"
#include "game/windows/name_window.h"
#include "platform/ui/graphics.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Turns "inventory" events into a drawn character sheet and reads the result back from the scene
// objects. sheetState() gives a complete event, with() replaces the keys a test varies, and draw()
// delivers it; the helpers then look at active children, image states and the bar's scale. The
// widgets outlive a single event, so what an earlier draw left matters: unreadable values keep it,
// while the character buttons and the weapons are worked out anew. Taps are checked by the
// requests they send or the windows they switch, and the connection must have had its "welcome"
// for a request to leave.
class CharacterSheetTest : public InventoryTest {
  protected:
    items::CharacterSheet& sheet() { return module<items::CharacterSheet>(); }

    // A whole state with every key of the sheet.
    static Json sheetState() {
        // The fractions tell cutting from rounding: a balance of 1250.9 must show as 1250 and a
        // damage of 12.7 as 12.
        Json d = state();
        d.update(Json{{"balance", 1250.9},
                      {"name", "Bob"},
                      {"hp", 80},
                      {"maxhp", 100},
                      {"rank", 7},
                      {"damage", 12.7},
                      {"armor", 30},
                      {"speed", 5},
                      {"ex", 340},
                      {"me", 1000},
                      {"pvp", 3},
                      {"pve", 41},
                      {"sk", 0},
                      {"sks", Json::array({Json{{"i", 0}}})}});
        return d;
    }
    // Works on its own copy of the state, so one base can serve many cases; keys in extra replace
    // those already present and the others stay.
    static Json with(Json d, const Json& extra) {
        d.update(extra);
        return d;
    }
    // The badge shown (1..29), 0 for none.
    int badge() {
        GameObject* ranks = sheet().INVRanks.get();
        int shown = 0;
        // A second active child turns the result into -1, and it stays there for further ones, so
        // two badges at once cannot pass for a valid rank.
        for (size_t k = 0; k < ranks->childCount(); ++k)
            if (ranks->child(k)->activeSelf()) shown = shown ? -1 : static_cast<int>(k) + 1;
        return shown;
    }
    float barScale() { return sheet().inventoryPanelHpValue->transform().localScale.x; }
    // The selected character is marked by switching its button's picture off, so false here means
    // "marked".
    bool imageOn(int id) {
        return sheet().charButtons[static_cast<size_t>(id)]->get<ui::Image>()->enabled();
    }
    // The pose children shown on a picture.
    std::vector<int> posesShown(int id) {
        // The child's index on the picture is the pose number, which makes the order of the
        // children in the layout part of what is tested.
        std::vector<int> out;
        GameObject* p = sheet().charPictures[static_cast<size_t>(id)].get();
        for (size_t k = 0; k < p->childCount(); ++k)
            if (p->child(k)->activeSelf()) out.push_back(static_cast<int>(k));
        return out;
    }
    // Names come out in the order of the weapon table, since weapons and kWeaponNames share their
    // index; expected lists have to follow that order.
    std::vector<std::string> weaponsShown() {
        std::vector<std::string> out;
        for (size_t k = 0; k < sheet().weapons.size(); ++k)
            if (isShown(sheet().weapons[k])) out.push_back(items::kWeaponNames[k]);
        return out;
    }
};

TEST_F(CharacterSheetTest, HeaderStatsAndStatisticsInBothLanguages) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        const bool en = startIn(lang);
        draw(sheetState());
        auto& s = sheet();
        EXPECT_EQ(textOf(s.inventoryPanelBalance), "1250");
        EXPECT_EQ(textOf(s.inventoryPanelNameTitle), "Bob");
        EXPECT_EQ(textOf(s.inventoryStat1Text), en ? "Dmg: 12" : "Урон: 12");
        EXPECT_EQ(textOf(s.inventoryStat2Text), en ? "Armor: 30" : "Броня: 30");
        EXPECT_EQ(textOf(s.inventoryStat3Text), en ? "Speed: 5" : "Скорость: 5");
        EXPECT_EQ(textOf(s.InventoryStatsPersonalValue),
                  en ? "Rank progress (exp): 340/1000\nSurvivors killed: 3\nMonsters killed: 41"
                     : "Прогресс ранга (опыт): 340/1000\nУничтожено выживших: 3\nУничтожено "
                       "монстров: 41");
        // The caption has no Russian text of its own: the layout's stays.
        EXPECT_EQ(textOf(s.ChangeNicknameText), en ? "Change Nickname" : "Сменить никнейм");
    }
}

TEST_F(CharacterSheetTest, RankBadges) {
    struct Case {
        Json rank;
        int badge;
        const char* number;
    };
    // Ranks 1 to 29 have their own badge; anything else gets badge 29 and the difference to 29 as
    // a number. Rank 45 gives 45 - 29 = 16 and rank 0 gives -29. The value 1e12 is first limited
    // to 2147483647, the largest 32-bit int, which leaves 2147483618.
    const Case cases[] = {{1, 1, ""},     {29, 29, ""},   {30, 29, "1"},
                          {45, 29, "16"}, {0, 29, "-29"}, {1e12, 29, "2147483618"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank.dump());
        draw(with(sheetState(), {{"rank", c.rank}}));
        EXPECT_EQ(badge(), c.badge);
        EXPECT_EQ(textOf(sheet().InventoryRankValue), c.number);
    }
    // The badges are the avatars' rank pictures.
    EXPECT_EQ(sheet().INVRanks->child(28)->get<ui::Image>()->sprite, "rank29");
}

TEST_F(CharacterSheetTest, HealthTextAndBar) {
    struct Case {
        Json hp, maxhp;
        const char* text;
        float scale;
    };
    // The text cuts each value to an int, while the bar divides the uncut ones: 99.9 of 100 reads
    // "99/100" but scales to 0.999. The scale is held within 0 and 1, so 150/100 fills the bar and
    // -20/100 empties it. With a maximum of zero or less, 10 health gives a full bar, and 0 of 0
    // an empty one instead of a division by zero. The last row overflows both the division and the
    // int.
    const Case cases[] = {
        {150, 100, "150/100", 1}, {50, 200, "50/200", 0.25f},         {99.9, 100, "99/100", 0.999f},
        {0, 0, "0/0", 0},         {-20, 100, "-20/100", 0},           {10, 0, "10/0", 1},
        {10, -5, "10/-5", 1},     {1e300, 1e-300, "2147483647/0", 1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        draw(with(sheetState(), {{"hp", c.hp}, {"maxhp", c.maxhp}}));
        EXPECT_EQ(textOf(sheet().inventoryPanelHpTag), c.text);
        EXPECT_NEAR(barScale(), c.scale, 1e-5);
        // Health stretches the bar along x alone; a change in y or z would distort it.
        const Vec3 s = sheet().inventoryPanelHpValue->transform().localScale;
        EXPECT_EQ(s.y, 1);
        EXPECT_EQ(s.z, 1);
    }
}

TEST_F(CharacterSheetTest, TheNicknameOfferOpensTheNameWindow) {
    start();
    struct Case {
        Json name;
        const char* shown;
        bool offer;
    };
    // A single space counts as having no name yet and brings the offer, but two spaces are taken
    // as a chosen name. A number is not accepted as a name, and it brings no offer either.
    const Case cases[] = {{"", "", true},
                          {" ", " ", true},
                          {"Bob", "Bob", false},
                          {"  ", "  ", false},
                          {42, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.dump());
        draw(with(sheetState(), {{"name", c.name}}));
        EXPECT_EQ(textOf(sheet().inventoryPanelNameTitle), c.shown);
        EXPECT_EQ(isShown(sheet().ChangeNicknameObj), c.offer);
    }
    draw(with(sheetState(), {{"name", ""}}));
    // The name window serves more than one purpose and tells them apart by this field, so it
    // starts on another value to show that the tap itself sets "nickname".
    ctl()->panels.saveWindowType = "clan";
    const int sounds = ctl()->clickSoundCount();
    tap(sheet().ChangeNicknameButton);
    EXPECT_TRUE(isShown(module<game::NameWindow>().saveNicknamePanel));
    EXPECT_EQ(ctl()->panels.saveWindowType, "nickname");
    EXPECT_FALSE(isShown(inv().InventoryPanel));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
}

TEST_F(CharacterSheetTest, OwnedCharactersAndTheSelectedOne) {
    struct Case {
        std::vector<int> owned;
        int sk;
        std::vector<int> buttons;
        int marked;   // -1: none
        int picture;  // the one picture shown
    };
    // Owned ids 9 and -1 get no button. Selecting 9 therefore marks nothing, and the picture falls
    // back to the first character, 0; in the last row the bad id is passed over and 7 is still
    // found and marked.
    const Case cases[] = {
        {{0, 5}, 5, {0, 5}, 5, 5},
        {{0, 5, 9}, 9, {0, 5}, -1, 0},
        {{3, -1, 7}, 7, {3, 7}, 7, 7},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sk);
        Json sks = Json::array();
        for (int i : c.owned) sks.push_back(Json{{"i", i}});
        draw(with(sheetState(), {{"sks", sks}, {"sk", c.sk}}));
        // Going through all ids, not just the owned ones, also catches a button, mark or picture
        // left over from the case before.
        for (int id = 0; id < game::kCharCount; ++id) {
            SCOPED_TRACE(id);
            const bool listed =
                std::find(c.buttons.begin(), c.buttons.end(), id) != c.buttons.end();
            EXPECT_EQ(isShown(sheet().charButtons[id]), listed);
            EXPECT_EQ(imageOn(id), id != c.marked);
            EXPECT_EQ(isShown(sheet().charPictures[id]), id == c.picture);
        }
    }
    EXPECT_EQ(sheet().charButtons[5]->name(), "skKibela");
}

TEST_F(CharacterSheetTest, ACharacterTapSendsSelectCharOnlyWhileConnected) {
    start();
    Json sks = Json::array({Json{{"i", 0}}, Json{{"i", 6}}});
    draw(with(sheetState(), {{"sks", sks}}));
    tap(sheet().charButtons[6]);
    // "id" is the character and "i" its position in the "sks" list just drawn: character 6 stands
    // second there, so its position is 1.
    EXPECT_EQ(sent("selectChar"), (std::vector<Json>{Json{{"id", 6}, {"i", 1}}}));
    // The next state carries the new selection.
    draw(with(sheetState(), {{"sks", sks}, {"sk", 6}}));
    EXPECT_FALSE(imageOn(6));
    EXPECT_TRUE(isShown(sheet().charPictures[6]));

    // A scene that never had its "welcome": nothing is sent.
    bootAndStart();
    // Clears what was emitted so far, so that the empty list below speaks of this scene's tap
    // alone.
    socket().clearEmits();
    inv().ShowInventory();
    draw(with(sheetState(), {{"sks", sks}}));
    tap(sheet().charButtons[6]);
    EXPECT_TRUE(sent("selectChar").empty());
}

TEST_F(CharacterSheetTest, PosesOfTheHandsItem) {
    struct Case {
        const char* hands;
        std::vector<int> poses;
        std::vector<std::string> weapons;
    };
    // The item in the hands decides both the pose and the weapon objects. "bike" and "empty" share
    // pose 0 and show no weapon, "toxic" needs two objects at once, and "medkit" has no pose at
    // all, so no child of the picture is active.
    const Case cases[] = {
        {"rod", {3}, {"weaponROD"}},
        {"glock", {1}, {"weaponP"}},
        {"bike", {0}, {}},
        {"empty", {0}, {}},
        {"toxic", {2}, {"weaponTOXIC", "weaponToxicBack"}},
        {"medkit", {}, {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hands);
        // Character 2 is both owned and selected, so its picture is the one in use when
        // posesShown(2) reads the poses.
        Json d = with(sheetState(), {{"sk", 2}, {"sks", Json::array({Json{{"i", 2}}})}});
        d["charSlots"]["hands"] = item(c.hands);
        draw(d);
        EXPECT_EQ(posesShown(2), c.poses);
        EXPECT_EQ(weaponsShown(), c.weapons);
    }
    // Weapons go with the next event, before its pose.
    Json d = sheetState();
    d["charSlots"]["hands"] = item("awp");
    draw(d);
    EXPECT_EQ(weaponsShown(), (std::vector<std::string>{"weaponAWP"}));
    // With no slots in the event there is no hands item to choose a pose from, yet the weapon of
    // the previous draw must still disappear.
    d.erase("charSlots");
    draw(d);
    EXPECT_TRUE(weaponsShown().empty());
    EXPECT_TRUE(posesShown(0).empty());
}

TEST_F(CharacterSheetTest, TheStatisticsFoldOnEveryDrawnEvent) {
    start();
    draw(sheetState());
    auto& s = sheet();
    EXPECT_FALSE(isShown(s.inventoryStatsBlock));
    tap(s.inventoryStatsOpen);
    EXPECT_TRUE(isShown(s.inventoryStatsBlock));
    EXPECT_TRUE(isShown(s.inventoryStatsLine));
    draw(with(sheetState(), {{"open", 0}}));  // drawn: the window is shown
    EXPECT_FALSE(isShown(s.inventoryStatsBlock));
    EXPECT_FALSE(isShown(s.inventoryStatsLine));
    // The button toggles: from the folded state that the draw left, two taps open the block and
    // close it again.
    tap(s.inventoryStatsOpen);
    tap(s.inventoryStatsOpen);
    EXPECT_FALSE(isShown(s.inventoryStatsBlock));
    // Leaves the block open before the window is hidden, so that a wrongly drawn event would show
    // by folding it.
    tap(s.inventoryStatsOpen);
    inv().HideInventory();
    draw(with(sheetState(), {{"open", 0}}));  // not drawn: the window is hidden
    EXPECT_TRUE(isShown(s.inventoryStatsBlock));
}

TEST_F(CharacterSheetTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    // A good event first, so that the values described below as kept have something to be kept
    // from, and button 1 is on before the bad list drops it.
    draw(with(sheetState(), {{"sks", Json::array({Json{{"i", 1}}, Json{{"i", 4}}})}, {"sk", 4}}));
    // Four kinds of list entry: a plain string, a record whose id is text, a bare number and,
    // last, a usable record that must survive its neighbours.
    Json bad = with(sheetState(), {{"sks", Json::array({"x", Json{{"i", "2"}}, 5, Json{{"i", 3}}})},
                                   {"sk", "four"},
                                   {"rank", "high"},
                                   {"hp", "lots"}});
    // Missing keys are a separate case from malformed ones: the balance and the statistics text
    // keep what the first event wrote.
    bad.erase("balance");
    bad.erase("ex");
    draw(bad);
    auto& s = sheet();
    EXPECT_TRUE(isShown(s.charButtons[3]));  // the good entry
    EXPECT_FALSE(isShown(s.charButtons[1]));
    EXPECT_TRUE(logged("\"sks\" entry 0 names no character"));
    EXPECT_TRUE(logged("\"sks\" entry 2 names no character"));
    EXPECT_TRUE(logged("\"sk\" is not a number"));
    EXPECT_TRUE(logged("\"rank\" is not a number"));
    EXPECT_TRUE(logged("\"hp\" or \"maxhp\" is not a number"));
    EXPECT_TRUE(isShown(s.charPictures[0]));  // an unreadable "sk": the first picture
    EXPECT_EQ(badge(), 7);                    // kept
    EXPECT_NEAR(barScale(), 0.8f, 1e-5);      // kept
    EXPECT_EQ(textOf(s.inventoryPanelBalance), "1250");
    EXPECT_EQ(textOf(s.InventoryStatsPersonalValue).substr(0, 26), "Rank progress (exp): 340/1");
    EXPECT_EQ(textOf(s.inventoryStat1Text), "Dmg: 12");  // the rest drawn
    // A value that is no list leaves the buttons alone, so button 3 from the previous event is
    // still shown.
    draw(with(sheetState(), {{"sks", 3}}));
    EXPECT_TRUE(logged("\"sks\" is not a list"));
    EXPECT_TRUE(isShown(s.charButtons[3]));
}

}  // namespace
}  // namespace rot::test
