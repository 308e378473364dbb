/*
 * Drives labels, input fields, sliders, buttons, toggles, images and canvas drawing through a
 * headless engine and checks the state they end in. Widgets are made with the builder functions
 * under the fixture's root; injected input is followed by a frame before the result is read. The
 * drawing tests call drawInto themselves with a backend that counts or records calls, so they
 * compare call counts and colours, not pixels. Positions are canvas units with y up from the
 * bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/null_backend.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/theme.h"
#include "tests/platform/ui/ui_fixture.h"

namespace rot::ui::testing {
namespace {

class Widgets : public UiTest {
  protected:
    // Press and release fall in separate frames, so the widget passes through its pressed state.
    // Both use pointer id 1, which ties the release to the press.
    void clickAt(float x, float y) {
        down(1, x, y);
        frame();
        up(1, x, y);
        frame();
    }
};

// One input text with the runs it must split into.
struct MarkupCase {
    const char* text;
    std::vector<std::string> runs;  // the text of each run
    int coloredRun;                 // index of a run drawn red, or -1
    bool lastBold;
};

TEST_F(Widgets, LabelsShowMarkupAsStyleAndMalformedMarkupAsText) {
    // A valid tag vanishes from the text and restyles what follows; an unknown colour, a close
    // without an open and an unfinished tag stay as text. In "<<b>>" the first "<" is text, "<b>"
    // takes effect, and the last ">" becomes a bold run of its own.
    const MarkupCase cases[] = {
        {"plain", {"plain"}, -1, false},
        {"<color=red>Ann</color> joined", {"Ann", " joined"}, 0, false},
        {"<color=#FF0000><b>x</b></color>y", {"x", "y"}, 0, false},
        {"<b>never closed", {"never closed"}, -1, true},
        {"<color=nope>x", {"<color=nope>x"}, -1, false},
        {"a</b>c", {"a</b>c"}, -1, false},
        {"<size=20", {"<size=20"}, -1, false},
        {"<<b>>", {"<", ">"}, -1, true},
    };
    // One label serves all the cases, so each setText must also drop the runs and style of the
    // case before.
    Label& l = label(*root, "Chat", "", 20);
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        l.setText(c.text);
        const auto& runs = l.runs();
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].text, c.runs[i]);
        if (c.coloredRun >= 0) {
            EXPECT_EQ(runs[c.coloredRun].style.color, (gfx::Color{1, 0, 0, 1}));
        }
        EXPECT_EQ(runs.back().style.bold, c.lastBold);
    }
    // With rich text off the tags are the text.
    l.setRichText(false);
    l.setText("<b>nick</b>");
    ASSERT_EQ(l.runs().size(), 1u);
    EXPECT_EQ(l.runs()[0].text, "<b>nick</b>");
    EXPECT_FALSE(l.runs()[0].style.bold);
}

TEST_F(Widgets, LabelTakesItsColourSizeAndWrapsInItsRect) {
    Label& l = label(*root, "Info", "aaaa bbbb", 20, Align::TopLeft,
                     at(Anchor::BottomLeft, {0, 0}, {60, 100}));
    l.color = {0.2f, 0.4f, 0.6f, 0.5f};
    // Takes a code point, not a byte: this letter is two bytes in UTF-8 but adds one glyph.
    l.appendChar(U'ж');
    EXPECT_EQ(l.text(), "aaaa bbbbж");
    const auto& runs = l.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style.size, 20);
    EXPECT_EQ(runs[0].style.color, (gfx::Color{0.2f, 0.4f, 0.6f, 1}));  // alpha applies when drawn
    const gfx::TextLayout& lay = l.layout(metrics, {60, 100});
    EXPECT_EQ(lay.lineCount, 2);  // 10 units a glyph: "aaaa" then "bbbbж"
    // Width 0 measures without wrapping: ten glyphs, the space included, at 10 units each give
    // 100.
    EXPECT_EQ(l.preferredSize(metrics, 0).x, 100);

    // Unwrapped, the line is 100 wide at size 20, so best fit has to shrink it to get within 60.
    l.bestFit = true;
    l.bestFitMin = 5;
    l.wrap = false;
    EXPECT_LE(l.layout(metrics, {60, 100}).size.x, 60);
    l.setFontSize(100000);
    EXPECT_EQ(l.fontSize(), gfx::kMaxFontSize);
}

TEST_F(Widgets, MaskedInputFieldShowsOneStarPerCharacter) {
    InputField& f = inputField(*root, "Pass", "", at(Anchor::BottomLeft, {100, 100}, {400, 60}));
    // Seven characters but 13 bytes in UTF-8, so a count of bytes would show too many stars.
    f.setText("пароль1");
    f.setMasked(true);
    EXPECT_EQ(f.text(), "пароль1");
    EXPECT_EQ(f.textComponent->text(), "*******");
    clickAt(200, 130);
    input->injectText("<b>");
    frame();
    // The typed tag is kept as plain characters: three more stars make ten, and once unmasked the
    // text shows the brackets.
    EXPECT_EQ(f.text(), "пароль1<b>");
    EXPECT_EQ(f.textComponent->text(), "**********");
    f.setMasked(false);
    EXPECT_EQ(f.textComponent->text(), "пароль1<b>");
}

TEST_F(Widgets, InputFieldKeepsTheLimitAndSubmitsOnEnter) {
    InputField& f =
        inputField(*root, "Nick", "Your name", at(Anchor::BottomLeft, {100, 100}, {400, 60}), 5);
    // Three separate logs, since submit, end of edit and value change must fire at different
    // moments.
    std::vector<std::string> submits, ends, changes;
    f.onSubmit.addListener([&](const std::string& t) { submits.push_back(t); });
    f.onEndEdit.addListener([&](const std::string& t) { ends.push_back(t); });
    f.onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });
    frame();
    GameObject* hint = f.gameObject().find("Placeholder");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeSelf());

    input->injectText("ignored");  // not focused yet
    frame();
    EXPECT_EQ(f.text(), "");

    clickAt(200, 130);
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(input->textInputActive());
    input->injectText("Прив\nет!");  // 7 code points after the line break is dropped
    frame();
    // The first five of the seven are kept. They take ten bytes, so the limit counts code points.
    EXPECT_EQ(f.text(), "Приве");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(f.textComponent->text(), "Приве");
    input->injectKeyTap(Key::Backspace);
    frame();
    EXPECT_EQ(f.text(), "Прив");
    // Four characters leave room for one, so the limit cuts inside the injected text and just "<"
    // gets in.
    input->injectText("<b>");
    frame();
    EXPECT_EQ(f.text(), "Прив<");
    EXPECT_EQ(f.textComponent->runs().size(), 1u);  // typed markup shows as typed

    input->injectKeyTap(Key::Enter);
    frame();
    EXPECT_EQ(submits, (std::vector<std::string>{"Прив<"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Прив<"}));
    EXPECT_FALSE(f.isFocused());
    EXPECT_FALSE(input->textInputActive());
    // One call per injected text or key that changed the value, not one per character. The text
    // typed before focus and the Enter key add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Приве", "Прив", "Прив<"}));

    // Focus lost by a press elsewhere ends the edit without a submit.
    clickAt(200, 130);
    clickAt(1500, 900);
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(submits.size(), 1u);
    EXPECT_EQ(ends.size(), 2u);

    f.setText("abcdefgh");
    EXPECT_EQ(f.text(), "abcde");

    // Hiding the panel of a focused field ends the edit and stops text input.
    clickAt(200, 130);
    ASSERT_TRUE(input->textInputActive());
    // No frame() follows: the edit has to end within setActive itself, as the next checks read the
    // state at once.
    f.gameObject().setActive(false);
    EXPECT_FALSE(f.isFocused());
    EXPECT_FALSE(input->textInputActive());
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(Widgets, SliderClampsRoundsAndReportsEveryChange) {
    std::vector<float> seen;
    Slider& s = slider(*root, "Volume", 0, 10, 5, at(Anchor::BottomLeft, {100, 100}, {1000, 40}),
                       [&](float v) { seen.push_back(v); });
    frame();
    // From 5, the calls give 7.5 (reported), 7.5 again (silent), NaN which becomes the minimum 0
    // (reported), 1e30 clamped to 10 (reported), and 3 with notification off (silent). That leaves
    // 7.5, 0, 10.
    s.setValue(7.5f);
    s.setValue(7.5f);  // no change, no call
    s.setValue(std::nanf(""));
    s.setValue(1e30f);
    s.setValue(3, false);
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 0, 10}));
    s.wholeNumbers = true;
    s.setValue(6.6f);
    EXPECT_EQ(s.value(), 7);
    // The fill follows the value.
    frame();
    // Value 7 in the range 0 to 10 fills seven tenths of the 1000-unit slider.
    EXPECT_NEAR(ui->canvasRectOf(*s.fillRect.get()).w, 700, 1e-3f);

    // Pressing and dragging set the value from the pointer's place along the slider.
    down(3, 100 + 250, 120);
    frame();
    EXPECT_EQ(s.value(), 3);  // 2.5 rounds to a whole number
    move(3, 100 + 900, 120);
    frame();
    EXPECT_EQ(s.value(), 9);
    up(3, 100 + 900, 120);
    frame();
    // The range collapses to 5 to 5, which pulls the value from 9 to 5.
    s.setRange(5, 2);  // max below min reads as min
    EXPECT_EQ(s.value(), 5);
}

TEST_F(Widgets, ButtonsAndTogglesObeyInteractableAndShowPressed) {
    int clicks = 0;
    Button& b = button(
        *root, "Ok", "OK", [&] { ++clicks; }, at(Anchor::BottomLeft, {100, 100}, {200, 100}));
    // The builder's callback adds 1 and this listener adds 10, so 11 shows that both ran exactly
    // once.
    b.onClick.addListener([&] { clicks += 10; });
    frame();
    down(1, 150, 150);
    frame();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.gameObject().get<Image>()->stateTint, b.pressedTint);
    up(1, 150, 150);
    frame();
    EXPECT_EQ(clicks, 11);
    EXPECT_FALSE(b.isPressed());

    b.setInteractable(false);
    clickAt(150, 150);
    EXPECT_EQ(clicks, 11);
    EXPECT_EQ(b.gameObject().get<Image>()->stateTint, b.disabledTint);
    b.setInteractable(true);
    // This drops the callback given to the builder as well, so the enabled button now changes
    // nothing.
    b.onClick.removeAllListeners();
    clickAt(150, 150);
    EXPECT_EQ(clicks, 11);

    std::vector<bool> states;
    Toggle& t = toggle(*root, "Sound", "Sound", true, at(Anchor::BottomLeft, {500, 100}, {300, 60}),
                       [&](bool on) { states.push_back(on); });
    frame();
    // The toggle starts on, so the first click reports false and hides the checkmark, and the
    // second reports true.
    clickAt(600, 130);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.checkmark->enabled());
    clickAt(600, 130);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

TEST_F(Widgets, ImageFillAmountIsClamped) {
    Image& img = image(*root, "Hp", "", fill());
    // NaN compares false with both bounds and could slip through a plain clamp; it must come out
    // as 0.
    img.setFillAmount(std::nanf(""));
    EXPECT_EQ(img.fillAmount(), 0);
    img.setFillAmount(7);
    EXPECT_EQ(img.fillAmount(), 1);
    img.setFillAmount(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(img.fillAmount(), 0);
}

TEST_F(Widgets, DrawingSkipsScrolledOutRowsAndFadedGroups) {
    gfx::NullBackend backend(1920, 1080);
    gfx::FontCache fonts;
    // The folder does not exist, so a named sprite such as "hero_face" is drawn as the
    // placeholder.
    gfx::SpriteLibrary sprites(ROTLAN_SOURCE_DIR "/no-such-assets");
    gfx::TextRenderer text(backend, fonts);
    ScrollList list = scrollList(*root, "List", at(Anchor::BottomLeft, {100, 100}, {400, 300}));
    for (int i = 0; i < 20; ++i)
        panel(list.content, "Row" + std::to_string(i), at(Anchor::Center, {0, 0}, {0, 50}),
              {1, 1, 1, 1});
    frame();
    backend.beginFrame({0, 0, 0, 1});
    ui->drawInto(backend, sprites, text);
    // The rows inside the viewport, each a themed panel (triangles).
    EXPECT_EQ(backend.counts().triangleCalls, 6);
    EXPECT_GT(backend.counts().clipsApplied, 0);

    GameObject& hud = panel(*root, "Hud", fill());
    image(hud, "Portrait", "hero_face", at(Anchor::TopLeft, {0, 0}, {100, 100}));
    Image& ring = image(hud, "Cooldown", "", at(Anchor::TopRight, {0, 0}, {100, 100}));
    ring.fillMethod = FillMethod::Radial360;
    ring.setFillAmount(0.3f);
    label(hud, "Name", "<color=orange>Ann</color>", 24);
    backend.beginFrame({0, 0, 0, 1});
    ui->drawInto(backend, sprites, text);
    EXPECT_EQ(backend.counts().textureDraws, 2);  // the placeholder sprite and one text run
    EXPECT_GE(backend.counts().triangles, 2);

    root->add<CanvasGroup>().alpha = 0;
    struct {
        int fills, draws;
    } before{backend.counts().triangleCalls, backend.counts().textureDraws};
    // No beginFrame here: the counts carry on from the last draw and must not grow, since alpha 0
    // on the root hides everything below it.
    ui->drawInto(backend, sprites, text);
    EXPECT_EQ(backend.counts().triangleCalls, before.fills);
    EXPECT_EQ(backend.counts().textureDraws, before.draws);
}

// Keeps the colour of every panel, in drawing order: a themed panel's body fills once, its darker
// border and corners are skipped.
class FillRecorder final : public gfx::RenderBackend {
  public:
    std::vector<gfx::Color> fills;
    void beginFrame(gfx::Color) override { fills.clear(); }
    int width() const override { return 1920; }
    int height() const override { return 1080; }
    gfx::TextureId createTexture(SDL_Surface*) override { return ++next_; }
    void destroyTexture(gfx::TextureId) override {}
    void drawTexture(gfx::TextureId, const gfx::RectF*, const gfx::RectF&, float, gfx::Vec2, bool,
                     bool, gfx::Color) override {}
    // Compares with the last colour kept: the same colour is another piece of the same panel, and
    // the same alpha with red times kBorderShade is its border. Two panels of one colour drawn in
    // a row would therefore count once, so a test must give neighbours distinct colours.
    void fillRect(const gfx::RectF&, gfx::Color c) override {
        if (!fills.empty()) {
            const gfx::Color p = fills.back();
            const bool border = c.r == p.r * ui::theme::kBorderShade && c.a == p.a;
            if (border || (c.r == p.r && c.g == p.g && c.b == p.b && c.a == p.a)) return;
        }
        fills.push_back(c);
    }
    void drawTriangles(const gfx::Vertex*, int, gfx::TextureId) override {}
    void endFrame() override {}
    bool saveScreenshotPng(const std::filesystem::path&) override { return false; }

  protected:
    void applyClip(const gfx::RectI*) override {}

  private:
    gfx::TextureId next_ = 0;
};

TEST_F(Widgets, CanvasesDrawBySortOrderAndChildrenOverParents) {
    FillRecorder backend;
    gfx::FontCache fonts;
    gfx::SpriteLibrary sprites(ROTLAN_SOURCE_DIR "/no-such-assets");
    gfx::TextRenderer text(backend, fonts);
    // This canvas gets its panel before root does, so being drawn last can come only from sort
    // order 3.
    GameObject& top = canvas(engine, "Top", {1920, 1080}, 3);
    panel(top, "T", fill(), {0, 0, 0.9f, 1});
    GameObject& parent = panel(*root, "P", fill(), {0.1f, 0, 0, 1});
    panel(parent, "C1", fill(), {0.2f, 0, 0, 1});
    GameObject& c2 = panel(parent, "C2", fill(), {0.3f, 0, 0, 0.5f});
    panel(c2, "G", fill(), {0.4f, 0, 0, 1});
    c2.add<CanvasGroup>().alpha = 0.5f;
    GameObject& off = panel(parent, "Off", fill(), {1, 1, 1, 1});
    off.setActive(false);
    frame();
    ui->drawInto(backend, sprites, text);
    const std::vector<float> reds = {0.1f, 0.2f, 0.3f, 0.4f};
    ASSERT_EQ(backend.fills.size(), 5u);
    for (size_t i = 0; i < reds.size(); ++i) EXPECT_FLOAT_EQ(backend.fills[i].r, reds[i]);
    // The group on C2 also covers its child G: C2 draws at 0.5 * 0.5 = 0.25 and G at 1 * 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(backend.fills[2].a, 0.25f);  // its own alpha times the group's
    EXPECT_FLOAT_EQ(backend.fills[3].a, 0.5f);
    EXPECT_FLOAT_EQ(backend.fills[4].b, 0.9f);  // the canvas sorted last draws last
}

TEST_F(Widgets, ATapInsideOneFrameClicks) {
    int clicks = 0;
    button(
        *root, "Tap", "Tap", [&] { ++clicks; }, at(Anchor::BottomLeft, {0, 0}, {200, 200}));
    frame();
    // With no frame between press and release, the pointer is already up when the UI runs; the
    // click must come from the queued events, not from the pointer's current state.
    down(5, 100, 100);
    up(5, 100, 100);
    down(6, 150, 100);  // a second finger in the same frame
    up(6, 150, 100);
    frame();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace rot::ui::testing
