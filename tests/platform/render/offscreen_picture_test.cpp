/*
 * Draws real frames and checks the resulting pixels, mostly off screen and once in a window. The
 * main test sends a world list and a screen list through one backend, saves the frame as a PNG,
 * loads it again and samples it, so drawing and saving are checked together. The other off-screen
 * tests read the surface directly or pass bad values. Checks compare against a known background
 * colour, because exact glyph shapes depend on the font renderer.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/render/draw_list.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/sdl_window_backend.h"
#include "tests/platform/render/temp_dir.h"

namespace rot::gfx {
namespace {

using testing::TempDir;

constexpr Color kBackground{0.1f, 0.1f, 0.2f, 1};

// Needs a surface with 4 bytes per pixel and a position inside it; neither is checked.
SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, not width, since SDL may pad them.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    // Copying the bytes avoids an unaligned or wrongly typed read.
    std::memcpy(&value, row + x * 4, 4);
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Compares exactly, through the same toByte conversion, and ignores alpha.
bool isBackground(SDL_Color c) {
    return c.r == toByte(kBackground.r) && c.g == toByte(kBackground.g) &&
           c.b == toByte(kBackground.b);
}

// Pixels in a rectangle that differ from the background.
int inkIn(SDL_Surface* s, int x0, int y0, int w, int h) {
    // The rectangle has to lie within the surface, as pixelAt does not check.
    int ink = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) ink += isBackground(pixelAt(s, x, y)) ? 0 : 1;
    return ink;
}

TEST(OffscreenPicture, ScreenshotShowsSpritesLineAndText) {
    auto backend = OffscreenBackend::create(320, 240);
    ASSERT_NE(backend, nullptr);
    FontCache fonts;
    SpriteLibrary sprites("/nonexistent/assets", &fonts);
    TextRenderer text(*backend, fonts);
    OrthoCamera camera;
    camera.size = 2;  // 60 pixels per unit on 240 rows
    camera.setScreenSize(backend->width(), backend->height());

    DrawList world;
    world.addSprite({"crate", {-1.5f, 1.0f}, {1, 1}});                   // placeholder
    world.addSprite({"barrel", {1.5f, 1.0f}, {1, 1}, 30, true, false});  // turned, mirrored
    world.addLine({{-2.5f, 0}, {2.5f, 0}}, 0.2f, {1, 0, 0, 1}, {0, 1, 0, 1});

    DrawList screen;
    const RichStyle style{{1, 1, 1, 1}, 22, false, false};
    screen.addText({layoutText(parseRichText("Hello", style), fonts, {}), {10, 150}});
    screen.addText(
        {layoutText(parseRichText("<color=yellow>Привет</color>, <b>мир</b>", style), fonts, {}),
         {10, 190}});

    backend->beginFrame(kBackground);
    // The world list goes first, so the text would lie on top where they overlap.
    world.execute(*backend, sprites, text, camera);
    screen.executeScreen(*backend, sprites, text);

    TempDir dir;
    const auto file = dir.path() / "picture.png";
    // Saved while the frame is still open, before endFrame.
    ASSERT_TRUE(backend->saveScreenshotPng(file));
    backend->endFrame();

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader chooses its own pixel format, so the picture is converted to the 4-byte layout
    // that pixelAt needs. The result is a new surface, and the loaded one can be freed.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 240);

    std::set<uint32_t> colours;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) {
            const SDL_Color c = pixelAt(png, x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    // The line blends from red to green over 300 columns, so a low count would mean the blend was
    // lost.
    EXPECT_GT(colours.size(), 100u);

    // The line runs along the middle row, red at its start and green at its end.
    const SDL_Color start = pixelAt(png, 15, 120), end = pixelAt(png, 305, 120);
    // The line runs from x 10 to 310, and x 15 is 5/300 of the way: red is about 251 and green
    // about 4. The end mirrors this, and the limits leave room for rounding.
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.g, 60);
    EXPECT_GT(end.g, 200);
    EXPECT_LT(end.r, 60);
    // The placeholder fills its square around (70, 60).
    EXPECT_FALSE(isBackground(pixelAt(png, 45, 45)));
    // Ink limits are low on purpose: they prove that text is there without fixing its exact shape.
    EXPECT_GT(inkIn(png, 10, 150, 80, 26), 80);    // "Hello"
    EXPECT_GT(inkIn(png, 10, 190, 160, 26), 150);  // "Привет, мир"
    EXPECT_EQ(inkIn(png, 200, 150, 100, 26), 0);   // nothing right of "Hello"
    SDL_FreeSurface(png);
}

TEST(OffscreenPicture, ClipsLimitDrawing) {
    auto backend = OffscreenBackend::create(64, 64);
    ASSERT_NE(backend, nullptr);
    backend->beginFrame(kBackground);
    backend->pushClip({0, 0, 32, 64});
    backend->fillRect({0, 0, 64, 64}, {1, 1, 1, 1});
    backend->popClip();
    backend->popClip();  // extra pop is ignored
    // The fill covers the whole picture, but the clip ends at x 32: x 10 is painted and x 50 is
    // not.
    EXPECT_FALSE(isBackground(pixelAt(backend->surface(), 10, 10)));
    EXPECT_TRUE(isBackground(pixelAt(backend->surface(), 50, 10)));
    // An empty overlap must not be mistaken for having no clip. It is also left open when the
    // frame ends.
    backend->pushClip({100, 100, 10, 10});  // fully off the picture: hides everything
    backend->fillRect({0, 0, 64, 64}, {1, 0, 0, 1});
    backend->endFrame();
    EXPECT_TRUE(isBackground(pixelAt(backend->surface(), 50, 10)));
}

// Most calls here have no check after them: reaching the end without a crash is the test.
TEST(OffscreenPicture, BadValuesDrawNothingAndNeverCrash) {
    auto backend = OffscreenBackend::create(-5, 100000);
    ASSERT_NE(backend, nullptr);
    // Sizes are clamped on both sides: -5 becomes 1 and 100000 becomes 8192.
    EXPECT_EQ(backend->width(), 1);
    EXPECT_EQ(backend->height(), 8192);
    const float nan = std::nanf("");
    backend->beginFrame({nan, 2, -1, 1});
    backend->fillRect({nan, 0, 10, 10}, {1, 1, 1, 1});
    // No texture with this number was created.
    backend->drawTexture(12345, nullptr, {0, 0, 10, 10}, 0, {}, false, false, {1, 1, 1, 1});
    const Vertex tri[3] = {{{0, 0}, {}, {}}, {{1e30f, 0}, {}, {}}, {{0, nan}, {}, {}}};
    backend->drawTriangles(tri, 3);
    // Two vertices do not make a triangle.
    backend->drawTriangles(tri, 2);
    EXPECT_EQ(backend->createTexture(nullptr), kNoTexture);
    TempDir dir;
    // Saving does not create the folder; it reports failure.
    EXPECT_FALSE(backend->saveScreenshotPng(dir.path() / "missing-folder" / "x.png"));
}

TEST(SdlWindowBackend, DrawsAndReadsBackWhenADisplayExists) {
    std::string error;
    auto window = SdlWindowBackend::create("render test", 120, 80, &error);
    // Machines without a display, such as build servers, skip the test instead of failing it.
    if (!window) GTEST_SKIP() << "no display: " << error;
    EXPECT_GT(window->width(), 0);
    EXPECT_GT(window->height(), 0);
    window->beginFrame({0, 0, 0, 1});
    window->fillRect({0, 0, 60, 80}, {1, 0, 0, 1});
    TempDir dir;
    const auto file = dir.path() / "window.png";
    ASSERT_TRUE(window->saveScreenshotPng(file));
    window->endFrame();
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The right sample is taken from the picture's real width, as the window need not get the size
    // asked for. The fill covers the left 60 columns, so 5 pixels in from each edge is clear of
    // the border.
    const SDL_Color left = pixelAt(png, 5, 5), right = pixelAt(png, png->w - 5, 5);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(right.r, 0);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace rot::gfx
