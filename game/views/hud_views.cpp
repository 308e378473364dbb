// The movement HUD: the movement stick with its resting picture, the ammunition pad and the
// coordinate texts; and the holder of the name window.
#include "game/components/game_joystick.h"
#include "game/views/palette.h"
#include "game/views/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

const Color kPad = Color::rgba8(24, 28, 34, 200);
const Color kStick = Color::rgba8(255, 255, 255, 60);
}  // namespace

void buildMovementHud(Engine& e, GameObject& canvas, SceneObjects& out) {
    // The stick takes the lower-left third of the screen; the fake one stands where its
    // background rests, at the centre of that area.
    ui::Joystick& stick =
        ui::joystick<GameJoystick>(canvas, "variableJoystick", ui::JoystickType::Floating,
                                   at(Anchor::BottomLeft, {0, 0}, {640, 540}), 300, 120);
    stick.deadZone = 0;
    out.variableJoystick = stick.gameObject().handle();
    GameObject& fake =
        ui::panel(canvas, "FakeJoystick", at(Anchor::BottomLeft, {170, 120}, {300, 300}), kStick);
    fake.get<ui::Image>()->raycastTarget = false;
    out.FakeJoystick = fake.handle();

    // Left of the quick-slot button, which the items layer draws over this corner.
    GameObject& pad =
        ui::panel(canvas, "bulletPadObj", at(Anchor::BottomRight, {-390, 265}, {150, 150}), kPad);
    ui::Image& ring =
        ui::image(pad, "bulletPadRadialCircle", "", ui::fill(), Color::rgba8(230, 180, 60));
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.raycastTarget = false;
    out.bulletPadRadialCircle = ring.gameObject().handle();
    out.bulletPadAmount =
        ui::label(pad, "bulletPadAmount", "", 40, ui::Align::Center).gameObject().handle();
    // The whole pad is the reload button.
    out.bulletPadButton = ui::imageButton(pad, "bulletPadButton", "", ui::fill(), palette::kClear)
                              .gameObject()
                              .handle();
    pad.setActive(false);
    out.bulletPadObj = pad.handle();

    out.coordinatesText = ui::label(canvas, "coordinatesText", "", 26, ui::Align::Center,
                                    at(Anchor::TopLeft, {20, -108}, {360, 44}))
                              .gameObject()
                              .handle();
    // The second coordinates display: the settings' tick shows its holder.
    GameObject& second =
        ui::panel(canvas, "coords2Obj", at(Anchor::TopRight, {-20, -58}, {360, 44}));
    second.setActive(false);
    out.coords2Obj = second.handle();
    out.coords2 =
        ui::label(second, "coords2", "", 22, ui::Align::Center, ui::fill()).gameObject().handle();

    GameObject& marker = e.create("testPlayer");
    auto& dot = marker.add<SpriteRenderer>();
    dot.sprite = "testPlayer";
    dot.color = Color::rgba8(255, 0, 255, 160);
    dot.size = {0.6f, 0.6f};
    marker.setActive(false);
    out.testPlayer = marker.handle();

    for (std::size_t i = 0; i < out.proj.size(); ++i) {
        GameObject& aim = e.create("proj" + std::to_string(i + 1));
        auto& sprite = aim.add<SpriteRenderer>();
        sprite.sprite = "aimMarker";
        sprite.size = i == 0 ? Vec2{0.3f, 0.3f} : Vec2{0.15f, 0.15f};
        aim.setActive(false);
        out.proj[i] = aim.handle();
    }
    const auto line = [&](const char* name, Color from, Color to) {
        GameObject& o = e.create(name);
        auto& l = o.add<LineRenderer>();
        l.startColor = from;
        l.endColor = to;
        l.width = 0.04f;
        l.points = {{0, 0}, {0, 0}};
        o.setActive(false);
        return o.handle();
    };
    out.targetLine =
        line("targetLine", Color::rgba8(255, 70, 60, 200), Color::rgba8(255, 70, 60, 60));
    out.targetLine2 =
        line("targetLine2", Color::rgba8(255, 210, 60, 200), Color::rgba8(255, 210, 60, 60));
}

void buildWindowHolders(GameObject& panels, SceneObjects& out) {
    GameObject& name = ui::panel(panels, "saveNicknamePanel", ui::fill());
    name.setActive(false);
    out.saveNicknamePanel = name.handle();
}

}  // namespace rot::game
