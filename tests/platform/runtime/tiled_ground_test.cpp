#include "platform/draw/tiled_ground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/draw/camera.h"
#include "platform/draw/render_system.h"
#include "tests/support/harness.h"

namespace rot::test {
namespace {

struct Ground {
    Harness h;
    TiledGround* ground = nullptr;
    GameObject* camera = nullptr;
    Ground() {
        h.engine().registerScene("s", [this](Engine& e) {
            camera = &e.create("cam");
            camera->add<Camera>().orthographicSize = 5;
            GameObject& g = e.create("ground");
            g.setLocalPosition({0, 0, 5000});
            ground = &g.add<TiledGround>();
            ground->tiles = {"a", "b", "c"};
            ground->tileSize = 2;
            ground->markSize = 0.5f;
        });
        h.loadScene("s");
    }
    gfx::DrawList list() {
        gfx::DrawList l;
        ground->addDrawItems(l);
        return l;
    }
};

// Where each cell's mark stands, by cell.
std::map<std::pair<int, int>, gfx::SpriteDraw> marks(const gfx::DrawList& l, float cell) {
    std::map<std::pair<int, int>, gfx::SpriteDraw> out;
    for (const gfx::DrawItem& i : l.items()) {
        const auto& d = std::get<gfx::SpriteDraw>(i.payload);
        out[{static_cast<int>(std::floor(d.center.x / cell)),
             static_cast<int>(std::floor(d.center.y / cell))}] = d;
    }
    return out;
}

TEST(TiledGround, OneMarkPerCellInsideItStableAsTheCameraMoves) {
    Ground g;
    const auto before = marks(g.list(), 2);
    // 1280 x 720 at 5 units half height: 17.8 x 10 units, cells of 2: 10 x 5 to 10 x 6 of them.
    EXPECT_GE(before.size(), 50u);
    EXPECT_LE(before.size(), 70u);
    for (const auto& [cell, d] : before) {
        EXPECT_EQ(d.size.x, 0.5f);
        EXPECT_GE(d.center.x - 0.25f, cell.first * 2.0f - 1e-4f);
        EXPECT_LE(d.center.x + 0.25f, cell.first * 2.0f + 2 + 1e-4f);
    }
    g.camera->setLocalPosition({3, 1, -10});
    const auto after = marks(g.list(), 2);
    int shared = 0;
    for (const auto& [cell, d] : after) {
        auto it = before.find(cell);
        if (it == before.end()) continue;
        ++shared;
        EXPECT_EQ(it->second.sprite, d.sprite);
        EXPECT_EQ(it->second.center.x, d.center.x);
    }
    EXPECT_GT(shared, 30);
}

TEST(TiledGround, DrawsNothingWithoutTilesOrWhenTheViewIsHuge) {
    Ground g;
    g.ground->tiles.clear();
    EXPECT_EQ(g.list().size(), 0u);
    g.ground->tiles = {"a"};
    g.camera->get<Camera>()->orthographicSize = 1e6f;
    EXPECT_EQ(g.list().size(), 0u);  // beyond kMaxTiles
    g.camera->get<Camera>()->orthographicSize = 5;
    g.ground->tileSize = NAN;  // read as 2
    EXPECT_GT(g.list().size(), 0u);
}

}  // namespace
}  // namespace rot::test
