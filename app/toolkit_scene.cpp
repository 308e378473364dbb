/*
 * Builds a demo scene where a small physics world and a canvas of widgets are tied together by one
 * component. The scene builder creates that component first, then buildWorld and buildUi store in
 * it handles to the body, line, label, sticks and radial image they make. At each fixed step the
 * component turns the sticks into a velocity and a ray, and moves the line and label to the ray's
 * end. The button, slider and text field report through a shared handle to the status label.
 */
#include "app/toolkit_scene.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_builder.h"

namespace rot::app {

namespace {

using ui::Anchor;
using ui::at;

// Steers the body with the left stick, casts a ray along the right stick, animates a fill.
struct ToolkitDemo final : Component {
    // These stay empty until the two build functions fill them, so fixedUpdate tests each one
    // before use.
    Handle<ui::Joystick> move, aim;
    Handle<Rigidbody2D> body;
    Handle<LineRenderer> ray;
    Handle<TextMesh> hitLabel;
    Handle<ui::Image> radial;
    float t = 0;

    void fixedUpdate() override {
        t += engine().deltaTime();
        // Maps the sine's -1..1 to a fill of 0..1, starting near one half. It stands before the
        // early return, so the fill moves even without a body or a move stick.
        if (radial) radial->setFillAmount(0.5f + 0.5f * std::sin(t));
        if (!body || !move) return;
        // The velocity is replaced at every step, so the body stops when the stick's direction is
        // zero; a direction of {0.5, 0} gives {2, 0}.
        body->setVelocity(move->direction() * 4.0f);
        Vec2 dir = aim ? aim->direction() : Vec2{};
        // An aim stick at rest points the ray to the right. This also keeps the length used as a
        // divisor below away from zero.
        if (dir.length() < 0.1f) dir = {1, 0};
        const Vec2 from = body->position();
        PhysicsSystem* physics = engine().service<PhysicsSystem>();
        // The mask limits the ray to the layer that buildWorld gives the walls; the ray starts
        // inside the player's own collider, which is not put on that layer. With no physics
        // service the result counts as a miss.
        const auto hit =
            physics ? physics->raycast(from, dir, 20.0f, layerMask({"Barrier"})) : std::nullopt;
        // On a miss the line is drawn 20 units long whatever the length of dir: {0, 0.5} is scaled
        // by 20 / 0.5 = 40 and ends 20 units above the body.
        const Vec2 to = hit ? hit->point : from + dir * (20.0f / dir.length());
        if (ray) ray->points = {from, to};
        if (hitLabel) {
            hitLabel->text = hit ? "hit: " + hit->name : "no hit";
            hitLabel->gameObject().setWorldPosition({to.x, to.y + 0.4f, 0});
        }
    }
};

void buildWorld(Engine& e, ToolkitDemo& demo) {
    GameObject& cam = e.create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.add<Camera>().orthographicSize = 6;

    const int barrier = layerFromName("Barrier");
    struct Wall {
        const char* name;
        Vec2 pos, size;
    };
    for (const Wall& w :
         {Wall{"wallNorth", {0, 5}, {16, 0.6f}}, Wall{"wallSouth", {0, -5}, {16, 0.6f}},
          Wall{"crate", {3, 1}, {1.2f, 1.2f}}, Wall{"rock", {-3, -2}, {1.5f, 1.0f}}}) {
        GameObject& o = e.create(w.name);
        o.setLayer(barrier);
        // Depth falls slightly as y rises: wallNorth gets 999.95 and wallSouth 1000.05.
        o.transform().localPosition = {w.pos.x, w.pos.y, 1000 - 0.01f * w.pos.y};
        auto& s = o.add<SpriteRenderer>();
        s.sprite = w.name;
        s.size = w.size;
        // The collider takes the sprite's size, so the ray ends at the edge of the wall's drawn
        // box.
        o.add<BoxCollider2D>().setSize(w.size);
    }

    GameObject& player = e.create("player");
    player.transform().localPosition = {-1.5f, 1, 1000};
    auto& ps = player.add<SpriteRenderer>();
    ps.sprite = "player";
    ps.size = {0.9f, 0.9f};
    auto& rb = player.add<Rigidbody2D>();
    // Without this, contacts with the walls could spin the player's body and its sprite.
    rb.setFreezeRotation(true);
    // Half of the 0.9 sprite size, so the circle just fills the picture's box.
    player.add<CircleCollider2D>().setRadius(0.45f);
    demo.body = &rb;

    GameObject& line = e.create("aimLine");
    auto& l = line.add<LineRenderer>();
    l.startColor = Color::rgba8(255, 230, 90);
    l.endColor = Color::rgba8(255, 80, 60);
    l.width = 0.06f;
    demo.ray = &l;
    GameObject& label = e.create("hitLabel");
    auto& tm = label.add<TextMesh>();
    tm.fontSize = 28;
    demo.hitLabel = &tm;
}

// Places the widgets by hand in one column, with y growing more negative downwards. Each offset
// leaves room for the widget above: the buttons start at -140 and are 70 high, ending at -210, and
// the toggle starts at -230. A change of height therefore means moving what follows.
void buildUi(Engine& e, ToolkitDemo& demo) {
    GameObject& canvas = ui::canvas(e, "ToolkitCanvas");

    GameObject& side = ui::panel(canvas, "Widgets", at(Anchor::TopLeft, {20, -20}, {560, 1040}),
                                 Color{0.08f, 0.09f, 0.11f, 0.85f});
    ui::label(side, "Title", "<b>Toolkit</b> — <color=orange>Инструменты</color>", 40,
              ui::Align::Top, at(Anchor::StretchTop, {0, -10}, {-20, 60}));
    // The callbacks below outlive this function, so they capture this handle by value and test it
    // before writing; capturing the local by reference would leave them dangling.
    Handle<ui::Label> status = &ui::label(side, "Status", "Tap a button", 26, ui::Align::Left,
                                          at(Anchor::StretchTop, {0, -80}, {-40, 40}));
    ui::button(
        side, "Button", "Button / Кнопка",
        [status] {
            if (status) status->setText("<color=yellow>clicked</color>");
        },
        at(Anchor::TopLeft, {20, -140}, {250, 70}));
    auto& disabled = ui::button(
        side, "Disabled", "Disabled", [] {}, at(Anchor::TopLeft, {290, -140}, {250, 70}));
    disabled.setInteractable(false);
    ui::toggle(side, "Tick", "Sounds / Звуки", true, at(Anchor::TopLeft, {20, -230}, {520, 50}));
    ui::slider(side, "Zoom", 3.6f, 9.0f, 7.2f, at(Anchor::TopLeft, {20, -300}, {520, 40}),
               [status](float v) {
                   // std::to_string writes six decimals, so the first four characters of
                   // "7.200000" show "7.20". This relies on the slider's range having one digit
                   // before the point.
                   if (status) status->setText("zoom " + std::to_string(v).substr(0, 4));
               });
    auto& field = ui::inputField(side, "Nickname", "Nickname / Никнейм",
                                 at(Anchor::TopLeft, {20, -360}, {520, 60}), 16);
    field.onSubmit.addListener([status](const std::string& text) {
        if (status) status->setText("submitted: " + text);
    });

    ui::ScrollList list =
        ui::scrollList(side, "Rows", at(Anchor::TopLeft, {20, -440}, {520, 300}), 6);
    // Thirty rows of 50 need at least 1500 units against a list height of 300, so there is plenty
    // to scroll.
    for (int i = 0; i < 30; ++i) {
        GameObject& row =
            ui::panel(list.content, "row" + std::to_string(i), at(Anchor::Top, {0, 0}, {500, 50}),
                      i % 2 ? Color{0.2f, 0.22f, 0.26f, 1} : Color{0.16f, 0.18f, 0.21f, 1});
        row.add<ui::LayoutElement>().preferredHeight = 50;
        ui::label(row, "Text", "Row " + std::to_string(i + 1) + " / Строка", 24, ui::Align::Left,
                  ui::fill(10));
    }

    GameObject& grid = ui::panel(side, "Grid", at(Anchor::TopLeft, {20, -760}, {520, 130}));
    auto& g = grid.add<ui::GridLayoutGroup>();
    // Six cells with five gaps take 6 * 80 + 5 * 8 = 520, the panel's whole width, and two rows
    // take 128 of its 130, so the ten cells have room.
    g.cellSize = {80, 60};
    g.spacing = {8, 8};
    for (int i = 0; i < 10; ++i)
        ui::image(grid, "cell" + std::to_string(i), "item" + std::to_string(i),
                  at(Anchor::TopLeft, {0, 0}, {80, 60}));

    ui::Image& fill = ui::image(side, "Radial", "", at(Anchor::TopLeft, {20, -910}, {110, 110}),
                                Color{0.3f, 0.8f, 0.4f, 1});
    fill.fillMethod = ui::FillMethod::Radial360;
    demo.radial = &fill;
    ui::Image& bar = ui::image(side, "Bar", "", at(Anchor::TopLeft, {150, -945}, {390, 40}),
                               Color{0.9f, 0.3f, 0.3f, 1});
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.setFillAmount(0.65f);
    GameObject& faded = ui::panel(side, "Faded", at(Anchor::TopLeft, {150, -995}, {390, 30}),
                                  Color{0.5f, 0.6f, 1.0f, 1});
    auto& group = faded.add<ui::CanvasGroup>();
    // The panel's own colour is opaque; the fading comes from the group alone.
    group.alpha = 0.4f;
    group.blocksRaycasts = false;

    // The stick's area starts at x 620, clear of the side panel, which ends at 580.
    demo.move = &ui::joystick(canvas, "MoveStick", ui::JoystickType::Floating,
                              at(Anchor::BottomLeft, {620, 40}, {500, 500}), 260, 110);
    demo.aim = &ui::joystick(canvas, "AimStick", ui::JoystickType::Dynamic,
                             at(Anchor::BottomRight, {-40, 40}, {600, 500}), 260, 110);
}

}  // namespace

void registerToolkitScene(Engine& engine) {
    engine.registerScene("toolkit", [](Engine& e) {
        GameObject& root = e.create("ToolkitDemo");
        // The component must exist before the builders run, since both write their handles into
        // it.
        ToolkitDemo& demo = root.add<ToolkitDemo>();
        buildWorld(e, demo);
        buildUi(e, demo);
    });
}

}  // namespace rot::app
