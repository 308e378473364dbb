#include "platform/render/sprite_library.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/null_backend.h"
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

TEST(SpriteLibrary, PlaceholderColourComesFromTheName) {
    EXPECT_EQ(SpriteLibrary::placeholderColor("tree"), SpriteLibrary::placeholderColor("tree"));
    EXPECT_NE(SpriteLibrary::placeholderColor("tree"), SpriteLibrary::placeholderColor("rock"));
}

}  // namespace
}  // namespace rot::gfx
