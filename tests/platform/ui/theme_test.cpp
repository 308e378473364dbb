#include "platform/ui/theme.h"
#include "platform/ui/spinner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rot::ui {
namespace {

// Keeps what a panel drawing asked for.
class PanelRecorder final : public gfx::RenderBackend {
  public:
    int fills = 0;
    float area = 0;
    std::vector<gfx::Vertex> vertices;
    void beginFrame(gfx::Color) override {}
    int width() const override { return 100; }
    int height() const override { return 100; }
    gfx::TextureId createTexture(SDL_Surface*) override { return 1; }
    void destroyTexture(gfx::TextureId) override {}
    void drawTexture(gfx::TextureId, const gfx::RectF*, const gfx::RectF&, float, gfx::Vec2, bool,
                     bool, gfx::Color) override {}
    void fillRect(const gfx::RectF& r, gfx::Color) override {
        ++fills;
        area += r.w * r.h;
    }
    void drawTriangles(const gfx::Vertex* v, int n, gfx::TextureId) override {
        vertices.insert(vertices.end(), v, v + n);
    }
    void endFrame() override {}
    bool saveScreenshotPng(const std::filesystem::path&) override { return false; }

  protected:
    void applyClip(const gfx::RectI*) override {}
};

TEST(Theme, PanelsAreRoundedWithADarkerBorderInsideTheirRect) {
    PanelRecorder b;
    const gfx::Color fill{0.8f, 0.6f, 0.4f, 0.5f};
    theme::drawPanel(b, {10, 20, 200, 60}, fill, 1.0f);
    EXPECT_EQ(b.fills, 7);  // the body's three bands and the four straight edges
    ASSERT_FALSE(b.vertices.empty());
    ASSERT_EQ(b.vertices.size() % 3, 0u);
    int border = 0;
    for (const gfx::Vertex& v : b.vertices) {
        EXPECT_GE(v.pos.x, 10 - 1e-3f);
        EXPECT_LE(v.pos.x, 210 + 1e-3f);
        EXPECT_GE(v.pos.y, 20 - 1e-3f);
        EXPECT_LE(v.pos.y, 80 + 1e-3f);
        EXPECT_FLOAT_EQ(v.color.a, fill.a);  // one alpha: a faded panel fades whole
        if (v.color.r < fill.r) ++border;
    }
    EXPECT_GT(border, 0);
    // The parts neither overlap nor leave gaps: together they cover the rect less the four cut
    // corners (radius 10, each arc of 4 chords: 100 - 4 * 50 * sin(pi / 8) = 23.5 each).
    float triangles = 0;
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
        const gfx::Vec2 p = b.vertices[i].pos, q = b.vertices[i + 1].pos, r = b.vertices[i + 2].pos;
        triangles += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    EXPECT_NEAR(b.area + triangles, 200 * 60 - 4 * (100 - 200 * std::sin(3.14159265f / 8)), 0.5f);
    // The corners are cut: no vertex at the rect's own corner.
    for (const gfx::Vertex& v : b.vertices) EXPECT_FALSE(v.pos.x == 10 && v.pos.y == 20);
}

TEST(Theme, SmallOrBrokenRectsStayPlain) {
    struct Case {
        gfx::RectF rect;
        float scale;
    };
    for (const Case& c : {Case{{0, 0, 300, 6}, 1}, Case{{0, 0, 8, 8}, 1}, Case{{0, 0, NAN, 50}, 1},
                          Case{{0, 0, 50, 50}, INFINITY}}) {
        PanelRecorder b;
        theme::drawPanel(b, c.rect, {1, 1, 1, 1}, c.scale);
        EXPECT_EQ(b.fills, 1);
        EXPECT_TRUE(b.vertices.empty());
    }
}

}  // namespace
}  // namespace rot::ui

namespace rot::ui {
namespace {

TEST(Spinner, TheBrightestDotGoesRoundOnceASecond) {
    constexpr int n = Spinner::kDots;
    const double step = Spinner::kTurnSeconds / n;
    for (int lead = 0; lead < n; ++lead) {
        const double t = 5 + (lead + 0.5) * step;  // any whole turn before it
        for (int k = 0; k < n; ++k) {
            if (k == lead) {
                EXPECT_FLOAT_EQ(Spinner::dotAlpha(k, t), 1.0f);
            } else {
                EXPECT_LT(Spinner::dotAlpha(k, t), 1.0f);
            }
            // Each dot behind the leader is dimmer than the one before it.
            const int ahead = (k + 1) % n;
            if (ahead != (lead + 1) % n) {
                EXPECT_GT(Spinner::dotAlpha(ahead, t), Spinner::dotAlpha(k, t)) << lead << k;
            }
        }
    }
    EXPECT_FLOAT_EQ(Spinner::dotAlpha(0, NAN), 1.0f);
    EXPECT_FLOAT_EQ(Spinner::dotAlpha(3, -0.5), Spinner::dotAlpha(3, 0.5));
}

}  // namespace
}  // namespace rot::ui
