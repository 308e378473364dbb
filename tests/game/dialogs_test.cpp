// Localized texts, the tutorial pointer, the container icon, the tabbed panel, the main menu
// panel, event menu entries and the alert and ok lines.
#include "game/localized_texts.h"
#include "platform/core/transform.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// Checks the text lookup by itself, then the dialogs of a running game scene. The scene tests
// start the scene, act through dialogs(), a button click or a server event, and then read back
// which scene objects are active, where they hang and what text they carry. The dialogs keep state
// between calls, such as the container icon kind, the open menu and the pointer shown last, so the
// order of the steps inside a test matters.
TEST(LocalizedTexts, TwinFirstOutsideEnglishAndEmptyForAMissingKey) {
    const LocalizedTexts t = makeMultiLang();
    EXPECT_EQ(t.size(), 10u);
    EXPECT_EQ(lookupLang(t, "RU", "WeakConnection"), "Обнаружено слабое соединение.");
    EXPECT_EQ(lookupLang(t, "EN", "WeakConnection"), "Weak connection detected.");
    // The twin is an entry of its own under the key with _RU added, so asking for it by name under
    // EN gives the same text that RU gets for the plain key.
    EXPECT_EQ(lookupLang(t, "EN", "WeakConnection_RU"), "Обнаружено слабое соединение.");
    EXPECT_EQ(lookupLang(t, "RU", "nothing"), "");
    EXPECT_EQ(lookupLang(t, "EN", "nothing"), "");
    // Without a twin, RU falls back to the plain entry, so "k" gives "en" and not an empty text.
    LocalizedTexts onlyEnglish{{"k", "en"}};
    EXPECT_EQ(lookupLang(onlyEnglish, "RU", "k"), "en");
}

class DialogsTest : public GameSceneTest {
  protected:
    // Goes through the current controller on each call, so the scene must be booted before it is
    // used.
    const DialogObjects& d() const { return ctl()->dialogs().objects(); }
};

TEST_F(DialogsTest, LangUsesTheLanguageFixedAtStartUp) {
    settings.setString("lang", "RU");
    bootAndStart();
    EXPECT_EQ(ctl()->lang("CantMoveUntilStarted"), "Вы не можете двигаться, пока матч не начался.");
    // Changing the setting after start-up must not switch the texts: the next lookup still gives
    // the Russian line.
    settings.setString("lang", "EN");
    EXPECT_EQ(ctl()->lang("CantMoveUntilStarted"), "Вы не можете двигаться, пока матч не начался.");
    EXPECT_EQ(textOf(d().ConfirmWindowYesText), "Да");
}

TEST_F(DialogsTest, TutorialPointerSitsOnItsButtonOrHidesBoth) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    GameObject& travel = engine->create("travelButton", c.objects().canvas.get());
    // The button stands away from the origin, so the zero position checked below is relative to
    // it: the pointer is moved under the button and does not copy 300, 200.
    travel.rect().anchoredPosition = {300, 200};
    c.panels.tutorialTravelRef = travel.handle();
    c.dialogs().tutorialPointer("left", "travel1");
    GameObject* left = d().tutorialPointerLeft.get();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_EQ(left->parent(), &travel);
    EXPECT_EQ(left->rect().anchoredPosition.x, 0);
    EXPECT_EQ(left->rect().anchoredPosition.y, 0);
    EXPECT_FALSE(isShown(d().tutorialPointerRight));

    // The left pointer is still on from the call before. A call that shows neither pointer has to
    // switch it off as well.
    c.dialogs().tutorialPointer("up", "craft");
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(isShown(d().tutorialPointerRight));
    c.panels.tutorialTravel2Ref = {};  // a button that is gone shows no pointer
    c.dialogs().tutorialPointer("right", "travel2");
    EXPECT_FALSE(isShown(d().tutorialPointerRight));
    c.dialogs().tutorialPointer("right", "elsewhere");
    EXPECT_FALSE(isShown(d().tutorialPointerRight));
}

TEST_F(DialogsTest, HomeZoneInPlayerAddedPointsAtTheThirdTravelButton) {
    bootAndStart();
    GameObject& travel3 = engine->create("travel3", ctl()->objects().canvas.get());
    ctl()->panels.tutorialTravel3Ref = travel3.handle();
    // The test never calls tutorialPointer itself, so this covers the whole way from the server
    // event to the pointer. The button reference has to be in place before the event arrives.
    serverSends("playerAdded", Json{{"homezone", 1}});
    EXPECT_TRUE(isShown(d().tutorialPointerRight));
    EXPECT_EQ(d().tutorialPointerRight.get()->parent(), &travel3);
}

TEST_F(DialogsTest, ContainerIconShowsOneKindAndSkipsTheSameKind) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    auto shown = [&] {
        // The order matches the kind numbers 0 to 3, so kind 2 reads as false, false, true, false.
        return std::vector<bool>{isShown(d().bagIcon), isShown(d().optionIcon),
                                 isShown(d().campfireIcon), isShown(d().bedIcon)};
    };
    // The first call with 0 changes nothing: the scene's own state stays.
    show(d().bedIcon, true);
    c.dialogs().bagIconSet(0);
    // Two icons on at once show that the call was skipped. A real change of kind leaves at most
    // one on.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
    // A new kind sets all four icons, so the bed icon switched on by hand goes off too.
    c.dialogs().bagIconSet(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    c.dialogs().bagIconSet(3);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    // No icon belongs to 9, so all four are hidden, yet the number is stored as given and not
    // clamped.
    c.dialogs().bagIconSet(9);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(c.dialogs().bagIconEnabled, 9);
    c.dialogs().bagIconSet(-1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    // A valid kind still works after numbers that have no icon.
    c.dialogs().bagIconSet(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(DialogsTest, TabbedPanelOpensOnePageAndClosesTheMenu) {
    bootAndStart();
    TestSocketIO& c = *ctl();
    // The menu is opened first, so that opening a page has something to close.
    ASSERT_TRUE(click(d().menuOpenButton));
    EXPECT_TRUE(c.dialogs().isMenuOpened);
    // Shown by hand, so that the clan page has to hide it in favour of the recent clans.
    show(d().clanMembersPanel, true);
    c.dialogs().activateNewInterfacePage("newClans");
    EXPECT_TRUE(isShown(d().newInterfacePanel));
    EXPECT_TRUE(isShown(d().recentClansPanel));
    EXPECT_FALSE(isShown(d().clanMembersPanel));
    EXPECT_FALSE(c.dialogs().isMenuOpened);
    EXPECT_FALSE(isShown(d().menuPanel));

    // Pairs each page name with the address of its object handle. The loop below compares these
    // addresses, so exactly one of the four pages is expected to be on in each round, and each
    // round also has to hide the page of the round before.
    const std::pair<const char*, const ObjectHandle*> pages[] = {
        {"skillslist", &d().newInterfacePageSkillList},
        {"skillsup", &d().newInterfacePageSkillUp},
        {"shop", &d().newInterfacePageShop},
        {"buildEdit", &d().buildTabMenu}};
    for (const auto& [value, page] : pages) {
        SCOPED_TRACE(value);
        c.dialogs().activateNewInterfacePage(value);
        for (const auto& [other, handle] : pages) EXPECT_EQ(isShown(*handle), handle == page);
        EXPECT_FALSE(isShown(d().recentClansPanel));
    }
    // "deal" shows none of the four pages, but the panel around them stays open.
    c.dialogs().activateNewInterfacePage("deal");
    EXPECT_TRUE(isShown(d().newInterfacePanel));
    for (const auto& [value, page] : pages) EXPECT_FALSE(isShown(*page));
    // Earlier clicks may have counted already, so only the difference made by the close button is
    // checked.
    const int sounds = c.clickSoundCount();
    ASSERT_TRUE(click(d().newInterfaceClose));
    EXPECT_FALSE(isShown(d().newInterfacePanel));
    EXPECT_EQ(c.clickSoundCount(), sounds + 1);
}

TEST_F(DialogsTest, MenuButtonTogglesThePanelAndItsIcons) {
    bootAndStart();
    auto state = [&] {
        // The first two belong to the open menu and the last two to the closed one, so the halves
        // must always be opposite.
        return std::vector<bool>{isShown(d().menuPanel), isShown(d().menuIconClose),
                                 isShown(d().nonMenuPanel), isShown(d().menuIconOpen)};
    };
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
    ASSERT_TRUE(click(d().menuOpenButton));
    EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));
    ASSERT_TRUE(click(d().menuOpenButton));
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
    ASSERT_TRUE(click(d().menuOpenButton));
    // Closing by call must end in the same state as a second click, with the flag reset along with
    // the objects.
    ctl()->dialogs().closeMenu();
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
    EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
}

TEST_F(DialogsTest, EventEntryBadgeShowsOnlyACount) {
    bootAndStart();
    // Builds the tree that the method fills: a caption and a badge under the entry, and the count
    // label under the badge. Only the entry's handle is passed in, so the rest is found from
    // there.
    GameObject& entry = engine->create("entry", ctl()->objects().canvas.get());
    GameObject& caption = engine->create("caption", &entry);
    caption.add<ui::Label>();
    GameObject& badge = engine->create("badge", &entry);
    GameObject& count = engine->create("count", &badge);
    count.add<ui::Label>();
    ctl()->dialogs().setEventOpenButton(entry.handle(), "Raffle", 3);
    EXPECT_EQ(textOf(caption.handle()), "Raffle");
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(textOf(count.handle()), "3");
    // A count of 0 hides the badge instead of showing "0".
    ctl()->dialogs().setEventOpenButton(entry.handle(), "Raffle", 0);
    EXPECT_FALSE(badge.activeSelf());
    GameObject& bare = engine->create("bare", ctl()->objects().canvas.get());
    ctl()->dialogs().setEventOpenButton(bare.handle(), "x", 2);  // no children: nothing to fill
}

TEST_F(DialogsTest, AlertAndOkLinesShowAtFullAlphaAndFade) {
    bootAndStart();
    ctl()->dialogs().ShowAlert("Too far");
    ctl()->dialogs().ShowOk("Saved");
    EXPECT_EQ(textOf(ctl()->objects().AlertInfoText), "Too far");
    EXPECT_EQ(textOf(ctl()->objects().AlertOkText), "Saved");
    // Both opacities are read before the next frame, because a single step already lowers them.
    EXPECT_FLOAT_EQ(ctl()->dialogs().alertOpacity, 1);
    EXPECT_FLOAT_EQ(ctl()->dialogs().alertOkOpacity, 1);
    frames(1);
    EXPECT_LT(ctl()->dialogs().alertOpacity, 1);
}

}  // namespace
}  // namespace rot::test
