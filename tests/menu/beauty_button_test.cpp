#include <gtest/gtest.h>

#include "menu/beauty_button.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"

namespace rot::menu {
namespace {

TEST(BeautyButton, CyclesItsBracketsEveryHalfSecondOfFixedSteps) {
    Engine engine;
    GameObject& o = engine.create("searchButton");
    auto& label = o.add<ui::Label>();
    auto& button = o.add<BeautyButton>();
    button.textElem = &label;
    button.setText("Play!");
    EXPECT_EQ(label.text(), ">> Play! <<");

    // t grows while below 0.5 s; the step that finds it at 0.5 or more moves to the next stage.
    std::vector<std::string> shown;
    std::vector<long long> changedAt;
    int stage = button.textStage;
    for (int step = 0; step < 220; ++step) {
        engine.stepFixed(1);
        if (button.textStage != stage) {
            stage = button.textStage;
            shown.push_back(label.text());
            changedAt.push_back(engine.fixedStepCount());
        }
    }
    ASSERT_GE(shown.size(), 8u);
    const std::vector<std::string> cycle{">> Play! <<", ">>> Play! <<<", ">> Play! <<",
                                         "> Play! <"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(shown[i], cycle[i % 4]) << i;
    // One change per 0.5 s of 0.02 s steps: about 25 steps to reach 0.5, one to change.
    EXPECT_NEAR(changedAt[0], 26, 1);
    for (size_t i = 1; i < changedAt.size(); ++i)
        EXPECT_EQ(changedAt[i] - changedAt[i - 1], changedAt[0]);

    // A new text shows at once with two brackets and keeps the stage running.
    button.setText("Loading...");
    EXPECT_EQ(label.text(), ">> Loading... <<");
    EXPECT_EQ(button.textStage, stage);
}

TEST(BeautyButton, WithoutATextElementItOnlyCounts) {
    Engine engine;
    auto& button = engine.create("b").add<BeautyButton>();
    button.setText("x");
    engine.stepFixed(60);
    EXPECT_EQ(button.textStage, 2);
    EXPECT_EQ(button.text, "x");
}

}  // namespace
}  // namespace rot::menu
