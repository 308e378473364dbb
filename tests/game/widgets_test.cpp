// The widget helpers and the caption tables: a missing object is skipped silently, a live object
// without the component a helper needs is reported once.
#include <gtest/gtest.h>

#include "game/captions.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

namespace rot::game {
namespace {

// Checks how the widget helpers and `applyCaptions` treat objects that are gone or lack the needed
// component. A log sink collects each line into `lines`, and the tests compare that list with the
// calls they made, so an unexpected report fails them as much as a missing one.
class WidgetFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink captures the fixture, so it is removed before `lines` is destroyed.
    void TearDown() override { log::setSink(nullptr); }
    Engine engine;
    std::vector<std::string> lines;
};

TEST_F(WidgetFaultsTest, AHelperOnAnObjectWithoutItsComponentLogsOncePerObjectAndComponent) {
    GameObject& plain = engine.create("plainPanel");
    GameObject& other = engine.create("otherPanel");
    setText(plain.handle(), "a");
    // The repeat adds no line, while `onClick` on the same object does, because it misses a
    // different component.
    setText(plain.handle(), "b");
    onClick(plain.handle(), [] {});
    setAlpha(other.handle(), 0.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[ui] setText on \"plainPanel\", which has no label");
    EXPECT_EQ(lines[1], "[ui] onClick on \"plainPanel\", which has no button");
    EXPECT_EQ(lines[2], "[ui] setAlpha on \"otherPanel\", which has no graphic");
    // Reading never reports; a click finds no button.
    EXPECT_EQ(textOf(plain.handle()), "");
    EXPECT_FALSE(click(plain.handle()));
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(WidgetFaultsTest, AGoneObjectIsSkippedSilently) {
    GameObject& label = engine.create("label");
    label.add<ui::Label>();
    const ObjectHandle handle = label.handle();
    engine.destroy(label);
    // A frame passes after the destroy, so the helpers below meet a handle whose object is gone.
    engine.frame(0.02);
    setText(handle, "x");
    onClick(handle, [] {});
    // A handle that never named an object is passed over just like one whose object has been
    // destroyed.
    setInteractable(ObjectHandle{}, true);
    show(handle, true);
    EXPECT_TRUE(lines.empty());
}

TEST_F(WidgetFaultsTest, CaptionsFollowTheLanguageKeepNullTextsAndReportMissingLabels) {
    GameObject& root = engine.create("Window");
    GameObject& title = engine.create("Title", &root);
    title.add<ui::Label>().setText("own");
    GameObject& button = engine.create("OkButton", &root);
    engine.create("Caption", &button).add<ui::Label>();
    const Caption table[] = {
        {"Title", nullptr, "Заголовок"},
        {"OkButton", "Ok", "Да"},  // the label of a child
        {"Missing", "x", "y"},
    };
    // "Title" has no English text, so its label keeps "own" until the Russian pass replaces it.
    // "OkButton" has no label itself, so the one on its child is set.
    applyCaptions(root, table, Language::English);
    EXPECT_EQ(title.get<ui::Label>()->text(), "own");
    EXPECT_EQ(button.find("Caption")->get<ui::Label>()->text(), "Ok");
    applyCaptions(root, table, languageOf("RU"));
    EXPECT_EQ(title.get<ui::Label>()->text(), "Заголовок");
    EXPECT_EQ(button.find("Caption")->get<ui::Label>()->text(), "Да");
    // A missing label is reported on each pass, so two passes give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[captions] no label \"Missing\" under \"Window\"");
    // An unknown language code falls back to Russian, not to English.
    EXPECT_EQ(languageOf("de"), Language::Russian);
    EXPECT_EQ(languageOf("EN"), Language::English);
}

}  // namespace
}  // namespace rot::game
