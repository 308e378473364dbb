// The chat row, the hold button and the swinging button.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/components/small_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

namespace rot::game {
namespace {

TEST(SmallWidgets, AChatRowPutsAColonAfterTheName) {
    Engine engine;
    GameObject& row = engine.create("row");
    chatMessage& chat = row.add<chatMessage>();
    GameObject& nick = engine.create("nickname", &row);
    nick.add<ui::Label>();
    GameObject& text = engine.create("message", &row);
    text.add<ui::Label>();
    // The row reaches its labels through these two handles, so they must be set before setData is
    // called.
    chat.nickname = nick.handle();
    chat.message = text.handle();
    chat.setData("Bob", "hi all");
    EXPECT_EQ(nick.get<ui::Label>()->text(), "Bob:");
    EXPECT_EQ(text.get<ui::Label>()->text(), "hi all");
}

TEST(SmallWidgets, TheHoldButtonIsPressedWhileHeld) {
    Engine engine;
    fishingButton& b = engine.create("hold").add<fishingButton>();
    // The state follows the pointer events directly; no frame has to run in between.
    b.onPointerDown({});
    EXPECT_TRUE(b.buttonPressed);
    b.onPointerUp({});
    EXPECT_FALSE(b.buttonPressed);
}

// Moving 0.5 a step, the 17 units from 87.5 to 104.5 take 34 steps each way, which makes the
// period of 68.
TEST(SmallWidgets, TheSwingCoversTwelveAndAHalfLeftToFourAndAHalfRightIn68Steps) {
    Engine engine;
    GameObject& o = engine.create("offerButton");
    o.rect().anchoredPosition = {100, 40};
    o.add<floatingButton>();
    float low = 1e9f, high = -1e9f;
    std::vector<float> xs;
    for (int i = 0; i < 136; ++i) {
        // A frame exactly one fixed step long moves the button once, so each sample is one step.
        engine.frame(engine.fixedStep());
        const float x = o.rect().anchoredPosition.x;
        xs.push_back(x);
        low = std::min(low, x);
        high = std::max(high, x);
        EXPECT_FLOAT_EQ(o.rect().anchoredPosition.y, 40);
    }
    EXPECT_FLOAT_EQ(xs[0], 100.5f);
    EXPECT_FLOAT_EQ(low, 87.5f);
    EXPECT_FLOAT_EQ(high, 104.5f);
    // Compares the second period with the first, sample by sample, so a swing that slowly drifts
    // away from its start position would fail.
    for (size_t i = 0; i + 68 < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], xs[i + 68]) << i;
}

}  // namespace
}  // namespace rot::game
