// The raffle reel: the decoy table, the set-up, where and when the real prize goes in, the stop
// past the middle, the untradable mark, and the result 2 s after the stop.
#include "activities/tips/raffle_window.h"

#include <gtest/gtest.h>

#include "game/widgets.h"
#include "items/item_info_window.h"
#include "items/item_slot_widget.h"
#include "platform/base/random.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Every draw gives the upper or the lower bound.
class EdgeRandom final : public RandomSource {
  public:
    explicit EdgeRandom(bool upper) : upper_(upper) {}
    float range(float a, float b) override { return upper_ ? b : a; }
    int rangeInt(int a, int) override { return a; }

  private:
    bool upper_;
};

TEST(RaffleDecoyTest, TheFirstRowWhoseBoundIsAboveTheDrawGivesTheDecoy) {
    struct Case {
        float r;
        const char* type;
        int low, high;  // the amount with the lower and the upper draws
    } cases[] = {
        {0.0f, "kit", 0, 5},    {0.49f, "kit", 0, 5},  {0.5f, "rpg", 0, 0},
        {2.1f, "h5", 0, 0},     {4.2f, "h5", 0, 0},    {5.5f, "coin", 5, 50},
        {5.7f, "injR", 1, 1},   {5.9f, "rust", 5, 15}, {6.1f, "metal", 3, 15},
        {6.3f, "gold", 1, 5},   {6.45f, "flag", 1, 1}, {6.9f, "glue", 3, 30},
        {7.9f, "medkit", 1, 5}, {9.49f, "bike", 0, 0}, {9.5f, "coin", 5, 25},
        {20.0f, "coin", 5, 25},
    };
    EdgeRandom low(false), high(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        const activities::RafflePrize a = activities::raffleDecoy(c.r, low);
        const activities::RafflePrize b = activities::raffleDecoy(c.r, high);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.amount, c.low);
        EXPECT_EQ(b.amount, c.high);
    }
}

class RaffleTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
        welcome();
    }
    activities::RaffleWindow& reel() { return module<activities::RaffleWindow>(); }
    items::ItemSlotWidget* prize(int k) {
        GameObject* slot = reel().raffle2Obj.get()->child(k);
        return dynamic_cast<items::ItemSlotWidget*>(game::itemSlotOf(slot->handle()));
    }
    float x(const ObjectHandle& o) { return o.get()->rect().anchoredPosition.x; }
    float frameX(int k) { return reel().raffleObj.get()->child(k)->rect().anchoredPosition.x; }
    float slotX(int k) { return reel().raffle2Obj.get()->child(k)->rect().anchoredPosition.x; }
    items::ItemInfoWindow& info() { return module<items::ItemInfoWindow>(); }
    ObjectHandle infoWindow() { return info().ItemDescriptionWindow; }
};

TEST_F(RaffleTest, TheSetUpEmptiesTheSlotsAndLaysTheFramesAQuarterApart) {
    auto& r = reel();
    serverSends("raffle", Json{{"t", "rpg"}, {"a", 2.9}});
    EXPECT_EQ(r._rafflePrizeType, "rpg");
    EXPECT_EQ(r._rafflePrizeAmount, 2);
    EXPECT_TRUE(r.raffleGoes);
    EXPECT_FALSE(r.raffleDone);
    EXPECT_EQ(r.raffleElemNum, -1);
    EXPECT_TRUE(isShown(r.raffleWindowObj));
    // The set-up itself, before any step moved the reel.
    r.startRaffle("rpg", 2);
    const float x1 = x(r.placementRaffle1), x2 = x(r.placementRaffle2);
    for (int k = 0; k < activities::kReelSlots; ++k) {
        EXPECT_FLOAT_EQ(frameX(k), x1 + 0.25f * (x2 - x1) * k - 20) << k;
        EXPECT_FLOAT_EQ(slotX(k), frameX(k)) << k;
        EXPECT_EQ(prize(k)->getType(), "empty");
        EXPECT_EQ(prize(k)->getAmount(), 0);
    }
    // Without data, or with a prize that does not read, nothing starts over.
    r.raffleTime = 12;
    serverSendsNoData("raffle");
    serverSends("raffle", Json{{"t", "rpg"}});
    EXPECT_LT(r.raffleTime, 12);
    EXPECT_TRUE(logged("a prize needs a text \"t\" and a number \"a\""));
}

TEST_F(RaffleTest, TheRealPrizeGoesInOnceSlowAndTheReelStopsPastTheMiddle) {
    for (int amount : {1, 2}) {
        SCOPED_TRACE(amount);
        auto& r = reel();
        r.startRaffle("dgl", amount);
        const float x1 = x(r.placementRaffle1);
        int placedAt = -1;
        float clockWhenPlaced = 0;
        int steps = 0;
        while (!r.raffleDone && steps < 5000) {
            // Which frame wraps in this step, judged before it.
            float before[activities::kReelSlots];
            for (int k = 0; k < activities::kReelSlots; ++k) before[k] = frameX(k);
            frames(1);
            ++steps;
            if (placedAt == -1 && r.raffleElemNum != -1) {
                placedAt = steps;
                clockWhenPlaced = r.raffleTime;
                // The frame that wrapped is the one after the prize's slot.
                const int wrapped = (r.raffleElemNum + 1) % activities::kReelSlots;
                EXPECT_GT(frameX(wrapped), before[wrapped]);
                EXPECT_LE(before[wrapped] - 3, x1 - 40);
                EXPECT_EQ(prize(r.raffleElemNum)->getType(), "dgl");
                EXPECT_EQ(prize(r.raffleElemNum)->getBlocked(), amount < 2 ? 1 : 0);
            }
        }
        ASSERT_TRUE(r.raffleDone);
        ASSERT_NE(placedAt, -1);
        // Placed only once the speed fell below 3 (the clock below 9).
        EXPECT_LT(clockWhenPlaced, 9.0f);
        // Stopped in the first step that found the prize left of the middle.
        EXPECT_LT(slotX(r.raffleElemNum), x(r.placementRaffleMid));
        EXPECT_GE(slotX(r.raffleElemNum) + 3, x(r.placementRaffleMid));
        // Fixed-type decoys carry the untradable mark.
        for (int k = 0; k < activities::kReelSlots; ++k) {
            if (k != r.raffleElemNum && prize(k)->getAmount() < 2) {
                EXPECT_EQ(prize(k)->getBlocked(), 1) << k;
            }
        }
        // Nothing moves once stopped; the result follows 2 s later.
        const float stopped = slotX(r.raffleElemNum);
        frames(99);
        EXPECT_FLOAT_EQ(slotX(r.raffleElemNum), stopped);
        EXPECT_TRUE(isShown(r.raffleWindowObj));
        frames(2);
        EXPECT_FALSE(isShown(r.raffleWindowObj));
        EXPECT_TRUE(isShown(infoWindow()));
        EXPECT_EQ(textOf(info().ItemDescriptionTitle), "Congratulations!");
        EXPECT_EQ(textOf(info().ItemDescriptionDescription),
                  "The reward was sent to your mailbox.");
        EXPECT_FALSE(isShown(info().dopItemDetailsPanel));
        EXPECT_GT(ctl()->dialogs().popupWindowActivateTime, 0.25f);
        game::show(infoWindow(), false);
        frames(200);
        EXPECT_FALSE(isShown(infoWindow()));  // shown once
    }
}

TEST_F(RaffleTest, ANewPrizeWhileTheReelRunsStartsOver) {
    auto& r = reel();
    r.startRaffle("dgl", 1);
    frames(600);
    ASSERT_LT(r.raffleTime, 20);
    serverSends("raffle", Json{{"t", "coin"}, {"a", 50}});
    EXPECT_GT(r.raffleTime, 39.9f);
    EXPECT_EQ(r.raffleElemNum, -1);
    EXPECT_EQ(r._rafflePrizeType, "coin");
}

}  // namespace
}  // namespace rot::test
