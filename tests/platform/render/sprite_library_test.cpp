#include "platform/render/sprite_library.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/render/null_backend.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/vector_image.h"
#include "tests/platform/render/temp_dir.h"

namespace rot::gfx {
namespace {

using testing::TempDir;

void writePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

TEST(SpriteLibrary, MissingFolderGivesPlaceholders) {
    FontCache fonts;
    SpriteLibrary sprites("/nonexistent/rotlan/assets", &fonts);
    NullBackend backend;
    EXPECT_TRUE(sprites.isPlaceholder("tree"));
    EXPECT_EQ(sprites.size("tree"), (SpriteSize{64, 64}));
    const TextureId t = sprites.texture("tree", backend);
    EXPECT_NE(t, kNoTexture);
    EXPECT_EQ(sprites.texture("tree", backend), t);  // cached per backend
    NullBackend other;
    EXPECT_NE(sprites.texture("tree", other), kNoTexture);
    sprites.releaseTextures(backend);
    EXPECT_EQ(backend.liveTextures(), 0u);
    EXPECT_EQ(other.liveTextures(), 1u);
}

TEST(SpriteLibrary, LoadsImagesAndFallsBackPerName) {
    TempDir dir;
    writePng(dir.path() / "sprites" / "crate.png", 10, 7);
    std::filesystem::create_directories(dir.path() / "sprites");
    std::ofstream(dir.path() / "sprites" / "broken.png") << "not a png";
    SpriteLibrary sprites(dir.path());
    EXPECT_FALSE(sprites.isPlaceholder("crate"));
    EXPECT_EQ(sprites.size("crate"), (SpriteSize{10, 7}));
    EXPECT_TRUE(sprites.isPlaceholder("broken"));
    EXPECT_EQ(sprites.size("broken"), (SpriteSize{64, 64}));
    EXPECT_TRUE(sprites.isPlaceholder("absent"));
}

TEST(SpriteLibrary, NamesNeverLeaveTheSpritesFolder) {
    TempDir dir;
    writePng(dir.path() / "secret.png", 5, 5);
    writePng(dir.path() / "sprites" / "sub" / "x.png", 5, 5);
    SpriteLibrary sprites(dir.path());
    const std::vector<std::string> refused = {
        "../secret",           "sub/x",      "sub\\x", "..", std::string("sec\0ret", 7), "",
        std::string(200, 'a'), "/etc/passwd"};
    for (const std::string& name : refused) {
        EXPECT_FALSE(SpriteLibrary::isSafeName(name)) << name;
        EXPECT_TRUE(sprites.isPlaceholder(name)) << name;
        EXPECT_EQ(sprites.size(name), (SpriteSize{64, 64})) << name;
    }
    EXPECT_TRUE(SpriteLibrary::isSafeName("player_01.idle"));
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";

TEST(SpriteLibrary, SvgIsRasterisedPerSizeStep) {
    TempDir dir;
    writeText(dir.path() / "sprites" / "flag.svg", kSquareSvg);
    writeText(dir.path() / "sprites" / "junk.svg", "<svg");
    writeText(dir.path() / "sprites" / "nosize.svg", R"(<svg width="0"><rect/></svg>)");
    SpriteLibrary sprites(dir.path());
    EXPECT_FALSE(sprites.isPlaceholder("flag"));
    EXPECT_EQ(sprites.size("flag"), (SpriteSize{40, 20}));
    EXPECT_TRUE(sprites.isPlaceholder("junk"));
    EXPECT_TRUE(sprites.isPlaceholder("nosize"));

    auto backend = OffscreenBackend::create(32, 32);
    ASSERT_NE(backend, nullptr);
    struct Case {
        float drawn;
        SpriteSize size;
    };
    // The larger side is fitted into the step; the aspect stays.
    for (const Case& c : {Case{0, {40, 20}}, Case{10, {16, 8}}, Case{64, {64, 32}},
                          Case{100, {128, 64}}, Case{1e9f, {512, 256}}, Case{NAN, {40, 20}}}) {
        const SpriteTexture t = sprites.texture("flag", *backend, c.drawn);
        EXPECT_NE(t.id, kNoTexture) << c.drawn;
        EXPECT_EQ(t.size, c.size) << c.drawn;
    }
    // One texture per step: 60 and 64 share a step, 65 makes another.
    EXPECT_EQ(sprites.texture("flag", *backend, 60).id, sprites.texture("flag", *backend, 64).id);
    EXPECT_NE(sprites.texture("flag", *backend, 65).id, sprites.texture("flag", *backend, 64).id);
    // A backend that never shows pixels keeps one texture.
    NullBackend null;
    EXPECT_EQ(sprites.texture("flag", null, 10).size, (SpriteSize{40, 20}));
    EXPECT_EQ(sprites.texture("flag", null, 400).id, sprites.texture("flag", null, 10).id);
    EXPECT_EQ(null.liveTextures(), 1u);
    sprites.releaseTextures(*backend);
}

TEST(SpriteLibrary, CountsPlaceholdersDrawnAndNamesEachOnce) {
    TempDir dir;
    writeText(dir.path() / "sprites" / "flag.svg", kSquareSvg);
    SpriteLibrary sprites(dir.path());
    NullBackend backend;
    for (const char* name : {"flag", "wolf", "wolf", "axe", "flag", "wolf"})
        sprites.texture(name, backend, 32);
    sprites.size("bear");  // measured, not drawn
    EXPECT_EQ(sprites.placeholdersDrawn(), 4u);
    EXPECT_EQ(sprites.placeholderNames(), (std::vector<std::string>{"wolf", "axe"}));
}

TEST(VectorImage, RasterStepCoversEverySize) {
    EXPECT_EQ(VectorImage::rasterStep(0), 0);
    EXPECT_EQ(VectorImage::rasterStep(-3), 0);
    EXPECT_EQ(VectorImage::rasterStep(INFINITY), 0);
    EXPECT_EQ(VectorImage::rasterStep(0.5f), VectorImage::kMinStep);
    EXPECT_EQ(VectorImage::rasterStep(128), 128);
    EXPECT_EQ(VectorImage::rasterStep(129), 192);
    EXPECT_EQ(VectorImage::rasterStep(5000), VectorImage::kMaxStep);
}

TEST(SpriteLibrary, PlaceholderColourComesFromTheName) {
    EXPECT_EQ(SpriteLibrary::placeholderColor("tree"), SpriteLibrary::placeholderColor("tree"));
    EXPECT_NE(SpriteLibrary::placeholderColor("tree"), SpriteLibrary::placeholderColor("rock"));
}

}  // namespace
}  // namespace rot::gfx
