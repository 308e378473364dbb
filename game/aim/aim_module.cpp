/*
 * Builds the shoot stick, connects the server's shot and quest events, and draws the lines to the
 * selected target and the quest point. The controller drives it through run: one hook reads the
 * stick and steps aiming and firing, the other handles the key and the lines. Server events only
 * store a quest point or spawn a bullet, and the stored point is drawn by a later frame.
 * bindEvents must come before any shot, because it fills the layer masks that the ray cast uses.
 */
#include "game/aim/aim_module.h"

#include <cmath>

#include "game/components/game_joystick.h"
#include "game/own_motion.h"
#include "game/quest_list_view.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/line_renderer.h"
#include "platform/input/input.h"
#include "platform/physics/layers.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
constexpr float kLineZ = 1500;
}  // namespace

AimModule::AimModule(TestSocketIO& controller) : GameModule(controller) {}

void AimModule::buildViews(GameObject&) {
    // The stick goes into the HUD's shoot area, which the snapshot's "j" shows; its background is
    // the scene's variableJoystickShooterBgObj, shown only while the stick is held.
    const SceneObjects& o = controller().objects();
    GameObject* canvas = o.canvas.get();
    // Without a canvas no stick is built, so readAimStick returns the zero vector, which
    // aimStickHeld treats as released.
    if (!canvas) return;
    GameObject* area = canvas->findDeep("variableJoystickShooterObj");
    if (!area) {
        area = &ui::panel(*canvas, "variableJoystickShooterObj", ui::fill());
        area->setActive(false);
    }
    ui::JoystickParts parts =
        ui::joystickParts(*area, "variableJoystickShooter", ui::fill(), 260, 110);
    auto& stick = parts.area.add<GameJoystick>();
    stick.type = ui::JoystickType::Floating;
    stick.hideBackgroundAtRest = true;
    // The threshold that decides whether the stick is held is the 0.02 in aimStickHeld, applied to
    // what direction() returns.
    stick.deadZone = 0;
    stick.handle = parts.handle;
    stick.background = parts.background;
    if (GameObject* bg = o.variableJoystickShooterBgObj.get()) {
        // The scene's background object takes the built one's place, handle included.
        GameObject* built = parts.background.get();
        bg->setParent(&parts.area, false);
        ui::place(*bg, ui::at(ui::Anchor::Center, {0, 0}, {260, 260}));
        ui::Image* image = bg->get<ui::Image>();
        ui::Image& picture = image ? *image : bg->add<ui::Image>();
        picture.color = {1, 1, 1, 0.35f};
        picture.raycastTarget = false;
        // Order matters: the handle moves to the scene's background first, so that destroying the
        // built background cannot take it along.
        if (GameObject* handle = parts.handle.get()) handle->setParent(bg, false);
        if (built) controller().engine().destroy(*built);
        stick.background = bg->handle();
        bg->setActive(false);
    }
    variableJoystickShooter = &stick;
}

void AimModule::bindEvents(EventBinder& b) {
    BarrierLayer = layerMask({"Barrier"});
    Barrier2Layer = layerMask({"Barrier2"});
    b.bind("bc", [this](const Json* d) { bc(d); });
    // Both transports end in bcProcessor; the socket.io route passes a pointer and goes through
    // bc, which drops a null.
    b.datagram("bc", [this](const Json& d) { bcProcessor(d); });
    b.bind("qD", [this](const Json* d) { questDetails(d); });
    // The callback reads the stick when it is called, so the markers follow the current stick
    // position and not the one of the last fixed step.
    if (OwnMotion* motion = controller().find<OwnMotion>())
        motion->setAimRedraw([this] { updateAim(readAimStick()); });
}

void AimModule::run(Hook hook, float dt) {
    if (hook == Hook::AimAndShots) {
        aimAndShots(readAimStick(), dt);
    } else if (hook == Hook::Frame) {
        const Input* keys = controller().engine().service<Input>();
        everyFrame(keys && keys->keyPressed(Key::B));
    }
}

Vec2 AimModule::readAimStick() const {
    const ui::Joystick* stick = variableJoystickShooter.get();
    return stick ? stick->direction() : Vec2{};
}

void AimModule::buildDot() {
    if (controller().connection.isConnected) controller().emit("buildDot", Json::object());
}

void AimModule::setLine(const ObjectHandle& line, Vec2 from, Vec2 to) const {
    GameObject* o = line.get();
    LineRenderer* renderer = o ? o->get<LineRenderer>() : nullptr;
    if (!renderer) return;
    renderer->points = {from, to};
    renderer->z = kLineZ;
}

// The two Enabled flags remember what is shown, so show() runs only on a change while the end
// points are rewritten each frame.
void AimModule::everyFrame(bool keyBDown) {
    TestSocketIO& c = controller();
    if (keyBDown) buildDot();
    const SceneObjects& o = c.objects();
    GameObject* own = c.ownAvatar().container();
    GameObject* target = c.selection.selectedTarget.get();
    // The target line needs a live target object, an id other than -1 and a living player; losing
    // any of them hides it on the next call.
    if (target && c.selection.selectedTargetID != -1 && c.ownAvatar().playerHP > 0) {
        if (!targetLineEnabled) {
            targetLineEnabled = true;
            show(o.targetLine, true);
        }
        if (own) {
            const Vec3 a = own->worldPosition(), t = target->worldPosition();
            setLine(o.targetLine, {a.x, a.y}, {t.x, t.y});
        }
    } else if (targetLineEnabled) {
        targetLineEnabled = false;
        show(o.targetLine, false);
    }
    // The quest line starts at the own avatar, so without one its flag and picture are left as
    // they are.
    if (!own) return;
    const QuestListView* quests = c.find<const QuestListView>();
    if (targetLine2Activate && quests && quests->questListShown()) {
        if (!targetLine2Enabled) {
            targetLine2Enabled = true;
            show(o.targetLine2, true);
        }
        const Vec3 a = own->worldPosition();
        setLine(o.targetLine2, {a.x, a.y}, {targetLine2_x, targetLine2_y});
    } else if (targetLine2Enabled) {
        targetLine2Enabled = false;
        show(o.targetLine2, false);
    }
}

// A null message keeps the current quest point. A message without a "qt" object, or with unusable
// coordinates, switches the line off.
void AimModule::questDetails(const Json* data) {
    if (!data) return;
    const Json* qt = getObject(*data, "qt");
    if (!qt) {
        if (has(*data, "qt")) log::warning("[aim] \"qD\": \"qt\" is not an object, no target");
        targetLine2Activate = false;
        return;
    }
    const std::optional<float> x = getFloat(*qt, "x"), y = getFloat(*qt, "y");
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y / 1.5f)) {
        log::warningWith([&] {
            return "[aim] \"qD\": the target " + previewJson(*qt, 80) +
                   " needs numbers \"x\" and \"y\"; the line is off";
        });
        targetLine2Activate = false;
        return;
    }
    // Reached only once both coordinates have passed, so the point is never half updated. The
    // server's y is scaled to the world here: 3 is stored as 2.
    targetLine2Activate = true;
    targetLine2_x = *x;
    targetLine2_y = *y / 1.5f;
}

}  // namespace rot::game
