// The movement HUD: the movement stick with its resting picture, the ammunition pad and the
// coordinate texts; and the holders of the name window and the clan panel.
#include "game/views/scene_objects.h"
#include "game/views/view_kit.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using namespace view;

const Color kPad = Color::rgba8(24, 28, 34, 200);
const Color kStick = Color::rgba8(255, 255, 255, 60);
}  // namespace

void buildMovementHud(Engine& e, GameObject& canvas, SceneObjects& out) {
    // The stick takes the lower-left third of the screen; the fake one stands where its
    // background rests, at the centre of that area.
    ui::Joystick& stick =
        ui::joystick(canvas, "variableJoystick", ui::JoystickType::Floating,
                     ui::at(ui::Anchor::BottomLeft, {0, 0}, {640, 540}), 300, 120);
    stick.deadZone = 0;
    out.variableJoystick = stick.gameObject().handle();
    GameObject& fake =
        image(e, canvas, "FakeJoystick", {{0, 0}, {0, 0}, {320, 270}, {300, 300}}, kStick);
    fake.get<ui::Image>()->raycastTarget = false;
    out.FakeJoystick = fake.handle();

    GameObject& pad =
        image(e, canvas, "bulletPadObj", {{1, 0}, {1, 0}, {-330, 330}, {150, 150}}, kPad);
    GameObject& circle = image(e, pad, "bulletPadRadialCircle", fill(), Color::rgba8(230, 180, 60));
    auto* ring = circle.get<ui::Image>();
    ring->fillMethod = ui::FillMethod::Radial360;
    ring->raycastTarget = false;
    out.bulletPadRadialCircle = circle.handle();
    out.bulletPadAmount = label(e, pad, "bulletPadAmount", "", fill(), 40).handle();
    pad.setActive(false);
    out.bulletPadObj = pad.handle();

    out.coordinatesText =
        label(e, canvas, "coordinatesText", "", {{0, 1}, {0, 1}, {200, -130}, {360, 44}}, 26)
            .handle();
    out.coords2 =
        label(e, canvas, "coords2", "", {{1, 1}, {1, 1}, {-200, -80}, {360, 44}}, 22).handle();

    GameObject& marker = e.create("testPlayer");
    auto& dot = marker.add<SpriteRenderer>();
    dot.sprite = "testPlayer";
    dot.color = Color::rgba8(255, 0, 255, 160);
    dot.size = {0.6f, 0.6f};
    marker.setActive(false);
    out.testPlayer = marker.handle();
}

void buildWindowHolders(Engine& e, GameObject& panels, SceneObjects& out) {
    GameObject& name = holder(e, panels, "saveNicknamePanel");
    name.setActive(false);
    out.saveNicknamePanel = name.handle();
    GameObject& clan = holder(e, panels, "ClanPanel");
    clan.setActive(false);
    out.ClanPanel = clan.handle();
}

}  // namespace rot::game
