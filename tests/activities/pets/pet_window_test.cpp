// The pet window drawn from "pet": the main menu closing, the look rows and their request, the two
// states, kinds, stats in both languages, upgrade prices, the buttons' tasks, and bad input.
#include "activities/pets/pet_window.h"

#include <gtest/gtest.h>

#include "game/components/button_with_id.h"
#include "game/dialogs/shared_dialogs.h"
#include "tests/activities/quests/quests_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Nothing is started here: each test calls start() itself, because some choose the language or
// need to be unconnected.
class PetWindowTest : public QuestsTest {
  protected:
    activities::PetWindow& pets() { return module<activities::PetWindow>(); }
    // A complete message for a bought pet; s is the kind, which picks the look and the name. The
    // values are picked to show conversions: 90.7 must lose its fraction, "regen" is text and is
    // shown as sent, and the levels 0, 1 and 10 give three different prices.
    static Json owned(int s = 2) {
        return Json{
            {"l", Json::array({Json{{"n", "Rex"}, {"i", 11}}, Json{{"n", "Tom"}, {"i", 12}}})},
            {"open", 1},
            {"bought", 1},
            {"s", s},
            {"hp", 90.7},
            {"maxhp", 120},
            {"dmg", 15},
            {"regen", "1.25"},
            {"up1", 0},
            {"up2", 1},
            {"up3", 10}};
    }
    // Sets the panel and the flag together, as they are separate pieces of state. Tests use it to
    // see that a "pet" message closes the menu, or to reach the button inside it.
    void openMenu() {
        game::show(ctl()->dialogs().objects().menuPanel, true);
        ctl()->dialogs().isMenuOpened = true;
    }
};

TEST_F(PetWindowTest, AnOwnedPetIsDrawnInBothLanguages) {
    struct Case {
        const char* lang;
        const char* kind;
        const char* stats;
        const char* level3;
        const char* looks;
    };
    const Case cases[] = {
        {"EN", "Predator", "Health: 90/120\n\rDamage: 15\n\rRegeneration: 1.25/sec.",
         "Current level: 10", "Pet's view"},
        {"RU", "Хищник", "Здоровье: 90/120\n\rУрон: 15\n\rРегенерация: 1.25 в сек.",
         "Текущий уровень: 10", "Образ питомца"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The scene starts anew for each language, and the module is fetched after that, so no
        // reference from the previous round is used.
        start(true, c.lang);
        auto& p = pets();
        openMenu();
        serverSends("pet", owned());
        EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
        EXPECT_TRUE(isShown(p.PetPanel));
        EXPECT_TRUE(isShown(p.petsYesPet));
        EXPECT_FALSE(isShown(p.petsNoPet));
        EXPECT_FALSE(isShown(p.dogview1));
        EXPECT_TRUE(isShown(p.dogview2));
        EXPECT_FALSE(isShown(p.dogview3));
        EXPECT_EQ(textOf(p.petStatsTitleText), c.kind);
        // Health is cut from 90.7 to 90. The lines are joined by "\n\r", in that order, and the
        // comparison is exact.
        EXPECT_EQ(textOf(p.petStatsText), c.stats);
        EXPECT_EQ(textOf(p.petUpgrade3CurrentLvlText), c.level3);
        EXPECT_EQ(textOf(p.listOfPetsText), c.looks);
        // Prices: level x 125.
        EXPECT_EQ(textOf(p.petsUpgradeHP), "0");
        EXPECT_EQ(textOf(p.petsUpgradeDMG), "125");
        EXPECT_EQ(textOf(p.petsUpgradeREGEN), "1250");
    }
    // English captions; Russian keeps the window's own.
    start(true, "EN");
    // These captions are not handles of the window, so they are looked up by name below the
    // canvas. The start just above is needed because the loop ended in Russian.
    GameObject* canvas = ctl()->objects().canvas.get();
    EXPECT_EQ(textOf(canvas->findDeep("petUpgrade2DescText")->handle()),
              "Increases damage by 3 units.");
    EXPECT_EQ(textOf(canvas->findDeep("petCallButtonText")->handle()), "Activate\n/\nDeactivate");
}

TEST_F(PetWindowTest, LookRowsAreMadeAgainAndSendTheirLookOnlyWhileConnected) {
    start(false, "EN");
    auto& p = pets();
    serverSends("pet", owned());
    // The same message twice: if the old rows were not removed there would be four instead of two.
    serverSends("pet", owned());
    frames(1);  // destroyed rows go at the end of the frame
    GameObject* content = p.listOfPetsContent.get();
    ASSERT_EQ(content->childCount(), 2u);
    EXPECT_EQ(textOf(content->child(1)->child(0)->handle()), "Tom");
    auto* b = content->child(1)->get<game::buttonWithID>();
    // The row's ID is the entry's "i", not its position: the second row has 12, not 1.
    EXPECT_EQ(b->ID, 12);
    EXPECT_EQ(b->taskName, "sPet");
    tap(content->child(1)->handle());
    EXPECT_TRUE(socket().emitsNamed("sPet").empty());
    welcome();
    tap(content->child(1)->handle());
    const auto sent = socket().emitsNamed("sPet");
    // Exactly one request: the press made before the welcome was dropped, not queued for later.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, (Json{{"id", 12}}));
}

TEST_F(PetWindowTest, OpenNoPetAndUnknownKinds) {
    start();
    auto& p = pets();
    serverSends("pet", owned(3));
    // Hidden by hand, so the next message can prove that it does not open the window.
    game::show(p.PetPanel, false);
    // "open" 0 redraws without showing.
    Json quiet = owned(1);
    quiet["open"] = 0;
    serverSends("pet", quiet);
    EXPECT_FALSE(isShown(p.PetPanel));
    EXPECT_EQ(textOf(p.petStatsTitleText), "Shepherd");
    // No pet: the offer shows, the rest stays as drawn.
    serverSends("pet",
                Json{{"l", Json::array()}, {"open", 1}, {"bought", 0}, {"s", 2}, {"up1", 4}});
    EXPECT_TRUE(isShown(p.PetPanel));
    EXPECT_TRUE(isShown(p.petsNoPet));
    EXPECT_FALSE(isShown(p.petsYesPet));
    EXPECT_TRUE(isShown(p.dogview1));
    // The level 4 sent with "bought" 0 would give 4 x 125 = 500. The price still reads "0" from
    // the message before, so the fields of a pet are not drawn without one; the look stays at kind
    // 1 for the same reason.
    EXPECT_EQ(textOf(p.petsUpgradeHP), "0");
    // Kind 4: no look, the last name kept.
    serverSends("pet", owned(4));
    EXPECT_FALSE(isShown(p.dogview1) || isShown(p.dogview2) || isShown(p.dogview3));
    EXPECT_EQ(textOf(p.petStatsTitleText), "Shepherd");
}

TEST_F(PetWindowTest, TheButtonsSendTheirTasks) {
    start();
    auto& p = pets();
    serverSends("pet", owned());
    // Pairs of a button's handle and the task it must send. The pointers lead into the module, so
    // the scene must not be started again while they are in use.
    const std::pair<const ObjectHandle*, const char*> buttons[] = {
        {&p.PetCallButton, "callPet"},
        {&p.PetUpgradeHPTake, "updatePet1"},
        {&p.PetUpgradeDMGTake, "updatePet2"},
        {&p.PetUpgradeREGENTake, "updatePet3"}};
    std::vector<std::string> expected;
    for (const auto& [button, task] : buttons) {
        tap(*button);
        expected.push_back(task);
    }
    // The quick call on the HUD, the opener in the main menu, the offer's buy button.
    serverSends("HUD", Json{{"d", 1}});
    tap(p.callPetQuick);
    expected.push_back("callPet");
    // The opener is a child of the menu panel, and the "pet" message had closed that menu, so it
    // is opened again before the press.
    openMenu();
    EXPECT_EQ(p.PetButton.get()->parent(), ctl()->dialogs().objects().menuPanel.get());
    tap(p.PetButton);
    expected.push_back("openPet");
    // The buy button belongs to the offer, which shows when "bought" is 0.
    serverSends("pet", Json{{"bought", 0}});
    tap(p.PetBuyButton);
    expected.push_back("buyPet");
    EXPECT_EQ(tasks(), expected);
    tap(p.PetCloseButton);
    EXPECT_FALSE(isShown(p.PetPanel));
    // Eight presses: four in the window, then the quick call, the opener, the buy button and the
    // close button.
    EXPECT_EQ(ctl()->clickSoundCount(), 8);
}

TEST_F(PetWindowTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    auto& p = pets();
    openMenu();
    // Even a message without data closes the main menu, but the pet window does not open.
    serverSendsNoData("pet");
    EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
    EXPECT_FALSE(isShown(p.PetPanel));
    // A good message first, so that leftovers from it would be visible in the checks after the bad
    // one.
    serverSends("pet", owned());
    logLines.clear();
    serverSends("pet", *parseJson(R"({"l":[{"n":5},{"n":"x","i":"7"}],"bought":1,"s":1,
        "hp":"full","maxhp":1e39,"dmg":null,"regen":2,"up1":2e9,"up2":-1,"up3":1e39})"));
    EXPECT_TRUE(logged("\"hp\" is no number"));
    EXPECT_TRUE(logged("\"regen\" is no text"));
    EXPECT_TRUE(logged("a look without an id"));
    // Each bad value has its own fallback: text and null count as 0, 1e39 stops at the int
    // maximum, and a "regen" that is no text leaves its place empty.
    EXPECT_EQ(textOf(p.petStatsText), "Health: 0/2147483647\n\rDamage: 0\n\rRegeneration: /sec.");
    // The price needs more than 32 bits: 2000000000 x 125 = 250000000000.
    EXPECT_EQ(textOf(p.petsUpgradeHP), "250000000000");
    EXPECT_EQ(textOf(p.petsUpgradeDMG), "-125");
    // 1e39 is first held at 2147483647 and then multiplied by 125. A negative level, as in the
    // line above, is not raised to zero.
    EXPECT_EQ(textOf(p.petsUpgradeREGEN), "268435455875");
    // Without "bought" the window keeps what it showed.
    logLines.clear();
    serverSends("pet", Json{{"l", Json::array()}, {"s", 3}});
    EXPECT_TRUE(logged("needs a number \"bought\""));
    // Kind 3 in that message is not applied: the look of kind 1 is still the one shown.
    EXPECT_TRUE(isShown(p.dogview1));
}

}  // namespace
}  // namespace rot::test
