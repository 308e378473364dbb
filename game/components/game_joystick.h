// GameJoystick: an on-screen stick of the game scene. Besides steering, a touch on it that ends
// over another player's avatar opens the player actions window: the release point is turned into a
// world point through the main camera and the physics is asked for the collider there; only an
// avatar's "BoxCollider", whose parent carries the avatar's component, opens it. A stick that is
// not fixed also hides the controller's resting picture FakeJoystick while pressed; a stick that
// hides its background at rest (the shoot stick) shows it only while pressed instead, and its
// resting picture follows the background (the controller's fixed step).
//
// The controller is taken, once, from the first scene object tagged "TestSocket"; without one the
// stick only does its own press and release.
#pragma once

#include "game/test_socket_io.h"
#include "platform/core/handle.h"
#include "platform/ui/joystick.h"

namespace rot::game {

class GameJoystick final : public ui::Joystick {
  public:
    Handle<TestSocketIO> _controller;
    bool hideBackgroundAtRest = false;

  protected:
    void onPress(const ui::PointerEvent& e) override;
    void onRelease(const ui::PointerEvent& e) override;

  private:
    TestSocketIO* controller();
    void openActionsAt(TestSocketIO& c, Vec2 screen);
};

}  // namespace rot::game
