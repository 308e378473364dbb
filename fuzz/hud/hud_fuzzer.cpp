// The "HUD" snapshot and the object records in the running game scene. The input is lines: a
// line starting with "H" is a snapshot, "L" an "objectsNearbyL" body, any other line one compact
// object record ("objectsNearby"); a frame runs after each.
//
// Checked: every listed object is listed under its own 32-bit id and stands at a finite place
// with a finite size; the selection highlight is shown or none; the camera's size stays finite
// and positive; the dark tiles are all there or none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/game_scene_boot.h"
#include "game/hud/hud_module.h"
#include "platform/base/json.h"
#include "platform/draw/camera.h"
#include "world/objects/object_script.h"
#include "world/world_module.h"

namespace {

struct Scene : rot::fuzz::BootedGameScene {
    rot::world::WorldModule* world = module<rot::world::WorldModule>();
    rot::game::HudModule* hud = module<rot::game::HudModule>();
};

Scene& scene() {
    static Scene s;
    return s;
}

bool finite(rot::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void check(Scene& s) {
    for (const auto& [id, handle] : s.world->objects().objectsList) {
        ROT_FUZZ_CHECK(id >= INT32_MIN && id <= INT32_MAX, std::to_string(id));
        const rot::GameObject* c = handle.get();
        if (!c) continue;
        const auto* script = c->get<rot::world::objectScript>();
        ROT_FUZZ_CHECK(script && script->id == id, std::to_string(id));
        ROT_FUZZ_CHECK(finite(c->worldPosition()), std::to_string(id));
        if (const rot::GameObject* v = script->visual.get())
            ROT_FUZZ_CHECK(finite(v->transform().localScale), std::to_string(id));
    }
    const rot::world::WorldObjects& w = s.world->worldObjects();
    if (const rot::GameObject* h = w._nearestObject.get())
        ROT_FUZZ_CHECK(h->activeSelf(), "a hidden highlight is the selection");
    std::size_t tiles = 0;
    for (const auto& t : w.darkTiles) tiles += t.get() != nullptr;
    ROT_FUZZ_CHECK(tiles == (w.darkTilesAdded ? 25u : 0u), std::to_string(tiles));
    const rot::Camera* camera = s.controller->mainCamera();
    ROT_FUZZ_CHECK(
        camera && std::isfinite(camera->orthographicSize) && camera->orthographicSize > 0,
        "camera size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = rot::fuzz::asText(data, size);
    Scene& s = scene();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) continue;
        const char kind = line.front();
        if (kind == 'H' || kind == 'L') line.remove_prefix(1);
        const std::optional<rot::Json> body = rot::parseJson(line);
        if (!body) continue;
        if (kind == 'H')
            s.hud->HUD(&*body);
        else if (kind == 'L')
            s.world->worldObjects().ObjectsNearbyL(&*body);
        else
            s.world->worldObjects().ObjectsNearby(&*body);
        s.harness.frames(1);
        check(s);
    }
    return 0;
}
