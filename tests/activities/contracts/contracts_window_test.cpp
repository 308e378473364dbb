// Contracts: the panel's buttons, the card screen that "openCards" fills, the cards' staggered
// turn, when the screen may close and its hint, and bad input.
#include "activities/contracts/contracts_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "activities/characters/characters_window.h"
#include "activities/contracts/open_card.h"
#include "game/dialogs/shared_dialogs.h"
#include "tests/activities/activity_fixture.h"

namespace rot::test {
namespace {

using activities::openCard;
using game::isShown;
using game::textOf;

// Drives the card screen through fixed steps of 0.02 s and checks when things happen. An
// "openCards" event puts one openCard per usable entry into cardsOpenList, beside a "frame" child
// that stays, and starts a timer of 1 s plus 0.7 s per card. The cards turn while it runs, and a
// tap closes the screen only after openCardsCloseCan is set. The frame that brings the event
// already runs one step, so times read right after it are one step short. A further event replaces
// the cards, so openCard pointers hold only until then.
constexpr float kStep = 0.02f;

class ContractsWindowTest : public ActivityWindowTest {
  protected:
    activities::ContractsWindow& w() { return module<activities::ContractsWindow>(); }
    static Json cards(std::initializer_list<int> ids) {
        Json l = Json::array();
        for (int id : ids)
            l.push_back(Json{{"id", id}, {"n", "C" + std::to_string(id)}, {"m", 30}});
        return Json{{"l", l}};
    }
    // The cards on the screen, in order (the frame is not one).
    std::vector<openCard*> onScreen() const {
        // The list also holds the frame, which has no openCard component; looking for the
        // component leaves it out without relying on its place.
        std::vector<openCard*> out;
        for (GameObject* c : w_().cardsOpenList->children())
            if (openCard* oc = c->get<openCard>()) out.push_back(oc);
        return out;
    }
    const activities::ContractsWindow& w_() const {
        return *ctl()->module<activities::ContractsWindow>();
    }
    // Rounds to the nearest step, because a float quotient just under a whole number would lose a
    // step if it were cut. 0.5 s is 25 steps and 1.2 s is 60.
    static int stepsFor(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }
};

TEST_F(ContractsWindowTest, CardsTurnOneAfterAnotherAndTheScreenClosesAfterTheLast) {
    struct Case {
        // The list's backing array lives as long as the table because Case is an aggregate. Giving
        // Case a constructor would leave this member pointing at a dead array.
        std::initializer_list<int> ids;
        float closable;  // seconds after the event
    };
    // The times are 1 + 0.7 n seconds for n cards: 1.0 for none, 1.7 for one and 1 + 3.5 = 4.5 for
    // five.
    const Case cases[] = {{{}, 1.0f}, {{4}, 1.7f}, {{0, 1, 2, 3, 7}, 4.5f}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.size());
        serverSends("openCards", cards(c.ids));
        EXPECT_TRUE(isShown(w().cardsOpenObj));
        EXPECT_FALSE(w().openCardsCloseCan);
        EXPECT_NEAR(w().openCardsCloseTimer, c.closable - kStep, 1e-4);
        const std::vector<openCard*> list = onScreen();
        ASSERT_EQ(list.size(), c.ids.size());
        // Each card starts turning at 0.5 + 0.7 k seconds (the event's frame ran one step).
        std::vector<int> started(list.size(), -1);
        // Counting starts at 1 for the step that came with the event. With five cards the turns
        // are expected near steps 25, 60, 95, 130 and 165, and closing near 225. The limit of 1000
        // ends the loop if the screen never becomes closable, and a card that never turned keeps
        // -1 and fails below.
        int step = 1;
        while (!w().openCardsCloseCan && step < 1000) {
            for (size_t k = 0; k < list.size(); ++k)
                if (started[k] < 0 && list[k]->angleValue != 0) started[k] = step;
            frames(1);
            ++step;
        }
        for (size_t k = 0; k < list.size(); ++k)
            EXPECT_NEAR(started[k], stepsFor(0.5f + 0.7f * static_cast<float>(k)), 1) << k;
        EXPECT_NEAR(step, stepsFor(c.closable), 2);
        // A tap now closes it and removes the cards, never the frame.
        tap(w().cardsOpenClose);
        settle();
        EXPECT_FALSE(isShown(w().cardsOpenObj));
        ASSERT_EQ(w().cardsOpenList->childCount(), 1u);
        EXPECT_EQ(w().cardsOpenList->child(0)->name(), "frame");
    }
}

TEST_F(ContractsWindowTest, ACardShowsItsBackFor18StepsThenItsFace) {
    start();
    // The amount 7.9 is cut to 7, not rounded. Id 9 stands for no character and makes a card all
    // the same.
    serverSends("openCards", Json{{"l", Json::array({Json{{"id", 4}, {"n", "Technos"}, {"m", 7.9}},
                                                     Json{{"id", 9}, {"n", "?"}, {"m", 0}}})}});
    std::vector<openCard*> list = onScreen();
    ASSERT_EQ(list.size(), 2u);
    openCard& card = *list[0];
    EXPECT_EQ(textOf(card.charTitle), "Technos");
    EXPECT_EQ(textOf(card.goldenCoinAmount), "+7");
    stepsUntil([&] { return card.angleValue != 0; });
    // The first turning step is done: 17 more show the back.
    for (int k = 1; k < 18; ++k) {
        EXPECT_EQ(card.flippingStage, 1) << k;
        EXPECT_TRUE(isShown(card.questionMark)) << k;
        frames(1);
    }
    EXPECT_EQ(card.flippingStage, 2);
    // 18 steps bring the angle from 0 to -90, which is 5 degrees a step.
    EXPECT_EQ(card.angleValue, -90);
    // The sides change places on the step after -90, when the card has been turned edge-on. The
    // angle then runs back towards 0, so the first step of the second half stands at -85.
    frames(1);
    EXPECT_FALSE(isShown(card.questionMark));
    EXPECT_TRUE(isShown(card.charTitleObj));
    EXPECT_TRUE(isShown(card.charMiniSlot));
    EXPECT_EQ(card.cardRect->transform().localEuler.y, -85);
    EXPECT_EQ(game::colorOf(card.frame), Color::rgba8(255, 3, 0, 255));
    EXPECT_EQ(game::colorOf(card.charMiniSlotImage), Color::rgba8(255, 3, 0, 80));
    // Together with the step above this makes 18, so the second half takes as long as the first,
    // and the whole turn is 36 steps.
    frames(17);
    EXPECT_EQ(card.flippingStage, 3);
    EXPECT_EQ(card.angleValue, 0);
    // Extra steps after the end show that a finished card stays at 0 and adds no second model.
    frames(5);
    EXPECT_EQ(card.cardRect->transform().localEuler.y, 0);
    // The model was made once.
    ASSERT_EQ(card.charMiniSlot->childCount(), 1u);
    EXPECT_EQ(card.charMiniSlot->child(0)->templateName(), "charPrefabTechnos");

    // A card of no character turns over with no model, a black frame and a clear slot.
    openCard& none = *list[1];
    // This card starts 0.7 s after the first, so it needs a wait of its own.
    stepsUntil([&] { return none.flippingStage == 3; });
    EXPECT_EQ(none.charMiniSlot->childCount(), 0u);
    EXPECT_EQ(game::colorOf(none.frame), Color::rgba8(0, 0, 0, 255));
    EXPECT_EQ(game::colorOf(none.charMiniSlotImage), Color::rgba8(0, 0, 0, 0));
    EXPECT_TRUE(logged("[contracts] openCards: a card of no character"));
}

TEST_F(ContractsWindowTest, ATapBeforeTheScreenMayCloseOnlyClicksAndTheHintFadesIn) {
    start("RU");
    serverSends("openCards", cards({1}));
    // The sound count tells an ignored tap from one that never arrived: the screen stays open, but
    // the click is still heard.
    const int sounds = ctl()->clickSoundCount();
    tap(w().cardsOpenClose);
    EXPECT_TRUE(isShown(w().cardsOpenObj));
    EXPECT_EQ(onScreen().size(), 1u);
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
    EXPECT_EQ(textOf(w().cardsOpenText), "Нажмите в любое место, чтобы закрыть окно.");
    EXPECT_EQ(game::colorOf(w().cardsOpenText), Color::rgba8(255, 255, 255, 0));

    stepsUntil([&] { return w().openCardsCloseCan; });
    frames(1);
    // The alpha starts from 0 once the screen may close and rises by 1 a step. 1 + 168 = 169 is
    // one below the limit, and ten more steps leave it at 170, so the hint never becomes fully
    // opaque.
    EXPECT_EQ(w().closeOpenCardsTitleAplha, 1);
    frames(168);
    EXPECT_EQ(w().closeOpenCardsTitleAplha, 169);
    frames(10);
    EXPECT_EQ(w().closeOpenCardsTitleAplha, 170);
    EXPECT_EQ(game::colorOf(w().cardsOpenText), Color::rgba8(255, 255, 255, 170));

    // A new event while the screen is open replaces the cards and starts again.
    serverSends("openCards", cards({2, 3}));
    settle();
    EXPECT_FALSE(w().openCardsCloseCan);
    EXPECT_EQ(w().closeOpenCardsTitleAplha, 0);
    EXPECT_EQ(onScreen().size(), 2u);
    // Two new cards and the frame: the card of the first event is gone.
    EXPECT_EQ(w().cardsOpenList->childCount(), 3u);
}

TEST_F(ContractsWindowTest, ThePanelsButtons) {
    start();
    auto& chars = module<activities::CharactersWindow>();
    ctl()->dialogs().menuOpenButtonClicked();
    tap(w().menuButtonOpenChars);
    EXPECT_TRUE(isShown(w().openContractPanel));
    EXPECT_FALSE(ctl()->dialogs().isMenuOpened);
    EXPECT_EQ(textOf(byName("menuButtonOpenCharsText")), "Contracts");

    tap(w().openContract1Button);
    tap(w().openContract5Button);
    // This button only asks for the list. The panel stays open until the answer comes, so the
    // chances button can still be tapped next.
    tap(w().openContractChars);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"openCard1", "openCard5", "chars"}));
    tap(w().openContractChances);
    EXPECT_TRUE(isShown(w().openContractChancesList));
    tap(w().openContractChances);
    EXPECT_FALSE(isShown(w().openContractChancesList));

    // "chars" closes the panel; the characters window's contracts button opens it again.
    serverSends("chars", Json{{"l", Json::array()}});
    EXPECT_FALSE(isShown(w().openContractPanel));
    // The two windows exclude each other: opening the panel from here has to hide the characters
    // window.
    tap(chars.openContracts2);
    EXPECT_TRUE(isShown(w().openContractPanel));
    EXPECT_FALSE(isShown(chars.newCharsObj));
    tap(w().openContractClose);
    EXPECT_FALSE(isShown(w().openContractPanel));
}

TEST_F(ContractsWindowTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    serverSendsNoData("openCards");
    EXPECT_FALSE(isShown(w().cardsOpenObj));
    serverSends("openCards", Json{{"l", "five"}});
    EXPECT_TRUE(logged("[contracts] openCards: \"l\" is not a list"));
    // An unusable list still opens the screen, with the 1 s timer of an event without cards, so
    // the player can close it.
    EXPECT_TRUE(isShown(w().cardsOpenObj));
    EXPECT_NEAR(w().openCardsCloseTimer, 1.0f - kStep, 1e-4);

    // The text entry is dropped, while the other two become cards. The model follows from the id
    // and not from the name: id 2 gives the Dodger prefab although "n" is a number. 1e300 matches
    // no character, so that card has no prefab.
    serverSends("openCards", Json{{"l", Json::array({"x", Json{{"id", 2}, {"n", 4}, {"m", "lots"}},
                                                     Json{{"id", 1e300}}})}});
    EXPECT_TRUE(logged("a card is not an object"));
    EXPECT_TRUE(logged("\"m\" is not a number"));
    const std::vector<openCard*> list = onScreen();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(textOf(list[0]->goldenCoinAmount), "+0");
    EXPECT_EQ(list[0]->charPrefab, "charPrefabDodger");
    EXPECT_EQ(list[1]->charPrefab, "");
}

}  // namespace
}  // namespace rot::test
