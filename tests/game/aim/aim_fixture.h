// The game scene with a stub own avatar, the shoot stick's mode on and the camera held at a known
// place; the aim step and the markers are run from the test with the stick where it says.
#pragma once

#include <string>
#include <vector>

#include "game/aim/aim_module.h"
#include "game/object_identity.h"
#include "platform/draw/camera.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "tests/game/movement/movement_fixture.h"

namespace rot::test {

// A world object's container as the shot reports see it.
struct StubObject : Component, game::ObjectIdentity {
    int64_t id = 0;
    int64_t objectId() const override { return id; }
};

class AimTest : public MovementTest {
  protected:
    static constexpr Vec3 kCamera{100, 100, -10};

    void SetUp() override {
        MovementTest::SetUp();
        welcome();
        own({100, 99.3f, 1001});
        ctl()->control.joystickShootingMode = true;
        holdCamera();
    }
    void holdCamera() { ctl()->mainCamera()->gameObject().setWorldPosition(kCamera); }
    game::AimModule& aim() const { return module<game::AimModule>(); }

    // One fixed step's aim piece with the markers placed first, as after the frame before.
    void aimStep(float h, float v) {
        aim().updateAim({h, v});
        aim().aimAndShots({h, v}, 0.02f);
    }
    // Steps with the stick held until `n` reports were sent or `limit` steps passed; the number
    // of steps taken.
    int holdUntilReports(float h, float v, std::size_t n, int limit = 200) {
        int steps = 0;
        while (reports().size() < n && steps < limit) {
            aimStep(h, v);
            ++steps;
        }
        return steps;
    }
    std::vector<Json> reports() const {
        std::vector<Json> out;
        for (const auto& e : socket().emitsNamed("cSh")) out.push_back(e.data);
        return out;
    }
    void ranged(float distance = 6) {
        ctl()->weapon.WeaponOn = "AK47";
        ctl()->weapon.weaponDistance = distance;
    }

    // A world object container with id `id` at (x, y), its visual and the visual's "objCol".
    GameObject& object(int64_t id, float x, float y, const char* colliderName = "objCol",
                       bool identified = true) {
        GameObject& container = engine->create("object");
        container.setWorldPosition({x, y, 0});
        if (identified) container.add<StubObject>().id = id;
        GameObject& visual = engine->create("visual", &container);
        GameObject& col = engine->create(colliderName, &visual);
        col.setLayer(layerFromName("Barrier"));
        col.add<BoxCollider2D>().setSize({0.8f, 0.8f});
        return container;
    }
    // Another player's avatar at (x, y) with its hit circle "pCol" on "Barrier2".
    StubAvatar& player(int64_t id, float x, float y) {
        StubAvatar& stub = makeStubAvatar(*engine, {x, y, 1000});
        stub.playerId = id;
        GameObject& col = engine->create("pCol", &stub.gameObject());
        col.setLayer(layerFromName("Barrier2"));
        auto& circle = col.add<CircleCollider2D>();
        circle.setRadius(0.3f);
        circle.setTrigger(true);
        return stub;
    }
};

}  // namespace rot::test
