/*
 * Connects the own avatar's movement to the rest of the game: it offers the motion interface to
 * other modules, takes the server's events and sends two of the loop's hooks to the input step and
 * the after-frame step. Keys and stick are first gathered in one plain struct, so the step that
 * decides on movement touches no device. A forced position replaces both the stored server
 * coordinates and the container's place.
 */
#include "game/movement/movement_module.h"

#include <cmath>
#include <optional>

#include "game/avatar_control.h"
#include "game/motion/movement_math.h"
#include "game/test_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/joystick.h"

namespace rot::game {

MovementModule::MovementModule(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<const OwnMotion>(*this);
    controller.provide<OwnMotion>(*this);
}

void MovementModule::bindEvents(EventBinder& b) {
    b.bind("pd", [this](const Json* d) { pdJson(d); });
    // A datagram arrives as a reference, so a null body can reach pdJson by the socket.io route
    // alone.
    b.datagram("pd", [this](const Json& d) { pdJson(&d); });
    b.bind("force", [this](const Json* d) { force(d); });
}

void MovementModule::run(Hook hook, float) {
    switch (hook) {
        case Hook::MovementInput:
            movementInput(readMoveInput());
            break;
        case Hook::AfterFrame:
            // The hook's own time argument is ignored; camera easing uses the engine's current
            // delta.
            afterFrame(controller().engine().deltaTime());
            break;
        default:
            break;
    }
}

MoveInput MovementModule::readMoveInput() const {
    MoveInput in;
    if (const Input* keys = controller().engine().service<Input>()) {
        in.w = keys->keyHeld(Key::W);
        in.a = keys->keyHeld(Key::A);
        in.s = keys->keyHeld(Key::S);
        in.d = keys->keyHeld(Key::D);
    }
    if (GameObject* o = controller().objects().variableJoystick.get()) {
        if (const auto* stick = o->get<ui::Joystick>()) {
            in.h = stick->horizontal();
            in.v = stick->vertical();
        }
    }
    return in;
}

void MovementModule::force(const Json* data) {
    const OwnAvatarView& view = controller().ownAvatar();
    GameObject* own = view.container();
    if (!data || !own) return;
    AvatarControl* control = view.control();
    if (!control) return;
    const std::optional<float> x = getFloat(*data, "x"), y = getFloat(*data, "y");
    if (!x || !y) {
        log::warning("[movement] \"force\" ignored: \"x\" and \"y\" must both be numbers");
        return;
    }
    const Vec3 at = forcedPosition(*x, *y);
    // Checked after the conversion and before the first write, so a refused position leaves
    // serverX, serverY and the container unchanged together.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        log::warning("[movement] \"force\" ignored: the position is out of range");
        return;
    }
    control->serverX = at.x;
    control->serverY = at.y;
    own->setWorldPosition(at);
}

}  // namespace rot::game
