// Fishing in the game scene: the snapshot's fishing rows, starting a catch, the catch step's
// marker, progress, ends and reports, the fish zone's targets, the hold tip, the buttons' tasks,
// the catalogue, and bad input.
#include "activities/fishing/fishing_module.h"

#include <gtest/gtest.h>

#include "game/components/small_widgets.h"
#include "game/widgets.h"
#include "platform/ui/graphics.h"
#include "tests/activities/activities_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

class FishingTest : public ActivitiesTest {
  protected:
    void SetUp() override {
        ActivitiesTest::SetUp();
        start();
    }
    activities::FishingModule& f() { return module<activities::FishingModule>(); }
    void snapshot(Json d) { serverSends("HUD", std::move(d)); }
    // A fish on the line that bites, and a catch started on it.
    // (A first snapshot with both hides the bite again: "fish" comes after "fbite".)
    void biteAndStart(int id = 7) {
        snapshot(Json{{"fish", id}, {"rod", 1}});
        snapshot(Json{{"fish", id}, {"fbite", 1}, {"rod", 1}});
        tap(f().fishingStartProcessButton);
    }
    void hold(bool pressed) { f().fishingButtonScript->buttonPressed = pressed; }
    float markerX() { return f().fishingProcessLine.get()->rect().anchoredPosition.x; }
    float barX() { return f().fishingProcessBar.get()->rect().anchoredPosition.x; }
    void placeBar(float x) { f().fishingProcessBar.get()->rect().anchoredPosition = {x, 0}; }
    std::string okLine() { return textOf(ctl()->objects().AlertOkText); }
    // Keeps the fish zone still: its target is where it stands and no new one is drawn.
    void pinBar(float x) {
        placeBar(x);
        f().fishingVectorTarget = {x, 0};
        f().fishingVectorTargetDistance = 0;
    }
    // The marker on the still fish and the bar nearly full: the next step wins.
    void winNextStep() {
        f().fishingProcessProgress = 0.9995f;
        pinBar(0);
        f().fishingProcessLine.get()->rect().anchoredPosition.x = 0;
        frames(1);
    }
};

TEST_F(FishingTest, SnapshotRowsSwitchTheFishingScreen) {
    auto& m = f();
    EXPECT_FALSE(isShown(m.fishingModeCanvas));
    snapshot(Json{{"fish", 3}, {"fD", 2}, {"rod", 1}});
    EXPECT_EQ(m.fishingID, 3);
    EXPECT_EQ(m.fishingDifficulty, 2);
    EXPECT_TRUE(isShown(m.fishingModeCanvas));
    EXPECT_FALSE(isShown(m.normalModeCanvas));
    EXPECT_TRUE(isShown(m.fishingButtonObj));
    EXPECT_FALSE(isShown(m.fishingStartProcessObj));
    EXPECT_FALSE(isShown(m.fishingProcess));

    // The bite, then a catch; a new id with the screen shown keeps the catch running.
    snapshot(Json{{"fish", 3}, {"fbite", 1}});
    EXPECT_TRUE(isShown(m.fishingStartProcessObj));
    tap(m.fishingStartProcessButton);
    ASSERT_TRUE(m.fishingProcessStarted);
    snapshot(Json{{"fish", 4}});
    EXPECT_EQ(m.fishingID, 4);
    EXPECT_TRUE(m.fishingProcessStarted);
    EXPECT_TRUE(isShown(m.fishingProcess));
    EXPECT_TRUE(isShown(m.fishingStartProcessObj));  // no bite, but a catch runs
    EXPECT_FALSE(isShown(m.fishingButtonObj));

    // Leaving fishing: the catch stops unreported, the normal controls return, "fD" stays.
    snapshot(Json::object());
    EXPECT_FALSE(m.fishingProcessStarted);
    EXPECT_EQ(m.fishingID, -1);
    EXPECT_FALSE(isShown(m.fishingModeCanvas));
    EXPECT_TRUE(isShown(m.normalModeCanvas));
    EXPECT_EQ(m.fishingDifficulty, 2);
    EXPECT_TRUE(socket().emitsNamed("fishOk").empty());
    EXPECT_TRUE(tasks().empty());

    // A new fish while the screen is hidden resets the catch panels.
    game::show(m.fishingProcess, true);
    snapshot(Json{{"fish", 5}});
    EXPECT_FALSE(isShown(m.fishingProcess));
}

TEST_F(FishingTest, BadValuesAreLoggedAndChangeNothing) {
    auto& m = f();
    snapshot(Json{{"fish", 3}, {"fD", 3}});
    for (const Json& bad : {Json("x"), Json::array(), Json(nullptr)}) {
        SCOPED_TRACE(bad.dump());
        logLines.clear();
        snapshot(Json{{"fish", bad}, {"fD", bad}});
        EXPECT_TRUE(logged("[fishing] \"fish\" is not a number"));
        EXPECT_EQ(m.fishingID, 3);
        EXPECT_EQ(m.fishingDifficulty, 3);
        EXPECT_TRUE(isShown(m.fishingModeCanvas));
    }
    // A huge id saturates instead of overflowing.
    snapshot(Json{{"fish", 1e30}});
    EXPECT_EQ(m.fishingID, INT32_MAX);
}

TEST_F(FishingTest, StartNeedsAFishNotYetPlayed) {
    auto& m = f();
    // Before any "fish" both ids are -1: nothing starts, but the button still clicks.
    const int clicksBefore = ctl()->clickSoundCount();
    ASSERT_TRUE(game::click(m.fishingStartProcessButton));
    frames(1);
    EXPECT_FALSE(m.fishingProcessStarted);
    EXPECT_EQ(ctl()->clickSoundCount(), clicksBefore + 1);

    biteAndStart(7);
    ASSERT_TRUE(m.fishingProcessStarted);
    EXPECT_NEAR(m.fishingProcessProgress, 0.25f - 0.001f, 1e-6);  // one step off the fish
    EXPECT_TRUE(isShown(m.fishingProcess));
    EXPECT_EQ(okLine(), "Tip: hold the fishing button.");
    // Lose it: the same fish cannot be played again; a new id can.
    m.fishingProcessProgress = 0;
    pinBar(200);
    frames(1);
    ASSERT_FALSE(m.fishingProcessStarted);
    tap(m.fishingStartProcessButton);
    EXPECT_FALSE(m.fishingProcessStarted);
    snapshot(Json{{"fish", 8}, {"fbite", 1}});
    tap(m.fishingStartProcessButton);
    EXPECT_TRUE(m.fishingProcessStarted);
    EXPECT_FLOAT_EQ(markerX(), -1.25f);  // started at 0, one step without holding
}

TEST_F(FishingTest, MarkerFollowsTheHoldButtonWithinItsReach) {
    auto& m = f();
    biteAndStart();
    pinBar(-200);
    m.fishingProcessProgress = 0.9f;  // stays running through the run below
    hold(true);
    frames(4);
    EXPECT_FLOAT_EQ(markerX(), 1.25f * 4 - 1.25f);  // the start's own step released
    m.fishingProcessLine.get()->rect().anchoredPosition.x = 219.5f;
    frames(1);
    EXPECT_FLOAT_EQ(markerX(), 220);
    hold(false);
    m.fishingProcessLine.get()->rect().anchoredPosition.x = -219.5f;
    frames(1);
    EXPECT_FLOAT_EQ(markerX(), -220);
}

TEST_F(FishingTest, ProgressOnAndOffTheFishAndItsExactBounds) {
    auto& m = f();
    biteAndStart();
    struct Case {
        float bar, marker, before, after;
        bool running;
        Color zone;
    };
    const Color on = Color::rgba8(120, 195, 65, 255), off = Color::rgba8(195, 120, 65, 255);
    // The marker moves -1.25 first (not held), then the distance is taken.
    const Case cases[] = {
        {0, 1.25f, 0.5f, 0.502f, true, on},      // on the fish
        {70, 1.25f, 0.5f, 0.499f, true, off},    // exactly 70 away is off
        {69, 1.25f, 0.5f, 0.502f, true, on},     // 69 away is on
        {200, 1.25f, 0.001f, 0, true, off},      // reaches exactly 0: still running
        {0, 1.25f, 1.0f - 0.002f, 1, true, on},  // reaches exactly 1: still running
        {200, 1.25f, 0.0005f, 0, false, off},    // below 0: lost
        {0, 1.25f, 0.9995f, 1, false, on},       // above 1: caught
    };
    // The bounds are reached exactly in 32-bit floats.
    ASSERT_EQ((1.0f - 0.002f) + 0.002f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        m.fishingProcessStarted = true;
        m.fishingResult.clear();
        m.fishingProcessProgress = c.before;
        pinBar(c.bar);
        m.fishingProcessLine.get()->rect().anchoredPosition.x = c.marker;
        frames(1);
        EXPECT_NEAR(m.fishingProcessProgress, c.after, 1e-6);
        EXPECT_EQ(m.fishingProcessStarted, c.running);
        EXPECT_EQ(game::colorOf(m.fishingProcessBarImage), c.zone);
        auto* progress = m.fishingProcessBar2.get()->get<ui::Image>();
        EXPECT_NEAR(progress->fillAmount(), c.after, 1e-6);
        const auto red = static_cast<uint8_t>(155.0f + 100.0f * (1.0f - c.after));
        EXPECT_EQ(progress->color, Color::rgba8(red, 195, 65, 255));
    }
}

TEST_F(FishingTest, EndsAreReportedOnce) {
    auto& m = f();
    // Lost: "stopFishing", "bad".
    biteAndStart(7);
    m.fishingProcessProgress = 0.0005f;
    pinBar(200);
    frames(1);
    EXPECT_EQ(m.fishingResult, "bad");
    EXPECT_EQ(m.lastFishCaught, 7);
    EXPECT_EQ(tasks(), std::vector<std::string>{"stopFishing"});
    EXPECT_TRUE(isShown(m.fishingProcess));  // stays as it was

    // Caught: "fishOk" with the id; the tip is over for this scene load.
    snapshot(Json{{"fish", 9}, {"fbite", 1}});
    tap(m.fishingStartProcessButton);
    winNextStep();
    frames(2);
    EXPECT_EQ(m.fishingResult, "good");
    ASSERT_EQ(socket().emitsNamed("fishOk").size(), 1u);
    EXPECT_EQ(socket().emitsNamed("fishOk")[0].data, (Json{{"id", 9}}));
    EXPECT_TRUE(m.atLeastOneFishCaught);
    game::setText(ctl()->objects().AlertOkText, "");
    snapshot(Json{{"fish", 10}, {"fbite", 1}});
    tap(m.fishingStartProcessButton);
    EXPECT_EQ(okLine(), "");
}

TEST_F(FishingTest, AWinWhileNotConnectedSendsNothingAndKeepsTheTip) {
    start(false);  // a scene load that never got "welcome"
    serverSends("playerAdded", Json{{"unit_id", 1}});
    auto& m = f();
    snapshot(Json{{"fish", 2}});
    snapshot(Json{{"fish", 2}, {"fbite", 1}});
    tap(m.fishingStartProcessButton);
    winNextStep();
    EXPECT_EQ(m.fishingResult, "good");
    EXPECT_FALSE(m.atLeastOneFishCaught);
    EXPECT_TRUE(socket().emitsNamed("fishOk").empty());
}

TEST_F(FishingTest, FishZoneSwimsAndDrawsTargets) {
    auto& m = f();
    biteAndStart();
    m.fishingProcessProgress = 0.5f;
    // The first catch swims from -160 towards (0, 0), 0.015 of the way per step.
    frames(1);
    EXPECT_NEAR(barX(), -160 + 0.015f * 160 * 2 - 0.015f * 0.015f * 160, 1e-3);  // two steps in
    // Near the target: a new one in [-250, 250] and a distance in [10, 18].
    for (int difficulty : {0, 3}) {
        m.fishingDifficulty = difficulty;
        for (int k = 0; k < 40; ++k) {
            const float previous = m.fishingVectorTarget.x;
            placeBar(previous);
            m.fishingProcessProgress = 0.5f;
            frames(1);
            const float x = m.fishingVectorTarget.x;
            EXPECT_GE(m.fishingVectorTargetDistance, 10);
            EXPECT_LE(m.fishingVectorTargetDistance, 18);
            EXPECT_FLOAT_EQ(m.fishingVectorTarget.y, 0);
            if (difficulty == 3) {
                EXPECT_GE(std::fabs(x), 40) << x;
                EXPECT_LE(std::fabs(x), 240) << x;
                EXPECT_EQ(x < 0, previous >= 0) << previous << " -> " << x;
            } else {
                EXPECT_LE(std::fabs(x), 250);
            }
        }
    }
}

TEST_F(FishingTest, HoldTipAfterFiveSecondsOffTheFishThenEveryTwo) {
    auto& m = f();
    biteAndStart();
    pinBar(200);
    m.fishingProcessProgress = 0.9f;
    // Steps of 0.02 s: 250 steps make 5 s from the start (the start's own step counted).
    std::vector<int> shownAt;
    for (int step = 2; step <= 500; ++step) {
        game::setText(ctl()->objects().AlertOkText, "");
        frames(1);
        if (okLine() == "Tip: hold the fishing button.") shownAt.push_back(step);
    }
    ASSERT_GE(shownAt.size(), 3u);
    EXPECT_NEAR(shownAt[0], 251, 1);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 100, 1);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 100, 1);
    // On the fish the trigger goes back to 5 s.
    pinBar(0);
    m.fishingProcessLine.get()->rect().anchoredPosition.x = 0;
    hold(true);
    frames(1);
    EXPECT_FLOAT_EQ(m.showFishingTipTrigger, 5);
}

TEST_F(FishingTest, ButtonsSendTheirTasks) {
    auto& m = f();
    snapshot(Json{{"rod", 1}});
    tap(m.fishingButton);
    snapshot(Json{{"fish", 1}});
    tap(m.fishingClose);
    // It sits in the character sheet's folded statistics.
    EXPECT_TRUE(game::click(m.playerStatFishOpen));
    frames(1);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"useRod", "stopFishing", "fishStat"}));
    EXPECT_EQ(textOf(m.playerStatFishTitle), "Fishing");
}

TEST_F(FishingTest, CatalogueColoursTheCaughtFish) {
    auto& m = f();
    serverSendsNoData("fishList");
    EXPECT_FALSE(isShown(m.fishingCatalogue));
    serverSends("fishList",
                Json{{"l", Json::array({Json{{"c", 1}}, Json::object(), 3, Json{{"c", 0}}})}});
    EXPECT_TRUE(isShown(m.fishingCatalogue));
    EXPECT_EQ(textOf(m.fishingCatalogueTitle), "Statistics of fish caught");
    GameObject* list = m.fishingCatalogueList.get();
    auto picture = [&](int k) { return game::colorOf(list->child(k + 1)->child(0)->handle()); };
    const Color white = Color::rgba8(255, 255, 255, 255), black = Color::rgba8(0, 0, 0, 255);
    EXPECT_EQ(picture(0), white);
    EXPECT_EQ(picture(1), black);
    EXPECT_EQ(picture(2), black);
    EXPECT_EQ(picture(3), white);
    EXPECT_EQ(picture(4), black);  // not in the list: as the window has it

    // More fish than places: the rest is logged; no list: the window opens, nothing else.
    serverSends("fishList", Json{{"l", Json::array({1, 2, 3, 4, 5, 6, 7, Json{{"c", 1}}})}});
    EXPECT_TRUE(logged("[fishing] the catalogue has no place for fish 7"));
    serverSends("fishList", Json{{"l", "x"}});
    EXPECT_TRUE(logged("[fishing] \"fishList\" without a list"));

    settings.setString("lang", "RU");
    serverSends("fishList", Json{{"l", Json::array()}});
    EXPECT_EQ(textOf(m.fishingCatalogueTitle), "Статистика пойманных рыб");
    tap(m.fishingCatalogueCloseButton);
    EXPECT_FALSE(isShown(m.fishingCatalogue));
}

}  // namespace
}  // namespace rot::test
