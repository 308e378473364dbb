/*
 * Places buildings on the world grid, driven by three snapshot keys and the player's taps. The
 * snapshot handlers switch state and visibility, and the BuildFrames hook lays the nine frames
 * over the cells around the camera. A tap works the other way: it reads the frame's canvas
 * position back through the camera into a world point and sends that. buildViews() has to run
 * before the Bindings hook, which wires the handles it stored; the frames' own taps are wired
 * later, on the first "edit".
 */
#include "activities/build/build_mode.h"

#include <cmath>
#include <string>

#include "game/components/button_with_id.h"
#include "game/hud_entries.h"
#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

namespace rot::activities {

using game::show;
using ui::Anchor;
using ui::at;

namespace {

constexpr game::Caption kCaptions[] = {
    {"psPanelTitle", "Select an object", "Выберите объект"},
    {"psAcceptText", "Build", "Построить"},
    {"psCancelText", "Cancel", "Отменить"},
    {"editBaseInterfaceTitle", "Choose the sector:", "Выберите сектор:"},
    {"editBaseInterfaceButtonYes", "Select", "Выбрать"},
    {"editBaseInterfaceButtonNo", "Cancel", "Отменить"},
};

// The server's y scale.
constexpr float kServerY = 1.5f;
// The camera looks this far above the player, so the grid's centre row is taken below it.
constexpr float kCameraLift = 0.7f;

// The frames' cells around the centre one, in the frames' order.
constexpr BuildCell kAround[BuildMode::kFrames] = {{0, 0},   {1, 0}, {-1, 0}, {0, -1}, {1, -1},
                                                   {-1, -1}, {0, 1}, {1, 1},  {-1, 1}};

constexpr Color kFrameColor = Color::rgba8(255, 255, 255, 255);
constexpr Color kFrameFill = Color::rgba8(255, 255, 255, 70);
constexpr Color kSelectedColor = Color::rgba8(0, 255, 0, 255);
constexpr Color kSelectedFill = Color::rgba8(0, 255, 0, 70);

// Whole cells by the nearest whole number, halves to the even one.
int nearestCell(float cells) {
    // NaN and infinity have no nearest cell, so they fall to cell 0 before the conversion to int.
    if (!std::isfinite(cells)) return 0;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return truncToInt32(std::nearbyint(cells));
}

ObjectHandle captionIn(GameObject& parent, std::string name, int size) {
    return ui::label(parent, std::move(name), "", size, ui::Align::Center).gameObject().handle();
}

}  // namespace

std::span<const game::Caption> BuildMode::captions() const {
    return kCaptions;
}

void BuildMode::buildViews(GameObject& panels) {
    using game::palette::kAccept;
    using game::palette::kRefuse;
    using game::palette::kWindow;

    // The frames' holder covers the canvas, so a frame's place is its offset from the centre.
    GameObject& frames = ui::panel(panels, "selectFramesElems", ui::fill());
    // The centre position and the 100 by 100 size are placeholders; placeFrames() sets both once
    // build mode is on.
    for (size_t k = 0; k < kFrames; ++k) {
        ui::Button& b = ui::imageButton(frames, "selectFrame" + std::to_string(k), "selectFrame",
                                        at(Anchor::Center, {0, 0}, {100, 100}), kFrameColor);
        // The fill has to stay the frame's first child, since paint() recolours it as child 0.
        ui::rawImage(b.gameObject(), "selectFrameFill", "", ui::fill(6), kFrameFill);
        selectFrames[k] = b.gameObject().handle();
    }
    GameObject& bar =
        ui::panel(frames, "editBaseInterface", at(Anchor::Top, {0, -212}, {840, 84}), kWindow);
    ui::label(bar, "editBaseInterfaceTitle", "", 30, ui::Align::Center,
              at(Anchor::Left, {10, 0}, {350, 70}));
    GameObject& ok = ui::panel(bar, "buildEditOkObj", at(Anchor::Right, {-240, 0}, {220, 64}));
    ui::Button& okButton = ui::imageButton(ok, "buildEditOkButton", "", ui::fill(), kAccept);
    captionIn(okButton.gameObject(), "editBaseInterfaceButtonYes", 30);
    // Hidden until selectThisFrame() has a frame that OK could send.
    ok.setActive(false);
    buildEditOkObj = ok.handle();
    buildEditOkButton = okButton.gameObject().handle();
    ui::Button& cancel = ui::imageButton(bar, "buildEditCancelButton", "",
                                         at(Anchor::Right, {-10, 0}, {220, 64}), kRefuse);
    captionIn(cancel.gameObject(), "editBaseInterfaceButtonNo", 30);
    buildEditCancelButton = cancel.gameObject().handle();
    frames.setActive(false);
    selectFramesElems = frames.handle();

    // The chooser: seven objects over build and cancel.
    GameObject& ps =
        ui::panel(panels, "psPanel", at(Anchor::Bottom, {0, 20}, {1000, 270}), kWindow);
    psPanelTitle = ui::label(ps, "psPanelTitle", "", 32, ui::Align::Center,
                             at(Anchor::Top, {0, -6}, {900, 46}))
                       .gameObject()
                       .handle();
    GameObject& content = ui::panel(ps, "psContent", at(Anchor::Top, {0, -56}, {960, 120}));
    // The choices stand 137 apart: the seventh starts at 137 * 6 = 822 and ends at 942, inside the
    // 960 wide content.
    for (int i = 0; i < kChoices; ++i) {
        ui::Button& b = ui::imageButton(content, "buildSwitch" + std::to_string(i + 1),
                                        "buildSwitch" + std::to_string(i + 1),
                                        at(Anchor::Left, {137.0f * i, 0}, {120, 110}));
        // Added without an id; ps() hands the ids out when the chooser is first shown.
        b.gameObject().add<game::buttonWithID>();
    }
    psContent = content.handle();
    // Returns the button's handle and gives the caption's handle back through `text`, so one call
    // fills two members.
    auto chooserButton = [&](const char* name, const char* caption, float x, Color color,
                             ObjectHandle& text) {
        ui::Button& b =
            ui::imageButton(ps, name, "", at(Anchor::Bottom, {x, 14}, {320, 64}), color);
        text = captionIn(b.gameObject(), caption, 28);
        return b.gameObject().handle();
    };
    psAccept = chooserButton("psAccept", "psAcceptText", -170, kAccept, psAcceptText);
    psCancel = chooserButton("psCancel", "psCancelText", 170, kRefuse, psCancelText);
    ps.setActive(false);
    psPanel = ps.handle();

    // The edit entry is a button in the HUD's icon.
    if (GameObject* holder = panels.findDeep("editButtonObj")) {
        editButtonObj = holder->handle();
        buildEditButton =
            ui::imageButton(*holder, "buildEditButton", "", ui::fill(), game::palette::kClear)
                .gameObject()
                .handle();
    } else {
        log::error("[build] no \"editButtonObj\" for the edit entry");
    }
}

void BuildMode::bindEvents(game::EventBinder&) {
    auto* hud = controller().find<game::HudEntries>();
    // Without the HUD no snapshot key reaches this module, so build mode cannot be switched on.
    if (!hud) return log::error("[build] no HUD to read the build keys from");
    // Each handler looks up its own key in what it is given, because a missing key is the signal
    // that switches its part off.
    hud->registerEntry("ps", [this](const Json& d) { ps(d); });
    hud->registerEntry("ed", [this](const Json& d) { ed(d); });
    hud->registerEntry("edit", [this](const Json& d) { edit(d); });
}

void BuildMode::run(game::Hook hook, float) {
    if (hook == game::Hook::BuildFrames) return placeFrames();
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // Kept for edit(), which hides the inventory when build mode opens; the handle stays empty if
    // the canvas has no such panel.
    if (GameObject* canvas = c.objects().canvas.get())
        if (GameObject* inventory = canvas->findDeep("InventoryPanel"))
            inventoryPanel_ = inventory->handle();
    // The inner lambda keeps the bare pointer, which holds because every name passed below is a
    // string literal.
    auto task = [&c](const char* name) {
        return c.withClickSound([&c, name] { c.callTask(name); });
    };
    game::onClick(psAccept, task("psAccept"));
    game::onClick(psCancel, task("psCancel"));
    game::onClick(buildEditButton, task("eBuild"));
    game::onClick(buildEditCancelButton, task("cancelBuild"));
    game::onClick(buildEditOkButton, c.withClickSound([this] { buildEditOk(); }));
}

void BuildMode::ps(const Json& d) {
    const bool present = d.contains("ps");
    show(psPanel, present);
    // The ids are given out once, on the first snapshot that has "ps"; later snapshots only show
    // or hide the panel.
    if (!present || psPanelButtonsBool) return;
    psPanelButtonsBool = true;
    GameObject* content = psContent.get();
    // Ids count from 1 while children count from 0, so child 0 gets id 1, in step with its name
    // "buildSwitch1".
    for (long long i = 0; content && i < kChoices; ++i)
        if (GameObject* choice = content->child(i))
            if (auto* button = choice->get<game::buttonWithID>())
                button->setID(controller(), i + 1, "buildSwitch", "", "", "");
}

void BuildMode::ed(const Json& d) {
    const bool present = d.contains("ed");
    // Snapshots repeat the key, so the icon is touched only when its presence changes.
    if (present == editButtonEnabled) return;
    editButtonEnabled = present;
    show(editButtonObj, present);
}

// A missing key closes the mode and a number sets it. The number is taken over even while build
// mode is on, so the server can change the kind of placing without reopening, but the opening
// steps run only on the change from off to on.
void BuildMode::edit(const Json& d) {
    auto it = d.find("edit");
    if (it == d.end()) {
        buildEditMode = 0;
        // The empty handle only clears the selection: it hides OK and repaints the frame, and
        // nothing is sent.
        if (buildEditOn) selectThisFrame({});
        buildEditOn = false;
        show(selectFramesElems, false);
        return;
    }
    const std::optional<float> mode = asFloat(*it);
    // A value that is no finite number leaves the present mode as it was, neither opening nor
    // closing it.
    if (!mode || !std::isfinite(*mode)) {
        log::warningWith([&] { return "[build] \"edit\" is no number: " + previewJson(*it, 60); });
        return;
    }
    buildEditMode = truncToInt32(*mode);
    if (buildEditOn) return;
    buildEditOn = true;
    game::TestSocketIO& c = controller();
    if (!selectFramesInitBool) {
        selectFramesInitBool = true;
        // Wired on the first entry only. Each listener holds its own copy of the frame's handle,
        // so a tap knows which frame it hit.
        for (const ObjectHandle& frame : selectFrames)
            game::onClick(frame, c.withClickSound([this, frame] { selectThisFrame(frame); }));
    }
    show(selectFramesElems, true);
    c.dialogs().closeMenu();
    show(inventoryPanel_, false);
}

BuildCell BuildMode::cameraCell(Vec2 p) {
    // For a camera at (4, 3.26), x gives 4 / 2.56 = 1.56, so column 2, and y gives (3.26 - 0.7) /
    // 2.56 = 1, so row 1.
    return {nearestCell(p.x / kCell), nearestCell((p.y - kCameraLift) / kCell)};
}

bool BuildMode::cameraView(gfx::OrthoCamera& view) {
    GameObject* holder = mainCamera.get();
    Camera* camera = holder ? holder->get<Camera>() : nullptr;
    // The kept handle may be empty or its object may have lost the camera; then the controller's
    // main camera is taken and remembered.
    if (!camera) {
        camera = controller().mainCamera();
        if (!camera) return false;
        mainCamera = camera->gameObject().handle();
    }
    view = camera->view();
    return true;
}

bool BuildMode::canvasSize(Vec2& size) const {
    GameObject* holder = selectFramesElems.get();
    const ui::UiSystem* ui = holder ? holder->engine().service<ui::UiSystem>() : nullptr;
    if (!ui) return false;
    size = ui->canvasSize(*holder);
    // A canvas without an area is refused, because worldPointOf() divides by both sides.
    return size.x > 0 && size.y > 0;
}

void BuildMode::placeFrames() {
    if (!buildEditOn) return;
    gfx::OrthoCamera view;
    Vec2 canvas;
    if (!cameraView(view) || !canvasSize(canvas)) return;
    // A frame covers its cell at the camera's zoom.
    const float side = kCell * canvas.y / (2 * view.effectiveSize());
    // The canvas height shows twice the effective size in world units, so with a height of 1080
    // and a size of 5 a cell's side is 2.56 * 1080 / 10 = 276.48. The frames are resized only when
    // this changes; frameSide_ starts at 0, so the first pass sizes them.
    const bool resize = side != frameSide_;
    frameSide_ = side;
    const BuildCell centre = cameraCell({view.x, view.y});
    for (size_t k = 0; k < kFrames; ++k) {
        GameObject* frame = selectFrames[k].get();
        if (!frame) continue;
        // Frame k keeps its place in the pattern as the camera moves: around centre (4, 2), frame
        // 5 with offset (-1, -1) covers cell (3, 1).
        placeOver(view, canvas, *frame, {centre.i + kAround[k].i, centre.j + kAround[k].j});
        if (resize) frame->rect().sizeDelta = {side, side};
    }
}

void BuildMode::setFrameCoord(const ObjectHandle& tile, BuildCell coord) {
    GameObject* frame = tile.get();
    gfx::OrthoCamera view;
    Vec2 canvas;
    if (!frame || !cameraView(view) || !canvasSize(canvas)) return;
    placeOver(view, canvas, *frame, coord);
}

void BuildMode::placeOver(const gfx::OrthoCamera& view, Vec2 canvas, GameObject& frame,
                          BuildCell coord) {
    const gfx::Vec2 v = view.worldToViewport(
        {kCell * static_cast<float>(coord.i), kCell * static_cast<float>(coord.j)});
    // The viewport runs from 0 to 1 while the frame's position counts from the canvas centre. On a
    // canvas 1920 wide, 0.75 becomes 1440 - 960 = 480.
    frame.rect().anchoredPosition = {v.x * canvas.x - canvas.x / 2, v.y * canvas.y - canvas.y / 2};
}

bool BuildMode::worldPointOf(const ObjectHandle& tile, Vec2& world) {
    GameObject* frame = tile.get();
    gfx::OrthoCamera view;
    Vec2 canvas;
    if (!frame || !cameraView(view) || !canvasSize(canvas)) return false;
    const Vec2 a = frame->rect().anchoredPosition;
    // The inverse of placeOver(): 480 on a canvas 1920 wide gives (480 + 960) / 1920 = 0.75 of the
    // viewport.
    const gfx::Vec2 w =
        view.viewportToWorld({(a.x + canvas.x / 2) / canvas.x, (a.y + canvas.y / 2) / canvas.y});
    world = {w.x, w.y};
    return std::isfinite(world.x) && std::isfinite(world.y);
}

void BuildMode::sendCell(std::string_view event, const ObjectHandle& frame) {
    Vec2 w;
    // `w` is filled only on success, so a failure must end here instead of sending a made-up
    // place.
    if (!worldPointOf(frame, w)) {
        log::warning("[build] no world point under the frame; \"" + std::string(event) +
                     "\" not sent");
        return;
    }
    Json body = Json::object();
    body["x"] = game::floatNumber(w.x);
    // Only y is scaled: a point at world y 2.56 goes out as 3.84, and x goes out unchanged.
    body["y"] = game::floatNumber(w.y * kServerY);
    controller().emit(event, body);
}

void BuildMode::paint(const ObjectHandle& frame, bool selected) {
    game::setColor(frame, selected ? kSelectedColor : kFrameColor);
    if (GameObject* f = frame.get())
        if (GameObject* fill = f->child(0))
            game::setColor(fill->handle(), selected ? kSelectedFill : kFrameFill);
}

void BuildMode::selectThisFrame(const ObjectHandle& frame) {
    // The old frame is repainted before the new one is stored, so no more than one frame is green.
    if (selectedFrame) {
        show(buildEditOkObj, false);
        paint(selectedFrame, false);
    }
    selectedFrame = frame;
    if (!frame) return;
    show(buildEditOkObj, true);
    paint(frame, true);
    // Offline, or in another mode such as 1, the frame just stays selected and waits for OK.
    if (!controller().connection.isConnected || (buildEditMode != 2 && buildEditMode != 3)) return;
    // Mode 2 edits and mode 3 moves. The event is chosen and sent before leaveBuildMode(), which
    // resets the mode and the selection.
    sendCell(buildEditMode == 2 ? "editBuild" : "moveBuild", frame);
    leaveBuildMode();
}

// Closes build mode at once without waiting for the server. If a later snapshot still has "edit",
// edit() opens it again. The final call enters selectThisFrame() with an empty handle, which
// returns before the sending part, so the two functions do not call each other endlessly.
void BuildMode::leaveBuildMode() {
    buildEditOn = false;
    buildEditMode = 0;
    show(selectFramesElems, false);
    selectThisFrame({});
}

void BuildMode::buildEditOk() {
    if (!selectedFrame) return;
    // Build mode stays open after "build", with the frame still selected; it closes when a
    // snapshot comes without "edit".
    if (controller().connection.isConnected && buildEditMode == 1) sendCell("build", selectedFrame);
}

void BuildMode::sendWhileConnected(std::string_view event) {
    if (controller().connection.isConnected) controller().emit(event, Json::object());
}

}  // namespace rot::activities
