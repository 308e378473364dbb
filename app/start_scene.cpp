/*
 * Registers a scene builder that creates a camera, a row of bobbing sprites, a title and a line.
 * The builder runs on the engine it is handed, and the sprites then move by themselves through a
 * small component that keeps its own clock.
 */
#include "app/start_scene.h"

#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"

namespace rot::app {

namespace {
struct Bob final : Component {
    float t = 0;
    float baseY = 0;
    void start() override { baseY = gameObject().localPosition().y; }
    void update() override {
        t += engine().deltaTime();
        Vec3 p = gameObject().localPosition();
        p.y = baseY + 0.25f * std::sin(t * 2.0f);
        gameObject().setLocalPosition(p);
    }
};
}  // namespace

void registerStartScene(Engine& engine) {
    engine.registerScene("start", [](Engine& e) {
        GameObject& cam = e.create("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        cam.add<Camera>().orthographicSize = 5;

        const char* names[] = {"zombie", "tree", "campfire", "bag"};
        for (int i = 0; i < 4; ++i) {
            GameObject& o = e.create(names[i]);
            // The four x values are -4.5, -1.5, 1.5 and 4.5, centred on the camera; z drops by
            // 0.01 per object so that no two share a depth.
            o.transform().localPosition = {-4.5f + 3.0f * i, -1.0f, 1000.0f - 0.01f * i};
            auto& s = o.add<SpriteRenderer>();
            s.sprite = names[i];
            s.size = {1.5f, 1.5f};
            o.add<Bob>();
        }
        GameObject& title = e.create("title");
        title.transform().localPosition = {0, 2.5f, 0};
        auto& t = title.add<TextMesh>();
        t.text = "<b>rotlan</b>\nHello, survivor! / <color=orange>Привет, выживший!</color>";
        t.fontSize = 40;
        t.characterSize = 0.015f;

        GameObject& line = e.create("line");
        auto& l = line.add<LineRenderer>();
        l.points = {{-6, -3}, {0, -2.5f}, {6, -3}};
        l.startColor = Color::rgba8(80, 200, 255);
        l.endColor = Color::rgba8(255, 80, 120);
        l.width = 0.08f;
    });
}

}  // namespace rot::app
