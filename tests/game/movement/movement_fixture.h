// The game scene with a stub own avatar (a container with a rigid body and the stub component,
// handed to the controller as the own-avatar view) and keys the test holds.
#pragma once

#include <cmath>

#include "game/movement/movement_module.h"
#include "game/own_avatar.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/game/stub_avatar.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class MovementTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        bootAndStart();
    }

    // Makes the own avatar at `at`, alive, with a body.
    StubAvatar& own(Vec3 at = {100, 100, 1001}) {
        StubAvatar& stub = makeStubAvatar(*engine, at);
        GameObject& container = *stub.container();
        game::OwnAvatarView& view = standInOwnAvatar();
        view.userPlayer = container.handle();
        body = &container.add<Rigidbody2D>();
        view._actualRigid = body;
        view.playerHP = 100;
        avatar = &stub;
        return stub;
    }
    Vec3 ownPosition() const { return ownView.userPlayer->worldPosition(); }
    Vec2 velocity() const { return body->velocity(); }

    game::MovementModule& movement() const { return module<game::MovementModule>(); }
    // One input step with these axes and no key, outside the frame loop (a frame would read the
    // real, centred stick next).
    void stick(float h, float v) {
        game::MoveInput in;
        in.h = h;
        in.v = v;
        movement().movementInput(in);
    }

    // Holds exactly these keys from the next frame on.
    void hold(std::initializer_list<Key> keys) {
        for (Key k : {Key::W, Key::A, Key::S, Key::D}) h.input().injectKey(k, false);
        for (Key k : keys) h.input().injectKey(k, true);
    }

    // The angle of a velocity in the server's frame (its y times 1.5), 0..360.
    static float serverAngle(Vec2 v) {
        float a = std::atan2(v.y * 1.5f, v.x) * 57.29578f;
        return a < 0 ? a + 360 : a;
    }

    StubAvatar* avatar = nullptr;
    Rigidbody2D* body = nullptr;
};

}  // namespace rot::test
