/*
 * Checks that a draw list sends its items to the backend in the right order, place and clip. Items
 * are queued first and nothing is drawn until execute() or executeScreen() runs; a recording
 * backend then shows what arrived. The world pass sorts by depth and maps through the camera,
 * while the screen pass keeps submission order and uses pixel coordinates as they are.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include "tests/platform/render/recording_backend.h"

namespace rot::gfx {
namespace {

using testing::RecordingBackend;

void expectNear(const RectF& a, const RectF& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.w, b.w, 1e-3f);
    EXPECT_NEAR(a.h, b.h, 1e-3f);
}

class DrawListTest : public ::testing::Test {
  protected:
    // The asset folder does not exist, so the sprites are drawn as placeholders and no image files
    // are needed.
    DrawListTest() : sprites("/nonexistent/assets"), text(backend, fonts) {
        camera.size = 5;
        camera.setScreenSize(800, 600);  // 60 pixels per unit
    }

    // The sprite names in the order their textures were drawn.
    std::vector<std::string> drawnSprites(const std::vector<std::string>& names) {
        // Asks the library for each name's texture again and matches it with the recorded one.
        // This needs a separate texture per name: with a shared one, a single draw would list
        // several names.
        std::vector<std::string> out;
        for (const auto& d : backend.draws) {
            if (d.kind != 't') continue;
            for (const auto& n : names)
                if (sprites.texture(n, backend) == d.texture) out.push_back(n);
        }
        return out;
    }

    static SpriteDraw sprite(std::string name) { return {std::move(name), {0, 0}, {1, 1}}; }

    // Backend and fonts stay declared before text, which is built from them.
    RecordingBackend backend;
    FontCache fonts;
    SpriteLibrary sprites;
    TextRenderer text;
    OrthoCamera camera;
    DrawList list;
};

TEST_F(DrawListTest, LargerZBehindEqualZInSubmissionOrder) {
    list.addSprite(sprite("near"), 0);
    list.addSprite(sprite("a"), 1);
    list.addSprite(sprite("far"), 1500);
    list.addSprite(sprite("b"), 1);
    list.addSprite(sprite("behind"), -5);
    list.addSprite(sprite("c"), 1);
    // NaN compares false with everything, so as a sort key it would break the ordering; it has to
    // be replaced by a real number.
    list.addSprite(sprite("nan"), std::nanf(""));  // reads as z 0, after "near"
    list.execute(backend, sprites, text, camera);
    EXPECT_EQ(drawnSprites({"near", "a", "far", "b", "behind", "c", "nan"}),
              (std::vector<std::string>{"far", "a", "b", "c", "near", "nan", "behind"}));
}

TEST_F(DrawListTest, CulledLayerIsSkipped) {
    camera.cullingMask &= ~(1u << 8);
    list.addSprite(sprite("shown"), 0, 0);
    list.addSprite(sprite("hidden"), 0, 8);
    // Layer 40 has no bit in the mask and counts as unseen.
    list.addSprite(sprite("bad layer"), 0, 40);
    list.addLine({{0, 0}, {1, 1}}, 0.1f, {1, 0, 0, 1}, {0, 1, 0, 1}, 0, 8);
    list.execute(backend, sprites, text, camera);
    EXPECT_EQ(drawnSprites({"shown", "hidden", "bad layer"}), (std::vector<std::string>{"shown"}));
    // Lines are recorded as kind 'g', so finding none shows that the line on layer 8 was culled as
    // well.
    for (const auto& d : backend.draws) EXPECT_NE(d.kind, 'g');
}

TEST_F(DrawListTest, WorldItemsGoThroughTheCamera) {
    camera.setPosition(1, 0);
    list.addSprite({"s", {1, 0}, {2, 1}, 0});
    list.addSprite({"native", {1, 0}, {0, 0}});  // 64 px placeholder at 100 px per unit
    list.addRect({{0, 0, 1, 1}, {0, 0, 1, 1}});
    list.addLine({{1, 0}, {2, 0}}, 0.5f, {1, 0, 0, 1}, {0, 0, 1, 1});
    list.execute(backend, sprites, text, camera);
    // Equal depth keeps submission order, so the indexes below match the calls above.
    ASSERT_EQ(backend.draws.size(), 4u);
    // The camera centre (1, 0) lies at pixel (400, 300). The sprite is 2 x 1 units, or 120 x 60
    // pixels, centred there, so its corner is at (340, 270).
    expectNear(backend.draws[0].rect, {340, 270, 120, 60});
    EXPECT_NEAR(backend.draws[1].rect.w, 0.64f * 60, 1e-3f);
    expectNear(backend.draws[2].rect, {340, 240, 60, 60});  // world y up: top at y = 1
    EXPECT_EQ(backend.draws[3].kind, 'g');
    // One segment is two triangles.
    EXPECT_EQ(backend.draws[3].vertices, 6);
}

TEST_F(DrawListTest, ScreenPassKeepsOrderAndClips) {
    list.addRect({{0, 0, 10, 10}, {1, 0, 0, 1}}, 5);
    list.pushClip({10, 10, 100, 100});
    list.pushClip({50, 50, 100, 100});
    // Its z of 100 would put it first in the world pass; here it must stay second.
    list.addRect({{1, 1, 1, 1}, {0, 1, 0, 1}}, 100);
    list.popClip();
    list.addRect({{2, 2, 2, 2}, {0, 0, 1, 1}}, 0, 3);  // masked out below
    list.popClip();
    list.popClip();               // extra: ignored
    list.pushClip({0, 0, 5, 5});  // never closed: closed at the end
    list.executeScreen(backend, sprites, text, ~(1u << 3));
    ASSERT_EQ(backend.draws.size(), 2u);
    EXPECT_EQ(backend.draws[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(backend.draws[1].color, (Color{0, 1, 0, 1}));
    // Nested clips intersect: x and y 50 to 150 cut at 110 leave 60 x 60. Each pop restores the
    // outer clip, or -1 values for none. The extra pop records nothing, and the masked rectangle
    // does not disturb the clip sequence.
    const std::vector<RectI> clips = {{10, 10, 100, 100}, {50, 50, 60, 60}, {10, 10, 100, 100},
                                      {-1, -1, -1, -1},   {0, 0, 5, 5},     {-1, -1, -1, -1}};
    EXPECT_EQ(backend.clips, clips);
}

}  // namespace
}  // namespace rot::gfx
