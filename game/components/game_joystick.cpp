/*
 * Switches the stick's resting pictures on press and release, and on release also looks for an
 * avatar under the finger. The release goes through controller(), which supplies the camera, the
 * scene objects and the panel. openActionsAt() climbs from the collider to the avatar and hands
 * its name, ids and chat text to the panel; a missing link anywhere on that way ends the search
 * quietly.
 */
#include "game/components/game_joystick.h"

#include "game/avatar_control.h"
#include "game/interact_panel.h"
#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/physics/physics_system.h"

namespace rot::game {

TestSocketIO* GameJoystick::controller() {
    // The handle serves as a cache: when it is empty, or its controller is destroyed, the tag
    // search runs again on the next call.
    if (TestSocketIO* c = _controller.get()) return c;
    if (GameObject* tagged = engine().findWithTag(kControllerTag))
        _controller = tagged->get<TestSocketIO>();
    return _controller.get();
}

void GameJoystick::onPress(const ui::PointerEvent&) {
    // Needs no controller, so this kind of stick shows its background even in a scene without one.
    if (hideBackgroundAtRest) return show(background, true);
    if (type == ui::JoystickType::Fixed) return;
    if (TestSocketIO* c = controller()) show(c->objects().FakeJoystick, false);
}

void GameJoystick::onRelease(const ui::PointerEvent& e) {
    TestSocketIO* c = controller();
    if (!c) return;
    openActionsAt(*c, e.position);
    if (hideBackgroundAtRest)
        show(background, false);
    else if (type != ui::JoystickType::Fixed)
        show(c->objects().FakeJoystick, true);
}

void GameJoystick::openActionsAt(TestSocketIO& c, Vec2 screen) {
    Camera* camera = c.mainCamera();
    PhysicsSystem* physics = engine().service<PhysicsSystem>();
    if (!camera || !physics) return;
    // A ray of length zero: the collider at the point.
    const std::optional<RaycastHit> hit =
        physics->raycast(camera->screenToWorld(screen), {0, 0}, 0);
    if (!hit || hit->name != "BoxCollider") return;
    GameObject* box = hit->object.get();
    // The collider sits on a child object, while the avatar's component is on the parent.
    GameObject* parent = box ? box->parent() : nullptr;
    AvatarControl* avatar = parent ? parent->get<AvatarControl>() : nullptr;
    if (!avatar) return;
    if (InteractPanel* panel = c.find<InteractPanel>())
        panel->showInteractPanel(avatar->nameplateText(), avatar->avatarPlayerId(),
                                 avatar->avatarClanId(), avatar->shownChatText());
}

}  // namespace rot::game
