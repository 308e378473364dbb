// Build mode: the server switches it through the "HUD" snapshot ("ps" the object chooser, "ed" the
// edit entry, "edit" the placing mode) and the client shows nine frames over the world cells
// around the camera. A tap on a frame selects its cell; in the new-object mode the OK button sends
// it, in the edit and move modes the tap sends it at once and leaves build mode.
//
// The build grid: cells of kCell world units, cell (i, j) centred at (kCell * i, kCell * j).
// Requests carry the server's y scale, world y * 1.5.
//
// Who writes what: this module owns the chooser, the edit entry, the frames and the mode fields
// below; the HUD hands it the snapshot's "ps", "ed" and "edit". The frames are placed at every
// fixed step. Main thread only.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::gfx {
struct OrthoCamera;
}

namespace rot::activities {

// A cell of the build grid, by its whole coordinates.
struct BuildCell {
    int i = 0, j = 0;
};

class BuildMode final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "build mode"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    static constexpr float kCell = 2.56f;
    static constexpr int kChoices = 7;
    static constexpr size_t kFrames = 9;

    // The snapshot's three keys, each read whole from the snapshot.
    void ps(const Json& snapshot);
    void ed(const Json& snapshot);
    void edit(const Json& snapshot);

    // Selects a frame (one of selectFrames) or, with an empty handle, clears the selection. In
    // the edit and move modes, while connected, it sends the frame's cell and leaves build mode.
    void selectThisFrame(const ObjectHandle& frame);
    // Places a frame over a world cell, as the camera sees it now.
    void setFrameCoord(const ObjectHandle& tile, BuildCell coord);
    // The cell under the camera: the centre frame's.
    static BuildCell cameraCell(Vec2 cameraPosition);
    // The OK button: "build" with the selected frame's cell, in the new-object mode.
    void buildEditOk();

    // Operations for controls of the scene; each sends its event with {} while connected.
    void buildCDot() { sendWhileConnected("buildCDot"); }
    void buildGDot() { sendWhileConnected("buildGDot"); }
    void buildObj() { sendWhileConnected("buildObj"); }

    // The object chooser.
    ObjectHandle psPanel, psPanelTitle, psContent, psAccept, psAcceptText, psCancel, psCancelText;
    bool psPanelButtonsBool = false;
    // The edit entry: its holder (the HUD's icon) and its button.
    ObjectHandle editButtonObj, buildEditButton;
    bool editButtonEnabled = false;
    // The frames, their holder (over the whole canvas) and the buttons that go with them.
    ObjectHandle selectFramesElems;
    std::array<ObjectHandle, kFrames> selectFrames;
    ObjectHandle selectedFrame;
    bool selectFramesInitBool = false;
    ObjectHandle buildEditOkObj, buildEditOkButton, buildEditCancelButton;
    int buildEditMode = 0;
    bool buildEditOn = false;
    // The camera the frames follow, kept from its first use.
    ObjectHandle mainCamera;

  private:
    // The frames' step: the nine cells around the camera.
    void placeFrames();
    static void placeOver(const gfx::OrthoCamera& view, Vec2 canvas, GameObject& frame,
                          BuildCell coord);
    // The camera and its view now; false without one.
    bool cameraView(gfx::OrthoCamera& view);
    // The canvas size of the frames' holder; false when it has none.
    bool canvasSize(Vec2& size) const;
    // The world point under a frame's centre.
    bool worldPointOf(const ObjectHandle& frame, Vec2& world);
    // Sends one of the placing requests with a frame's world point.
    void sendCell(std::string_view event, const ObjectHandle& frame);
    void leaveBuildMode();
    void sendWhileConnected(std::string_view event);
    void paint(const ObjectHandle& frame, bool selected);

    ObjectHandle inventoryPanel_;
    float frameSide_ = 0;  // the frames' side on the canvas, following the camera's zoom
};

}  // namespace rot::activities
