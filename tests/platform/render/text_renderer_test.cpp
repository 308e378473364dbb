#include "platform/render/text_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/null_backend.h"

namespace rot::gfx {
namespace {

TextLayout layoutOf(FontCache& fonts, const std::string& text) {
    return layoutText(parseRichText(text, {}), fonts, {});
}

TEST(TextRenderer, CacheIsBoundedAndLeastRecentlyUsedGoesFirst) {
    NullBackend backend;
    FontCache fonts;
    TextRenderer renderer(backend, fonts, 2);
    const TextLayout one = layoutOf(fonts, "one"), two = layoutOf(fonts, "two"),
                     three = layoutOf(fonts, "three");
    renderer.draw(one, {0, 0});
    renderer.draw(two, {0, 0});
    renderer.draw(three, {0, 0});  // evicts "one"
    EXPECT_EQ(renderer.cachedCount(), 2u);
    EXPECT_EQ(backend.liveTextures(), 2u);
    renderer.draw(two, {0, 0});  // a hit; "three" is now the oldest
    EXPECT_EQ(backend.counts().texturesCreated, 3);
    renderer.draw(one, {0, 0});  // evicts "three"
    renderer.draw(two, {0, 0});
    EXPECT_EQ(backend.counts().texturesCreated, 4);
    renderer.draw(three, {0, 0});
    EXPECT_EQ(backend.counts().texturesCreated, 5);
    EXPECT_EQ(backend.liveTextures(), 2u);
}

TEST(TextRenderer, SameTextInAnotherStyleIsAnotherEntry) {
    NullBackend backend;
    FontCache fonts;
    TextRenderer renderer(backend, fonts);
    renderer.draw(layoutOf(fonts, "hi <b>hi</b> <size=40>hi</size> hi"), {0, 0});
    // "hi " regular, "hi" bold, " " regular, "hi" at 40, " hi" regular
    EXPECT_EQ(renderer.cachedCount(), 5u);
    EXPECT_EQ(backend.counts().textureDraws, 5);
    renderer.draw(layoutOf(fonts, "hi <b>hi</b>"), {0, 0}, {1, 1, 1, 1}, 0.5f, 1.0f);
    EXPECT_EQ(renderer.cachedCount(), 5u);
}

TEST(TextRenderer, DestroysItsTexturesAndRefusesBadScales) {
    NullBackend backend;
    FontCache fonts;
    {
        TextRenderer renderer(backend, fonts);
        renderer.draw(layoutOf(fonts, "x"), {0, 0}, {1, 1, 1, 1}, 1, std::nanf(""));
        renderer.draw(layoutOf(fonts, "x"), {0, 0}, {1, 1, 1, 1}, 1, 0);
        EXPECT_EQ(backend.counts().textureDraws, 0);
        renderer.draw(layoutOf(fonts, "x"), {0, 0});
        EXPECT_EQ(backend.liveTextures(), 1u);
    }
    EXPECT_EQ(backend.liveTextures(), 0u);
}

}  // namespace
}  // namespace rot::gfx
